#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// The master node of the distributed cluster.
// Every operation is supplied by the cluster library; the system calls none.
class VELKINTERFACES_EXPORT IMaster
{
public:
    IMaster() = default;
    IMaster(const IMaster&) = default;
    IMaster& operator=(const IMaster&) = default;
    virtual ~IMaster();

    virtual void masterOperation1() = 0;
    virtual void masterOperation2() = 0;
    virtual void masterOperation3() = 0;
    virtual void masterOperation4() = 0;
    virtual void masterOperation5() = 0;
    virtual void masterOperation6() = 0;
    virtual void masterOperation7() = 0;
    virtual void masterOperation8() = 0;
};
