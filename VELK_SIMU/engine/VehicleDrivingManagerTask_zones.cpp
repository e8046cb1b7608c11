// Road-event zones during a run: which zones are active is decided here once
// per step, while the workers wait. Zones wait in the scene's future list
// until their window begins and leave the active list when it ends.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/BetweenSteps.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <algorithm>

namespace VehicleDrivingZonesLocal {

// The simulated time of the step in whole milliseconds.
qint64 stepTimeMs()
{
    return static_cast<qint64>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
}

// Items of one kind in a copy of the list, taken when the check starts.
template <typename T>
QList<T*> itemsOf(const QList<CustomerGraphicsObject*>& list)
{
    QList<T*> items;
    for (CustomerGraphicsObject* item : list) {
        if (item && item->type() == T::kType) {
            if (T* zone = dynamic_cast<T*>(item))
                items.append(zone);
        }
    }
    return items;
}

// Shown again (visible, fully opaque) on the scene's thread.
void showOnSceneThread(CustomerGraphicsObject* item, bool visible)
{
    QPointer<CustomerGraphicsObject> guarded(item);
    auto apply = [guarded, visible]() {
        if (!guarded)
            return;
        guarded->setVisible(visible);
        if (visible)
            guarded->setOpacity(1.0);
    };
    if (gpScene && QThread::currentThread() != gpScene->thread())
        QMetaObject::invokeMethod(gpScene, apply, Qt::QueuedConnection);
    else
        apply();
}

void makeActive(CustomerGraphicsObject* item)
{
    gpScene->removeFutureCustomerItem(item);
    gpScene->addCustomerItem(item);
    showOnSceneThread(item, true);
}

// Among the intervals covering s, the first one not in force is switched to;
// interval 0 ends the lookup. True when a switch was asked for.
bool switchToCoveringInterval(GAccidentZone* item, const QList<AccidentZoneInterval*>& intervals, long s)
{
    for (int i = 0; i < intervals.size(); ++i) {
        const AccidentZoneInterval* interval = intervals.at(i);
        if (!(interval->mStartTime <= s && s <= interval->mEndTime))
            continue;
        if (i == 0)
            return false;
        if (!interval->applied) {
            emit item->sigSwitchAccidentZoneInterval(i);
            return true;
        }
    }
    return false;
}

// Asks the GUI thread to close the passageway (closed = true) or to revert
// the reconstruction, and polls every 1 ms for its effect. The wait ends when
// the run is stopped and after the item's hand-shake time-out; meanwhile work
// handed over between steps is served, so a GUI thread waiting for the
// manager does not wait for the manager waiting for it.
bool handshake(GReconstruction* item, bool closed, const std::atomic<bool>& stopped)
{
    auto reached = [item, closed] {
        if (closed)
            return item->mbPassagewayClosed.load(std::memory_order_acquire);
        return item->mbRevertedInSimu.load(std::memory_order_acquire)
               && !item->mbPassagewayClosed.load(std::memory_order_acquire);
    };
    if (QThread::currentThread() == item->thread()) {
        if (closed)
            item->closePassageway();
        else
            item->revertInSimu();
        return reached();
    }
    if (closed)
        emit item->sigClosePassageway();
    else
        emit item->sigRevertInSimu();
    QElapsedTimer timer;
    timer.start();
    while (!reached()) {
        if (stopped.load() || timer.elapsed() >= GReconstruction::kHandshakeTimeoutMs)
            return false;
        gBetweenSteps.runPending();
        QThread::msleep(1);
    }
    return true;
}

} // namespace VehicleDrivingZonesLocal

void VehicleDrivingManagerTask::roadWorkZoneCheck()
{
    using namespace VehicleDrivingZonesLocal;
    if (!gpScene)
        return;
    const qint64 t = stepTimeMs();
    for (GRoadWorkZone* zone : itemsOf<GRoadWorkZone>(gpScene->mlCustomerItem)) {
        const RoadWorkZone* record = zone->mpRoadWorkZone;
        if (!record || zone->mpReconstruction)
            continue;
        const qint64 D = record->duration;
        if (D <= 0 || t - qint64(record->startTime) * 1000 <= D * 1000)
            continue;
        gpScene->removeCustomerItem(zone, nullptr, false);
        zone->setLogosRemoved(true);
        emit zone->sigRemoveRoadWorkZone();
        if (record->startTime == 0)
            gpScene->addCustomerItemRemoveInSimu(zone);
        else if (record->startTime > 0 && !zone->mbCreatedInRun)
            gpScene->addFutureCustomerItem(zone);
    }
}

void VehicleDrivingManagerTask::accidentZoneCheck()
{
    using namespace VehicleDrivingZonesLocal;
    if (!gpScene)
        return;
    const qint64 t = stepTimeMs();
    for (GAccidentZone* item : itemsOf<GAccidentZone>(gpScene->mlCustomerItem)) {
        AccidentZone* zone = item->mpAccidentZone;
        if (!zone)
            continue;
        const qint64 d = zone->duration();
        if (d == 0)
            continue;
        // 1. Expired.
        if (d * 1000 < t - qint64(zone->startTime) * 1000) {
            gpScene->removeCustomerItem(item, nullptr, false);
            if (zone->startTime > 0)
                gpScene->addFutureCustomerItem(item);
            else if (item->mbRestoreAfterSimu)
                gpScene->addCustomerItemRemoveInSimu(item);
            continue;
        }
        // 2. Intervals, on whole seconds.
        const QList<AccidentZoneInterval*> intervals = zone->intervals;
        if (intervals.size() <= 1 || t % 1000 != 0)
            continue;
        const long s = static_cast<long>(t / 1000);
        int next = -1;
        bool covered = false;
        bool done = false;
        for (int i = 0; i < intervals.size() && !done; ++i) {
            const AccidentZoneInterval* interval = intervals.at(i);
            if (next < 0 && interval->mStartTime > s)
                next = i;
            if (!(interval->mStartTime <= s && s <= interval->mEndTime))
                continue;
            if (i == 0) {
                done = true;
            } else if (!interval->applied) {
                emit item->sigSwitchAccidentZoneInterval(i);
                done = true;
            } else {
                covered = true;
            }
        }
        if (done || covered || next < 0 || s >= intervals.last()->mEndTime)
            continue;
        // Between two intervals: the zone waits for the next one.
        zone->startTime = intervals.at(next)->mStartTime;
        zone->mDuration = intervals.at(next)->mEndTime - intervals.at(next)->mStartTime;
        gpScene->removeCustomerItem(item, nullptr, false);
        gpScene->addFutureCustomerItem(item);
    }
}

void VehicleDrivingManagerTask::limitedZoneCheck()
{
    using namespace VehicleDrivingZonesLocal;
    if (!gpScene)
        return;
    const qint64 t = stepTimeMs();
    for (GLimitedZone* zone : itemsOf<GLimitedZone>(gpScene->mlCustomerItem)) {
        const qint64 D = zone->mpLimitedZone ? zone->mpLimitedZone->duration : 0;
        // A zone without duration stays for the whole run.
        if (D > 0 && D * 1000 < t - zone->mStartTimeMs)
            gpScene->removeCustomerItem(zone, nullptr, false);
    }
}

void VehicleDrivingManagerTask::reconstructionCheck()
{
    using namespace VehicleDrivingZonesLocal;
    if (!gpScene)
        return;
    const qint64 t = stepTimeMs();
    for (GReconstruction* item : itemsOf<GReconstruction>(gpScene->mlCustomerItem)) {
        const Reconstruction* record = item->mpReconstruction;
        if (!record)
            continue;
        const qint64 duration = item->duration();
        const bool over = duration > 0 && t - qint64(record->startDateTime) * 1000 > duration * 1000;
        const int borrowed = item->mBorrowedNum;
        GLink* link = VehicleDriving::castRoadToGLink(item->mpRoad);
        if (!item->mbPassagewayClosed.load(std::memory_order_acquire)) {
            if (!over || item->mbRevertedInSimu.load(std::memory_order_acquire))
                continue;
            if (!link || link->mlGLane.size() == borrowed) {
                // Nothing to close: the borrowed lanes are given back at once.
                if (handshake(item, false, mbStopped))
                    showOnSceneThread(item, false);
                continue;
            }
            // The wait is bounded: a GUI thread that does not answer (it is
            // stopping the run) leaves the reconstruction for a later step.
            if (!handshake(item, true, mbStopped))
                continue;
        }
        // Closed: reverted once no vehicle is left between the passageway's
        // start and the end of the work zone's downstream transition.
        double end = 0.0;
        if (GRoadWorkZone* work = item->mpGRoadWorkZone)
            end = work->location() + work->zoneLength() + work->downTransitionLength();
        bool occupied = false;
        if (link) {
            const int count = link->mlGLane.size();
            for (int i = std::max(0, count - borrowed); i < count && !occupied; ++i) {
                GLane* lane = link->mlGLane.at(i);
                for (IVehicle* vehicle : gVehicleSupervisor.vehisInLane(lane->id())) {
                    GVehicle* gv = GVehicle::iToGVehicle(vehicle);
                    const double dist = gv && gv->driver() ? gv->driver()->mCurrDistanceInRoad.load() : 0.0;
                    if (dist > item->mrPassagewayStart && dist < end) {
                        occupied = true;
                        break;
                    }
                }
            }
        }
        if (occupied)
            continue;
        if (handshake(item, false, mbStopped))
            showOnSceneThread(item, false);
    }
}

void VehicleDrivingManagerTask::futureRoadWorkZoneCheck()
{
    using namespace VehicleDrivingZonesLocal;
    if (!gpScene)
        return;
    const qint64 t = stepTimeMs();
    for (GRoadWorkZone* zone : itemsOf<GRoadWorkZone>(gpScene->mlFutureCustomerItem)) {
        const RoadWorkZone* record = zone->mpRoadWorkZone;
        if (!record)
            continue;
        const qint64 start = qint64(record->startTime) * 1000;
        if (start <= t && t < (qint64(record->startTime) + record->duration) * 1000)
            makeActive(zone);
    }
}

void VehicleDrivingManagerTask::futureAccidentZoneCheck()
{
    using namespace VehicleDrivingZonesLocal;
    if (!gpScene)
        return;
    const qint64 t = stepTimeMs();
    for (GAccidentZone* item : itemsOf<GAccidentZone>(gpScene->mlFutureCustomerItem)) {
        AccidentZone* zone = item->mpAccidentZone;
        if (!zone)
            continue;
        // The stored duration, without the level's defaults.
        if (!(qint64(zone->startTime) * 1000 <= t && t < (qint64(zone->startTime) + zone->mDuration) * 1000))
            continue;
        const QList<AccidentZoneInterval*> intervals = zone->intervals;
        if (intervals.size() > 1) {
            zone->startTime = intervals.first()->mStartTime;
            zone->mDuration = intervals.last()->mEndTime - intervals.first()->mStartTime;
            const long s = static_cast<long>(t / 1000);
            if (s >= intervals.first()->mEndTime)
                switchToCoveringInterval(item, intervals, s);
        }
        makeActive(item);
    }
}
