#include "VELK_SIMU/control/SignalContralSimulator.h"

#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/control/SignalControl.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"

namespace {

QList<SignalControl*> signalSimulatorDeepCopy(const QList<SignalControl*>& controls)
{
    QList<SignalControl*> copies;
    for (const SignalControl* control : controls)
        copies.append(new SignalControl(*control));
    return copies;
}

} // namespace

SignalContralSimulator::~SignalContralSimulator()
{
    clearSignalContral();
}

SignalContralSimulator::SignalContralSimulator(const SignalContralSimulator& other)
    : mlActuated(signalSimulatorDeepCopy(other.mlActuated))
    , mlDyna(signalSimulatorDeepCopy(other.mlDyna))
    , mlActuatedLamp(other.mlActuatedLamp)
    , mlDynaLamp(other.mlDynaLamp)
    , mhControlledLamp(other.mhControlledLamp)
{
}

SignalContralSimulator& SignalContralSimulator::operator=(const SignalContralSimulator& other)
{
    if (this == &other)
        return *this;
    clearSignalContral();
    mlActuated = signalSimulatorDeepCopy(other.mlActuated);
    mlDyna = signalSimulatorDeepCopy(other.mlDyna);
    mlActuatedLamp = other.mlActuatedLamp;
    mlDynaLamp = other.mlDynaLamp;
    mhControlledLamp = other.mhControlledLamp;
    return *this;
}

void SignalContralSimulator::clearSignalContral()
{
    qDeleteAll(mlActuated);
    mlActuated.clear();
    qDeleteAll(mlDyna);
    mlDyna.clear();
    mlActuatedLamp.clear();
    mlDynaLamp.clear();
    mhControlledLamp.clear();
}

void SignalContralSimulator::rebuildLampSet()
{
    mhControlledLamp.clear();
    for (GSignalLamp* lamp : qAsConst(mlActuatedLamp))
        mhControlledLamp.insert(lamp);
    for (GSignalLamp* lamp : qAsConst(mlDynaLamp))
        mhControlledLamp.insert(lamp);
}

bool SignalContralSimulator::controlsLamp(GSignalLamp* lamp) const
{
    return mhControlledLamp.contains(lamp);
}

void SignalContralSimulator::createSignalContralByDetector()
{
    QList<int> ids;
    if (gpScene) {
        for (GVehicleDetector* detector : qAsConst(gpScene->mlGVehicleDetector)) {
            if (detector && detector->mpVehicleDetector && !ids.contains(detector->mpVehicleDetector->signalGroupID))
                ids.append(detector->mpVehicleDetector->signalGroupID);
        }
    }
    qDeleteAll(mlActuated);
    mlActuated.clear();
    mlActuatedLamp.clear();
    for (int id : qAsConst(ids)) {
        SignalPlan* plan = gpScene->findSignalPlanById(id);
        SignalControl control;
        if (plan && control.init(plan)) {
            mlActuated.append(new SignalControl(control));
            mlActuatedLamp.append(control.lamps());
        }
    }
    rebuildLampSet();
}

void SignalContralSimulator::createSignalContralByDynaInfo(QList<Online::SignalContralParam>& params)
{
    if (params.isEmpty())
        return;
    QList<long> recordPlanIds;
    for (const Online::SignalContralParam& param : qAsConst(params))
        recordPlanIds.append(param.signalPlanId);
    for (const Online::SignalContralParam& param : qAsConst(params)) {
        SignalControl* existing = nullptr;
        for (SignalControl* control : qAsConst(mlDyna)) {
            if (control->plan() && control->plan()->id() == param.signalPlanId) {
                existing = control;
                break;
            }
        }
        if (existing) {
            existing->init(param);   // false only means "pending"
            continue;
        }
        SignalControl control;
        if (control.init(param))
            mlDyna.append(new SignalControl(control));
    }
    mlDynaLamp.clear();
    if (gpScene) {
        for (GSignalLamp* lamp : qAsConst(gpScene->mlGSignalLamp)) {
            const SignalLamp* record = lamp ? lamp->mpSignalLamp : nullptr;
            SignalPlan* plan = record && record->phase ? record->phase->mSignalPlan : nullptr;
            if (plan && recordPlanIds.contains(plan->id()))
                mlDynaLamp.append(lamp);
        }
    }
    rebuildLampSet();
}

void SignalContralSimulator::calcSignalLampColor(long now)
{
    // Plug-in controllers step last, so their colours win on a shared plan.
    for (SignalControl* control : qAsConst(mlActuated))
        control->calcSignalLampColor(now);
    for (SignalControl* control : qAsConst(mlDyna))
        control->calcSignalLampColor(now);
}
