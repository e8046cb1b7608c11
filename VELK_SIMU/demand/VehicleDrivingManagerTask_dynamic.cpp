// Dynamic dispatch and flow-ratio inputs of a plug-in, applied between steps:
// the part of a departure point's or decision point's plan after now is
// replaced by the plug-in's interval (the rewriting is DynamicPlans'); here
// the objects are found, marked as dynamically set and their run totals and
// gap queues brought up to date.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DepartureInterval.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/control/SignalContralSimulator.h"
#include "VELK_SIMU/demand/DynamicPlans.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

namespace DynamicInputsLocal {

// A: the second of the day at which the run started; B: the second of the day
// the simulation has reached.
void dynamicInputsTimeBase(VehicleDrivingManagerTask& manager, long& A, long& B)
{
    const qint64 start = gSimuConfig.startMSecsSinceEpoch();
    const qint64 now = static_cast<qint64>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
    A = manager.getSecondsThisDay(start);
    B = manager.getSecondsThisDay(start + now);
}

bool dynamicInputsRoutingExists(long routingId, void* scene)
{
    return static_cast<GraphicsScene*>(scene)->findGRoutingByID(routingId) != nullptr;
}

} // namespace DynamicInputsLocal

void VehicleDrivingManagerTask::reSetDispatchParameters(QList<Online::DispatchInterval>& list)
{
    using namespace DynamicInputsLocal;
    if (!gpScene)
        return;
    long A = 0;
    long B = 0;
    dynamicInputsTimeBase(*this, A, B);
    for (const Online::DispatchInterval& entry : qAsConst(list)) {
        GDeparturePoint* point = gpScene->findGDeparturePointByID(entry.dispatchPointId);
        if (!point || !point->mpDeparturePoint)
            continue;
        QList<DepartureInterval>& intervals = point->mpDeparturePoint->intervals;
        const bool first = !point->isDynaSetted();
        const DynamicPlans::DispatchResult result = DynamicPlans::applyDispatch(
            intervals, first, entry, A, B, point->mTotalVehiCount, point->mVehiCount);
        if (!result.applied)
            continue;
        if (first) {
            mbDynaSetted = true;
            point->setDynaSetted(true);
        }
        for (int id : result.removedIds)
            mhDepartureGapQueues.remove(id);
        int total = 0;
        double duration = 0.0;
        for (const DepartureInterval& interval : qAsConst(intervals)) {
            total += interval.vehiCount;
            duration += interval.interval;
        }
        point->mTotalVehiCount = total;
        point->mPoissonTime = duration;
        if (!gSimuConfig.mbVehiDistWithPossion)
            continue;
        for (const DepartureInterval& interval : qAsConst(intervals)) {
            if (mhDepartureGapQueues.contains(interval.departureIntervalD))
                continue;
            const double rate = interval.interval < 1 ? 0.0 : double(interval.vehiCount) / interval.interval;
            mhDepartureGapQueues.insert(interval.departureIntervalD,
                                        departuresScaledExp(interval.departureIntervalD, interval.interval,
                                                            interval.vehiCount, rate));
        }
    }
}

void VehicleDrivingManagerTask::reSetFlowRatioParameters(QList<Online::DecipointFlowRatioByInterval>& list)
{
    using namespace DynamicInputsLocal;
    if (!gpScene)
        return;
    long A = 0;
    long B = 0;
    dynamicInputsTimeBase(*this, A, B);
    for (const Online::DecipointFlowRatioByInterval& entry : qAsConst(list)) {
        GDecisionPoint* point = gpScene->findGDecisionPointByID(entry.deciPointId);
        if (!point || !point->mpDecisionPoint)
            continue;
        const bool first = !point->isDynaSetted();
        if (!DynamicPlans::applyFlowRatio(point->mpDecisionPoint->flowRatioIntervals, first, entry, A, B,
                                          &dynamicInputsRoutingExists, gpScene))
            continue;
        if (first) {
            mbDynaSetted = true;
            point->setDynaSetted(true);
        }
    }
}

void VehicleDrivingManagerTask::reSetSignalContralParameters(QList<Online::SignalContralParam>& list)
{
    if (!gpSignalContralSimulator)
        return;
    QList<Online::SignalContralParam> copy = list;
    gpSignalContralSimulator->createSignalContralByDynaInfo(copy);
}
