#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QByteArray>

#include <string>

class IDistributedManager;

namespace Online {
struct DynaVehiParam;
}

// The running engine of the cluster, as far as the system uses it: the
// current snapshot as bytes, stored unchanged.
class VELKINTERFACES_EXPORT IVelkSnapshotProvider
{
public:
    virtual ~IVelkSnapshotProvider();
    virtual std::string takeSnapshot() = 0;
};

// The receiving engine of the cluster: loads snapshot bytes.
class VELKINTERFACES_EXPORT IVelkSnapshotLoader
{
public:
    virtual ~IVelkSnapshotLoader();
    virtual void loadSnapshot(QByteArray snapshot) = 0;
};

// The outside distributed-simulation cluster, created by the cluster
// library's factory and kept in gpVelkCluster. Everything is supplied by the
// cluster library; the system calls only start(), the snapshot provider and
// loader, createVehicle() and, for the detectors of a node, its run data
// (distributedManager()). The other operations keep their places for the
// cluster library and are never called by the system.
class VELKINTERFACES_EXPORT IVelkCluster
{
public:
    IVelkCluster() = default;
    IVelkCluster(const IVelkCluster&) = default;
    IVelkCluster& operator=(const IVelkCluster&) = default;
    virtual ~IVelkCluster();

    virtual void start() = 0;
    // Null when the cluster has no running engine; owned by the cluster.
    virtual IVelkSnapshotProvider* snapshotProvider() = 0;
    // The run data of this node (its detector data through getConj()); null
    // when the cluster runs none; owned by the cluster.
    virtual IDistributedManager* distributedManager() = 0;
    // True when the cluster creates the vehicle itself, so the engine does not.
    virtual bool createVehicle(Online::DynaVehiParam* pParam, bool bStartNow, bool bUseParamLane) = 0;
    virtual void clusterOperation5() = 0;
    // Null when the cluster has no receiving engine; owned by the cluster.
    virtual IVelkSnapshotLoader* snapshotLoader() = 0;
    virtual void clusterOperation7() = 0;
    virtual void clusterOperation8() = 0;
};
