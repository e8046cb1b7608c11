// Display hand-over (in-between frames for smooth refresh), freeing of
// vehicles that left the network, the per-step speed snapshot and the release
// at the end of a run.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"
#include "VELK_SIMU/engine/ViewHandOver.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EventObjChecker.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"

#include <QtWidgets/QGraphicsScene>

#include <cmath>

namespace VehicleDrivingDisplay {

// The heading of a frame: the reference heading turned toward the
// displacement by the kinematic single-track model over the frame time.
double frameHeading(double h0, double dx, double dy, double running, double tau, double speed, double L1, double L2)
{
    if (std::fabs(dx) <= 0.0001 && std::fabs(dy) <= 0.0001)
        return running;
    const double theta = std::atan2(dx, -dy);
    double phi = h0 * M_PI / 180.0;
    double step = tau;
    int m = 1;
    const double error = std::fabs(std::fmod((phi - theta) * 180.0 / M_PI + 180.0, 360.0) - 180.0);
    if (error >= 0.1) {
        step = std::min(tau, 0.05);
        m = step > 0.0 ? std::max(1, static_cast<int>(tau / step)) : 1;
    }
    for (int k = 0; k < m; ++k) {
        const double delta = std::atan(std::tan(theta - phi) * L1 / L2);
        phi += std::tan(delta) * (speed / L1 * std::cos(theta - phi)) * step;
    }
    double degrees = std::fmod(phi * 180.0 / M_PI, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees;
}

// Frees the item's blocks and takes it out of the scene (thread releasing a run).
void releaseItem(GVehicle* vehicle)
{
    if (QGraphicsScene* scene = vehicle->scene())
        scene->removeItem(vehicle);
    delete vehicle->mpEventObjChecker;
    vehicle->mpEventObjChecker = nullptr;
    vehicle->releaseDynaInfo();
}

} // namespace VehicleDrivingDisplay

void VehicleDrivingManagerTask::updateVehicleDisplay()
{
    using namespace VehicleDrivingDisplay;
    const ViewHandOver& view = gViewHandOver;
    const int n = view.miStepSubFrames;
    const int accuracy = std::max(1, gSimuConfig.mSimuAccuracy);
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    auto handle = [&](GVehicle* vehicle, bool nonMotorRoad) {
        VehicleDriving* driver = vehicle->driver();
        if (!driver)
            return;
        if (view.mbStepSmoothRefresh && n > 0 && driver->isMotor() && !nonMotorRoad) {
            QWriteLocker lock(&vehicle->mStartLock);
            vehicle->mlDrawPoint.clear();
            vehicle->mlDrawAngle.clear();
            vehicle->miDrawIndex = 0;
            if (driver->mbNearView) {
                const RoadAndSegmIndex position = driver->roadAndSegm();
                const double s = driver->mCurrDistance / (n + 1);
                const double tau = 1.0 / accuracy / (n + 1);
                double running = driver->mAngle;
                double refX = vehicle->mfDrawX;
                double refY = vehicle->mfDrawY;
                double refHeading = vehicle->mrDrawAngle;
                for (int k = n; k >= 1; --k) {
                    const double d = driver->mCurrDistanceInRoad - k * s;
                    QPointF point;
                    int segment = 0;
                    double z = 0.0;
                    bool placed = false;
                    if (position.mpLane) {
                        if (d >= 0.0) {
                            placed = position.mpLane->getPointAndIndexByDist(d, point, segment);
                        } else if (position.mpLaneConnector) {
                            const double back = position.mpLaneConnector->length() + d;
                            if (back >= 0.0)
                                placed = position.mpLaneConnector->getPointAndIndexByDist(back, point, segment);
                        }
                        z = position.mpLink ? position.mpLink->zValue() : 0.0;
                    } else if (position.mpLaneConnector) {
                        if (d >= 0.0)
                            placed = position.mpLaneConnector->getPointAndIndexByDist(d, point, segment);
                        z = position.mpLaneConnector->mpGConnector ? position.mpLaneConnector->mpGConnector->zValue()
                                                                    : 0.0;
                    }
                    if (!placed) {
                        vehicle->mlDrawPoint.clear();
                        vehicle->mlDrawAngle.clear();
                        break;
                    }
                    const double heading = frameHeading(refHeading, point.x() - refX, point.y() - refY, running, tau,
                                                        driver->mCurrSpeed, vehicle->mpVehicle->mrLengthPart1,
                                                        vehicle->mpVehicle->mrLengthPart2);
                    running = heading;
                    vehicle->mlDrawPoint.append(QVector3D(float(point.x()), float(point.y()), float(z)));
                    vehicle->mlDrawAngle.append(heading);
                    refX = point.x();
                    refY = point.y();
                    refHeading = heading;
                }
            }
        }
        vehicle->mfDrawX = float(driver->mX.load());
        vehicle->mfDrawY = float(driver->mY.load());
        vehicle->mfDrawZ = float(driver->mZ.load());
        vehicle->mrDrawAngle = driver->mAngle;
    };
    for (LinkEntry* link : tables.mvLink) {
        for (GVehicle* vehicle : gVehicleSupervisor.lGVehicleOnRoad(link->id, GLink::kType))
            handle(vehicle, link->withNonMotorLane);
    }
    for (ConnectorEntry* connector : tables.mvConnector) {
        const bool nonMotor = (connector->from && connector->from->withNonMotorLane)
                              || (connector->to && connector->to->withNonMotorLane);
        for (GVehicle* vehicle : gVehicleSupervisor.lGVehicleOnRoad(connector->id, GConnector::kType))
            handle(vehicle, nonMotor);
    }
}

void VehicleDrivingManagerTask::removeVehiFromMem()
{
    if (miBatchNumber < 100)
        return;
    const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    QList<MemCache::MemNode<GVehicle>*> leaving;
    {
        QReadLocker lock(&gVehicleSupervisor.mGVehicleQueue.mLock);
        for (MemCache::MemNode<GVehicle>* node = gVehicleSupervisor.mGVehicleQueue.mpHead; node; node = node->mpNext) {
            GVehicle* vehicle = &node->data;
            VehicleDriving* driver = vehicle->driver();
            if (driver && vehicle->id() >= 0 && vehicle->isLeftNet() && t - driver->mLeaveNetTime > 15999.0)
                leaving.append(node);
        }
    }
    for (MemCache::MemNode<GVehicle>* node : qAsConst(leaving)) {
        GVehicle* vehicle = &node->data;
        vehicle->driver()->mLeaveNetTime = 0;
        // Unlinked under the queue's lock, then given back under the pool's.
        if (!gVehicleSupervisor.releaseNode(node))
            continue;
        // Points the trace writer has not taken go back to their pool too.
        vehicle->releaseTrace();
        vehicle->releaseDynaInfo();
        delete vehicle->mpEventObjChecker;
        vehicle->mpEventObjChecker = nullptr;
        vehicle->driver()->clearRecentSpeedAndPos();
    }
}

void VehicleDrivingManagerTask::syncOneStepSnap()
{
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehiclesKept()) {
        if (vehicle->id() > 0 && vehicle->isStarted() && vehicle->driver())
            vehicle->driver()->syncSnap();
    }
}

void VehicleDrivingManagerTask::releaseVehiclesAndDetecInfos()
{
    using namespace VehicleDrivingDisplay;
    // 1.
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (vehicle->isStarted())
            vehicle->stopDriving();
    }
    // 2.
    if (gpScene) {
        for (GVehicleDrivInfoCollector* collector : gpScene->mlGVehicleDrivInfoCollector)
            collector->relaeseVehiStatus();
        for (GVehicleQueueCounter* counter : gpScene->mlGVehicleQueueCounter)
            counter->releaseVehiQueue();
        for (GVehicleTravelDetector* detector : gpScene->mlGVehicleTravelDetector)
            detector->releaseVehiTravel();
        for (GVehicleDetector* detector : gpScene->mlGVehicleDetector)
            detector->releaseStatus();
    }
    // 3.
    gVehicleSupervisor.removeAll();
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask))
        task->clearFirstVehi();
    if (gpScene) {
        // 4.
        for (GBusLine* line : gpScene->mlGBusLine) {
            line->mlBus.clear();
            line->mlPendingBus.clear();
            line->mBusCount = 0;
        }
        // 5.
        for (GDeparturePoint* point : gpScene->mlGDeparturePoint) {
            QList<MemCache::MemNode<GVehicle>*> waiting;
            {
                QWriteLocker locker(&point->mLock);
                waiting.swap(point->mlNotStarted);
            }
            for (MemCache::MemNode<GVehicle>* node : qAsConst(waiting)) {
                releaseItem(&node->data);
                gVehicleSupervisor.releaseNode(node);
            }
            point->mVehiCount = 0;
        }
    }
    // 6.
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        vehicle->releaseTrace();
        vehicle->mnIndexInLane = 0;
        releaseItem(vehicle);
    }
    // 7.
    gVehicleSupervisor.releaseQueue();
    // 8.
    if (gpScene) {
        for (GBusLine* line : gpScene->mlGBusLine)
            line->releasePassenger();
    }
}
