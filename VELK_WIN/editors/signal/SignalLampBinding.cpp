#include "VELK_WIN/editors/signal/SignalLampBinding.h"

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"

namespace {

NetInterface* signalLampBindingNet()
{
    return gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
}

// The lamp's first phase follows its list, so it never names a phase that left it.
template <typename LampRecord>
void signalLampBindingDrop(LampRecord* record, SignalPhase* phase)
{
    if (!record)
        return;
    record->phases.removeAll(phase);
    if (record->phase == phase)
        record->phase = record->phases.isEmpty() ? nullptr : record->phases.first();
}

// The interface binds only phases of controllers it lists; a phase it does
// not know is bound on the record by the same rule (first phase when none).
template <typename LampRecord>
void signalLampBindingEnsure(LampRecord* record, SignalPhase* phase)
{
    if (!record || record->phases.contains(phase))
        return;
    if (record->phases.isEmpty())
        record->phase = phase;
    record->phases.append(phase);
}

void signalLampBindingUnbindLane(GSignalLamp* lamp, SignalPhase* phase)
{
    if (NetInterface* net = signalLampBindingNet())
        net->removeSignalPhaseFromLamp(int(phase->id()), lamp);
    signalLampBindingDrop(lamp->mpSignalLamp, phase);
}

} // namespace

namespace SignalLampBinding {

void bindPhaseToLampId(SignalPhase* pPhase, int lampId)
{
    NetInterface* net = signalLampBindingNet();
    if (!pPhase || !gpScene)
        return;
    if (GSignalLamp* lamp = gpScene->findGSignalLampById(lampId)) {
        if (net)
            net->addSignalPhaseToLamp(int(pPhase->id()), lamp);
        signalLampBindingEnsure(lamp->mpSignalLamp, pPhase);
    }
    if (TGraphicsTrafficLightItem* light = gpScene->findGraphicsTrafficLightById(lampId)) {
        if (net)
            net->addCrossWalkSignalPhaseToLamp(int(pPhase->id()), light);
        signalLampBindingEnsure(light->record(), pPhase);
    }
}

void unbindPhaseFromLampId(SignalPhase* pPhase, int lampId)
{
    if (!pPhase || !gpScene)
        return;
    if (GSignalLamp* lamp = gpScene->findGSignalLampById(lampId))
        signalLampBindingUnbindLane(lamp, pPhase);
    else if (TGraphicsTrafficLightItem* light = gpScene->findGraphicsTrafficLightById(lampId)) {
        if (NetInterface* net = signalLampBindingNet())
            net->removeSignalPhaseFromLamp(int(pPhase->id()), light);
        signalLampBindingDrop(light->record(), pPhase);
    }
}

void detachPhaseFromLamps(SignalPhase* pPhase, bool withCrossWalks)
{
    if (!pPhase || !gpScene)
        return;
    const QList<GSignalLamp*> lamps = gpScene->mlGSignalLamp;
    for (GSignalLamp* lamp : lamps) {
        if (lamp && lamp->mpSignalLamp && lamp->mpSignalLamp->phases.contains(pPhase))
            signalLampBindingUnbindLane(lamp, pPhase);
    }
    if (!withCrossWalks)
        return;
    for (TGraphicsTrafficLightItem* light : qAsConst(gpScene->mlCrossWalkTrafficLight)) {
        if (light)
            signalLampBindingDrop(light->record(), pPhase);
    }
}

} // namespace SignalLampBinding
