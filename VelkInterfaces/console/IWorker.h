#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// A worker node of the distributed cluster.
// Every operation is supplied by the cluster library; the system calls none.
class VELKINTERFACES_EXPORT IWorker
{
public:
    IWorker() = default;
    IWorker(const IWorker&) = default;
    IWorker& operator=(const IWorker&) = default;
    virtual ~IWorker();

    virtual void workerOperation1() = 0;
    virtual void workerOperation2() = 0;
    virtual void workerOperation3() = 0;
    virtual void workerOperation4() = 0;
    virtual void workerOperation5() = 0;
    virtual void workerOperation6() = 0;
    virtual void workerOperation7() = 0;
    virtual void workerOperation8() = 0;
    virtual void workerOperation9() = 0;
    virtual void workerOperation10() = 0;
    virtual void workerOperation11() = 0;
    virtual void workerOperation12() = 0;
    virtual void workerOperation13() = 0;
    virtual void workerOperation14() = 0;
    virtual void workerOperation15() = 0;
    virtual void workerOperation16() = 0;
    virtual void workerOperation17() = 0;
    virtual void workerOperation18() = 0;
};
