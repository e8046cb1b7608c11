#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QMultiMap>
#include <QtCore/QString>

class GSignalLamp;
class GVehicleDetector;
class SignalPhase;
class SignalPlan;
namespace Online {
struct SignalContralParam;
}

// One actuated or plug-in-timed controller of a signal plan: steps green,
// amber and all-red through the plan's phases in plan order, stretches the
// current green while the phase's detectors report arriving vehicles, and
// colours every lamp of the plan. A plain value: copies share the plan, the
// detectors and the lamps (none is owned). Runs on the manager thread only.
class VELK_SIMU_EXPORT SignalControl
{
public:
    SignalControl() = default;

    // Binds the controller to the plan and sets its start state (derived from
    // the plan's fixed timing when made during a run); false for a null plan.
    bool init(SignalPlan* plan);
    // Takes a plug-in's timing: at once for a new controller or an apply-at
    // phase below 1, else pending until that phase's next green start.
    bool init(Online::SignalContralParam param);
    // One step at simulation time now (ms).
    void calcSignalLampColor(long now);

    SignalPhase* getPhase(int number) const;
    SignalPhase* currPhase() const { return getPhase(mCurrPhaseNumber); }
    SignalPhase* nextPhase();
    // Takes over the pending amber, all-red and green times at once.
    void reInit();

    SignalPlan* plan() const { return mpPlan; }
    const QList<GSignalLamp*>& lamps() const { return mlLamp; }
    const QList<GVehicleDetector*>& detectors() const { return mlDetector; }

    // State, public for the run's display and for tests.
    int mAmberTime = 3;          // s
    int mAllRedTime = 2;         // s
    int mCurrPhaseNumber = 1;    // 1-based; 0 none
    QString msCurrColor = QStringLiteral("G");
    int mColorStart = 0;         // ms
    int mGreenLength = 0;        // ms
    QList<int> mlGreenTime;      // s, one per phase
    bool mbGreenJustStarted = false;
    int mPendingPhase = 0;       // 0: nothing pending
    int mPendingAmber = 3;
    int mPendingAllRed = 2;
    QList<int> mlPendingGreenTime;
    bool mbHasPending = false;   // a plug-in record has been received

private:
    int calcGreenTime() const;
    // Phase number of a lamp: its current phase's place in the plan, 0 when none.
    int phaseNumberOf(const GSignalLamp* lamp) const;
    void collectDetectorsAndLamps();
    void stateFromFixedTiming(int t);

    SignalPlan* mpPlan = nullptr;                                // not owned
    QMultiMap<SignalPhase*, GVehicleDetector*> mmPhaseDetector;  // not owned
    QList<GVehicleDetector*> mlDetector;                         // not owned
    QList<GSignalLamp*> mlLamp;                                  // not owned
    QList<int> mlLampPhaseNumber;                                // parallel to mlLamp
};
