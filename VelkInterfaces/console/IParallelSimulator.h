#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// A simulator of parallel runs in the distributed cluster.
// Every operation is supplied by the cluster library; the system calls none.
class VELKINTERFACES_EXPORT IParallelSimulator
{
public:
    IParallelSimulator() = default;
    IParallelSimulator(const IParallelSimulator&) = default;
    IParallelSimulator& operator=(const IParallelSimulator&) = default;
    virtual ~IParallelSimulator();

    virtual void parallelOperation1() = 0;
    virtual void parallelOperation2() = 0;
    virtual void parallelOperation3() = 0;
};
