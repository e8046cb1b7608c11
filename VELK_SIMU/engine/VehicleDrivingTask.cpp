#include "VELK_SIMU/engine/VehicleDrivingTask.h"

#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/BetweenSteps.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

#include <algorithm>
#include <chrono>

namespace VehicleDrivingTaskLocal {

// Front first: the larger distance in road; then the earlier start step;
// then the smaller id (never pointer order).
void sortForDriving(QList<GVehicle*>& list)
{
    std::sort(list.begin(), list.end(), [](GVehicle* a, GVehicle* b) {
        const VehicleDriving* da = a->driver();
        const VehicleDriving* db = b->driver();
        const double distA = da->mCurrDistanceInRoad;
        const double distB = db->mCurrDistanceInRoad;
        if (distA != distB)
            return distA > distB;
        const double startA = da->mStartBatchNumber;
        const double startB = db->mStartBatchNumber;
        if (startA != startB)
            return startA < startB;
        return a->id() < b->id();
    });
}

double nowMs()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch());
}

} // namespace VehicleDrivingTaskLocal

VehicleDrivingTask::VehicleDrivingTask(long id, int, VehicleDrivingManagerTask* manager, int kind, QObject* parent)
    : QThread(parent)
    , miTaskId(static_cast<int>(id))
    , miTaskKind(kind)
    , mpManager(manager)
{
    connect(this, &QThread::finished, this, &VehicleDrivingTask::doFinished);
}

VehicleDrivingTask::~VehicleDrivingTask()
{
    removeAllVehicle();
}

bool VehicleDrivingTask::outTime()
{
    QReadLocker lock(&mLock);
    return mbDrivFinished;
}

bool VehicleDrivingTask::drivFinished()
{
    QReadLocker lock(&mLock);
    return mbDrivFinished;
}

void VehicleDrivingTask::setDrivFinished(bool finished)
{
    QWriteLocker lock(&mLock);
    mbDrivFinished = finished;
}

void VehicleDrivingTask::startTask(long n)
{
    miCurrBatchNumber = static_cast<int>(n);
    mbStopped = false;
    start(QThread::InheritPriority);
}

void VehicleDrivingTask::setStopped(bool stopped)
{
    mbStopped = stopped;
    if (stopped)
        miCount = 0;
}

void VehicleDrivingTask::wakeCondition()
{
    QMutexLocker lock(&mMutex);
    mCondition.wakeAll();
}

void VehicleDrivingTask::removeAllVehicle()
{
    mlFirstVehi.clear();
    for (LinkVehicles* entry : qAsConst(mlLinkVehicles)) {
        entry->mlGVehicle.clear();
        delete entry;
    }
    mlLinkVehicles.clear();
}

GVehicle* VehicleDrivingTask::havingSpecialVehiOnLane(GVehicle* v)
{
    if (!v || !v->driver())
        return nullptr;
    const RoadAndSegmIndex own = v->driver()->roadAndSegm();
    for (GVehicle* other : qAsConst(mlFirstVehi)) {
        if (other == v || !other->driver())
            continue;
        if (other->driver()->roadAndSegm().mpRoad == own.mpRoad && other->driver()->mLaneNumber == v->driver()->mLaneNumber)
            return other;
    }
    return nullptr;
}

void VehicleDrivingTask::doFinished()
{
    emit forFinished(miTaskId);
}

void VehicleDrivingTask::run()
{
    QThread::setTerminationEnabled(true);
    const BetweenSteps::DrivingThreadMark mark;
    mbStopped = false;
    mrLastMSecs = VehicleDrivingTaskLocal::nowMs();
    cycle(miTaskKind);
    qWarning().noquote() << QStringLiteral("工作线程退出") << QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}

void VehicleDrivingTask::driving()
{
    cycle(kDrivingKind);
}

void VehicleDrivingTask::detectorSimu(int kind)
{
    cycle(kind);
}

void VehicleDrivingTask::cycle(int kind)
{
    mbStopped = false;
    // The semaphore starts the run empty.
    mSemaphore.tryAcquire(mSemaphore.available());
    while (true) {
        mpManager->lock();
        const quint64 seen = mpManager->stepGeneration();
        mSemaphore.release(1);
        mpManager->waitForStep(seen);
        mpManager->unlock();
        if (mbStopped)
            break;
        const auto workStart = std::chrono::steady_clock::now();
        if (miCurrBatchNumber > 0) {
            if (kind == kDrivingKind) {
                if (miDrivingMode == 0) {
                    mlFirstVehi.clear();
                    for (LinkVehicles* entry : qAsConst(mlLinkVehicles)) {
                        if (mbRefreshLinkVehis && entry->mpGLink)
                            gVehicleSupervisor.fillGVehicleOnRoad(entry->mpGLink->id(), GLink::kType,
                                                                  entry->mlGVehicle);
                        VehicleDrivingTaskLocal::sortForDriving(entry->mlGVehicle);
                        driveVehiOnLink(entry->mlGVehicle, false);
                    }
                    if (gSimuConfig.mEfficiency != 1)
                        driveVehis(mlFirstVehi);
                }
            } else if (kind == kCollectorKind) {
                mpManager->drivInfoCollect();
            } else if (kind == kQueueCounterKind) {
                mpManager->queueCount();
            } else if (kind == kTravelDetectorKind) {
                mpManager->travelDetect();
            }
        }
        if (kind == kDrivingKind && gSimuConfig.mbDistrLinkByMetis)
            driveVehiOnConnector();
        mBusyNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - workStart)
                          .count(),
                      std::memory_order_relaxed);
        const double now = VehicleDrivingTaskLocal::nowMs();
        miPeriodMSecs.store(static_cast<int>(now - mrLastMSecs), std::memory_order_relaxed);
        mrLastMSecs = now;
        ++miCount;
        if (mbStopped)
            break;
    }
    // A manager still waiting for this worker is not blocked.
    mSemaphore.release(1);
}

bool VehicleDrivingTask::tryStart(GVehicle* v, QList<GVehicle*>& list, double t)
{
    using namespace EngineUnits;
    VehicleDriving* driver = v->driver();
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    GLink* startLink = VehicleDriving::castRoadToGLink(v->mpStartRoad);
    LinkEntry* link = tables.link(startLink);
    if (!link)
        return false;
    LaneEntry* lane = link->lanes.value(driver->mLaneNumber, nullptr);
    if (!lane)
        return false;
    const long typeCode = v->vehicleTypeCode();
    bool mayStart = false;
    if (driver->mVirtualLaneNumber < 0 || lane->virtualLaneCount <= 0) {
        if (driver->calcVehicleFrontWhenNotStarted(list)) {
            mayStart = true;
        } else if (driver->vehicleFront() && driver->vehiDistFront() > m(10.0)) {
            mayStart = true;
        } else if (t - v->mrStartSimuTime > 2000.0) {
            // Blocked too long: the next acceptable lane by number, wrapping.
            const int count = link->lanes.size();
            const QList<int> closed = startLink->getLimitLane(typeCode);
            for (int k = 1; k < count; ++k) {
                LaneEntry* other = link->lanes.value((driver->mLaneNumber + k) % count, nullptr);
                if (!other || other->kind == LaneKind::NonMotor || closed.contains(other->number)
                    || !driver->judgeLaneAccessByVehiType(other->lane))
                    continue;
                driver->mLaneNumber = other->number;
                if (other->kind == LaneKind::Mixed || other->kind == LaneKind::NonMotor)
                    driver->mVirtualLaneNumber = driver->selectVirtualLaneNumber(other->lane);
                const QList<QPointF>& centre = other->lane->mlCenterPoint;
                if (!centre.isEmpty()) {
                    driver->mX = centre.first().x();
                    driver->mY = centre.first().y();
                    driver->mLastX = centre.first().x();
                    driver->mLastY = centre.first().y();
                    v->mfDrawX = float(centre.first().x());
                    v->mfDrawY = float(centre.first().y());
                }
                driver->setGLane();
                break;
            }
        }
    } else {
        RoadAndSegmIndex position = driver->roadAndSegm();
        driver->calcVehicleFrontWhenNotStarted(list);
        driver->calcVirtualNeighborVehicle(position);
        const double needed = v->width() <= m(1.5) ? m(10.0) : m(15.0);
        mayStart = driver->vehiDistFront() >= needed;
    }
    if (!mayStart)
        return false;

    // Start.
    driver->clearRecentSpeedAndPos();
    const QList<int> closed = startLink->getLimitLane(typeCode);
    GVehicle* leader = driver->vehicleFront();
    double speed = -1.0;
    if (closed.contains(lane->number) || !driver->judgeLaneAccessByVehiType(lane->lane))
        speed = kmh(5.0);
    else if (leader && leader->driver())
        speed = std::min(leader->driver()->mCurrSpeed.load(), driver->desirSpeed(UnitOfMeasure::Default));
    driver->initalSpeed(speed, UnitOfMeasure::Default);
    const QList<QPointF>* path = &lane->lane->mlCenterPoint;
    if (driver->mVirtualLaneNumber >= 0 && lane->virtualLaneCount > 0) {
        if (VirtualLane* virtualLane = lane->lane->virtualLane(driver->mVirtualLaneNumber))
            path = &virtualLane->mlPoint;
    }
    if (!path->isEmpty()) {
        driver->mX = path->first().x();
        driver->mY = path->first().y();
    }
    RoadAndSegmIndex position = driver->roadAndSegm();
    driver->calcAngle(position);
    v->mbStarted = true;
    driver->mStartBatchNumber = miCurrBatchNumber.load();
    driver->mStartSimuTime = t;
    v->mbToBeShown = false;
    if (CustomerSimulator* hooks = gpVelkPlugin ? driver->mpCustomerSimulator : nullptr)
        hooks->initVehicle(v);
    if (IModelSimu* models = VehicleDriving::modelHooks())
        models->initVehicle(v);
    gVehicleSupervisor.markLaneChanged(lane->lane);
    emit gVehicleSupervisor.forAddItemToScene(v);
    return true;
}

void VehicleDrivingTask::driveVehiOnLink(QList<GVehicle*>& list, bool fromFirstList)
{
    const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    const int step = miCurrBatchNumber;
    int c = 0;
    for (GVehicle* v : list) {
        if (c >= 1)
            ++c;
        if (!v || !v->driver() || v->currBatchNumber() == step)
            continue;
        v->setCurrBatchNumber(step);
        if (t < v->mrStartSimuTime)
            continue;
        VehicleDriving* driver = v->driver();
        if (!v->isStarted()) {
            if (driver->roadAndSegm().mpRoad != v->mpStartRoad) {
                qDebug().noquote() << QStringLiteral("可能存在错误！或因为工作线程对mbStopped赋值没有加锁所致");
                continue;
            }
            if (fromFirstList || mbStopped || c >= 1 || !tryStart(v, list, t))
                continue;
            c += 1;
        }
        if (!gSimuConfig.mbDistrLinkByMetis && !fromFirstList && v->judgeIfSpecialFirstVehi(false)) {
            v->setCurrBatchNumber(step - 1);
            mlFirstVehi.append(v);
            continue;
        }
        v->driving();
        if (gSimuConfig.mbRecordTrace)
            v->recordTrace();
    }
}

void VehicleDrivingTask::driveVehis(QList<GVehicle*>& list)
{
    const int step = miCurrBatchNumber;
    for (GVehicle* v : list) {
        if (!v || v->currBatchNumber() == step)
            continue;
        v->setCurrBatchNumber(step);
        try {
            v->driving();
            if (gSimuConfig.mbRecordTrace)
                v->recordTrace();
        } catch (...) {
            // One vehicle's failure does not stop the others.
        }
    }
}

void VehicleDrivingTask::driveVehiOnConnector()
{
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    for (GConnector* connector : qAsConst(mlGConnector)) {
        ConnectorEntry* entry = tables.connector(connector);
        if (!entry)
            continue;
        QList<GVehicle*> joined;
        for (LaneConnectorEntry* lc : entry->laneConnectors) {
            if (lc->vehicles)
                joined.append(*lc->vehicles);
        }
        std::stable_sort(joined.begin(), joined.end(), [](GVehicle* a, GVehicle* b) {
            return a->driver()->mCurrDistanceInRoad > b->driver()->mCurrDistanceInRoad;
        });
        driveVehis(joined);
    }
}
