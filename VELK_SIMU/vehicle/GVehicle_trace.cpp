// The vehicle item's trace: one point per step while recording is on, kept
// oldest first in nodes of gVehicleTraceMemPool.
#include "VELK_SIMU/vehicle/GVehicle.h"

#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/vehicle/NeighborVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

void GVehicle::recordTrace()
{
    VehicleDriving* driver = mpVehicleDriving;
    if (!driver || !mpVehicle)
        return;
    // 1. A node of the pool (its own lock), its record back to the defaults:
    // a reused node must not carry another vehicle's leader or lanes.
    MemCache::MemNode<VehicleTrace>* node = gVehicleTraceMemPool.take();
    if (!node)
        return;
    node->data = VehicleTrace();
    VehicleTrace& trace = node->data;
    // 2.
    const double scale = EngineUnits::scale();
    trace.miVehicleSeed = mpVehicle->miSeed;
    trace.miBatchNumber = miCurrBatchNumber;
    trace.mrSimuTime = driver->mCurrTime;
    const double x = driver->mX;
    const double y = driver->mY;
    const double z = driver->mV3z;
    trace.mfX = static_cast<float>(x);
    trace.mfY = static_cast<float>(y);
    trace.mfZ = static_cast<float>(z);
    trace.mfXm = static_cast<float>(x * scale);
    trace.mfYm = static_cast<float>(-y * scale);
    trace.mfZm = static_cast<float>(z * scale);
    trace.mrSpeed = driver->mCurrSpeed;
    trace.mrAcce = driver->mAcce;
    trace.mrAngle = driver->mAngle;
    trace.mrRoadAngle = driver->mRoadAngle;
    trace.mrAngleToRoad = driver->mAngleToRoad;
    trace.mrDrivDistance = driver->mVehiDrivDistance;
    trace.mrDistInRoad = driver->mCurrDistanceInRoad;
    trace.miRoadId = driver->mCurrLinkId;
    const RoadAndSegmIndex position = driver->roadAndSegm();
    trace.mpRoad = position.mpRoad;
    GLink* link = VehicleDriving::castRoadToGLink(position.mpRoad);
    const int laneNumber = driver->mLaneNumber;
    if (link) {
        if (laneNumber >= 0 && laneNumber < link->mlGLane.size())
            trace.msLaneId = QString::number(link->mlGLane.at(laneNumber)->id());
        trace.msLaneNumber = QString::number(laneNumber);
    } else if (GLaneConnector* lc = position.mpLaneConnector) {
        if (lc->mpFromGLane && lc->mpToGLane) {
            trace.msLaneId = QString::number(lc->mpFromGLane->id()) + QLatin1Char('_') + QString::number(lc->mpToGLane->id());
            trace.msLaneNumber =
                QString::number(lc->mpFromGLane->number()) + QLatin1Char('_') + QString::number(lc->mpToGLane->number());
        }
    }
    trace.miTracingType = driver->mTracingType;
    trace.miFollowingType = driver->mFollowingType;
    const NeighborVehicle neighbours = driver->neighborVehicle();
    if (neighbours.mpVehicleFront) {
        trace.miFrontVehiId = static_cast<qint32>(neighbours.mpVehicleFront->id());
        trace.mrDistFront = neighbours.mrDistFront;
    }
    if (gbIsCalcVehicleVector3D && gpVelkPlugin && mpCustomerSimulator)
        trace.mEuler = mpCustomerSimulator->calcVehicleEuler(this, true);
    // 3. Appended under the trace lock (never nested with the pool's lock).
    QWriteLocker lock(&mTraceLock);
    if (!mpTraceHead) {
        mpTraceHead = node;
        miTraceCount = 1;
    } else {
        node->mpPrev = mpTraceTail;
        mpTraceTail->mpNext = node;
        ++miTraceCount;
    }
    mpTraceTail = node;
}

void GVehicle::releaseTrace()
{
    // The list is unlinked under the trace lock, then each node goes back
    // under the pool's lock, so the two locks are never held together.
    MemCache::MemNode<VehicleTrace>* head = nullptr;
    {
        QWriteLocker lock(&mTraceLock);
        head = mpTraceHead;
        mpTraceHead = nullptr;
        mpTraceTail = nullptr;
        miTraceCount = 0;
        miTraceWrittenCount = 0;
    }
    while (head) {
        MemCache::MemNode<VehicleTrace>* next = head->mpNext;
        gVehicleTraceMemPool.give(head);
        head = next;
    }
}
