// Lamp colours of the fixed-time plans during a run, and the run counters of
// the signal phases and the route flow ratios.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"

void VehicleDrivingManagerTask::calcLampColor(GSignalLamp* lamp, long batchNumber)
{
    calcLampColor(lamp, batchNumber, static_cast<qint64>(gSimuConfig.simuTimeIntervalWithAcceMutiples()),
                  gSimuConfig.startMSecsSinceEpoch());
}

void VehicleDrivingManagerTask::calcLampColor(GSignalLamp* lamp, long batchNumber, qint64 t, qint64 runStart)
{
    if (!lamp)
        return;
    SignalLamp* record = lamp->mpSignalLamp;
    // The phase of the plan active now (strictly inside its window); the last one wins.
    SignalPhase* current = nullptr;
    qint64 c = 0;
    if (gNetDisplayConfig.mbSimuRunning && record) {
        for (SignalPhase* phase : qAsConst(record->phases)) {
            if (!phase)
                return;   // a broken phase list: the lamp keeps its colour
            const SignalPlan* plan = phase->mSignalPlan;
            if (plan && plan->mStartTime * 1000LL < t && t < plan->mEndTime * 1000LL) {
                current = phase;
                c = t - plan->mStartTime * 1000LL;
            }
        }
    }
    if (!current) {
        lamp->setLampColor(QColor(Qt::gray));
        return;
    }
    record->phase = current;
    qint64 d = 0;
    const QList<Online::ColorInterval>& colours = current->colorList;
    for (const Online::ColorInterval& colour : colours)
        d += colour.interval;
    if (colours.isEmpty() || d == 0)
        return;
    // e = ((d − phase difference)·1000 + c) mod (d·1000)  [ms]
    const qint64 cycle = d * 1000;
    qint64 e = ((d - current->mSignalPlan->phasedifference) * 1000 + c) % cycle;
    if (e < 0)
        e += cycle;
    for (const Online::ColorInterval& colour : colours) {
        const qint64 f = colour.interval * 1000LL;
        if (f >= e) {
            lamp->setLampColor(batchNumber, runStart + c, colour.color, long(f), long(e),
                               long(f - e));
            break;
        }
        e -= f;
    }
    if (gSimuConfig.mbRecordSignalLampStatus)
        lamp->recordStatus(static_cast<double>(t));
}

void VehicleDrivingManagerTask::initSignalGroup()
{
    for (SignalController* controller : gNet.mhTrafficLight) {
        if (!controller)
            continue;
        for (SignalPlan* plan : controller->getPlans()) {
            for (SignalPhase* phase : plan->getPhases()) {
                phase->mCycleTime = 0;
                phase->periodBeginTime = 0;
            }
        }
    }
}

void VehicleDrivingManagerTask::initGDecitions()
{
    if (gSimuConfig.isPauseAll() || !gpScene)
        return;
    const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        if (!point || !point->mpDecisionPoint)
            continue;
        for (RoutingFlowByInterval* interval : point->mpDecisionPoint->flowRatioIntervals) {
            for (RoutingFLowRatio* ratio : interval->ratios)
                ratio->vehiCount = 0;
        }
    }
}
