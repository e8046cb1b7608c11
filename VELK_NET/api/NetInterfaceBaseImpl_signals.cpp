// Signal control: controllers, their plans, the plans' phases with their
// colour intervals, and the signal lamps on lanes and lane connectors; the
// count, id-list and object-list queries and the moves of lamps between phases.
// A phase's lamps are the lamps whose records list it; the phase keeps the
// text of their ids.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/api/NetApiMessages.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ILink.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QVector2D>

namespace {

constexpr int kTextErrorTitle = 63;   // "错误信息"
constexpr int kTextNoPhaseId = 70;
constexpr int kTextNoLampId = 71;
// A lamp stands this far above its road.
constexpr double kLampRaise = 0.01;

// The phase with the id among every plan of every controller, and its plan.
SignalPhase* findPhaseOfControllers(long phaseId, SignalPlan** planOut = nullptr)
{
    for (SignalController* controller : NetApiScene::signalControllers()) {
        for (SignalPlan* plan : controller->getPlans()) {
            for (SignalPhase* phase : plan->getPhases()) {
                if (phase->id() == phaseId) {
                    if (planOut)
                        *planOut = plan;
                    return phase;
                }
            }
        }
    }
    return nullptr;
}

// Takes the lamp out of the scene's lamp list and the Qt scene and frees it.
void destroyLamp(GSignalLamp* lamp)
{
    gpScene->mlGSignalLamp.removeAll(lamp);
    gpScene->removeItem(lamp);
    delete lamp;
}

// Removes the first phase with the id from the lamp's phases; a lamp left
// without phases is destroyed. The lamp's primary phase is not touched.
void dropPhaseFromLamps(long phaseId)
{
    const QList<GSignalLamp*> lamps = gpScene->mlGSignalLamp;
    for (GSignalLamp* lamp : lamps) {
        SignalLamp* record = lamp ? lamp->mpSignalLamp : nullptr;
        if (!record)
            continue;
        bool held = false;
        for (int i = 0; i < record->phases.size() && !held; ++i) {
            if (record->phases.at(i) && record->phases.at(i)->id() == phaseId) {
                record->phases.removeAt(i);
                held = true;
            }
        }
        // Only a lamp that held the phase and has none left goes.
        if (held && record->phases.isEmpty())
            destroyLamp(lamp);
    }
}

// A new lamp on the lane connector from laneId to toLaneId when there is one,
// else on the lane, `distance` scene units from its start; null when it
// cannot be placed. The record takes the id, name, lanes and position.
GSignalLamp* placeLamp(NetInterface* net, long id, const QString& name, long laneId, long toLaneId, double distance)
{
    ILane* lane = net->findLane(laneId);
    ILaneConnector* laneConnector = net->findLaneConnector(laneId, toLaneId);
    ILaneObject* laneObject = laneConnector ? static_cast<ILaneObject*>(laneConnector) : lane;
    if (!laneObject)
        return nullptr;
    ILane* heightLane = laneConnector ? laneConnector->fromLane() : lane;
    const double height = heightLane && heightLane->link() ? heightLane->link()->z() : 0.0;
    QPointF point;
    int segment = -1;
    if (!laneObject->getPointAndIndexByDist(distance, point, segment))
        return nullptr;
    auto* record = new SignalLamp;
    record->signalLampID = int(id);
    record->name = name;
    record->laneID = int(laneId);
    record->toLaneID = int(toLaneId);
    record->x = point.x();
    record->y = point.y();
    record->z = height + kLampRaise;
    auto* lamp = new GSignalLamp(laneObject, record, nullptr);
    lamp->setPos(point);
    lamp->setZValue(record->z);
    lamp->setFlag(QGraphicsItem::ItemIsMovable);
    lamp->mSegmIndex = segment;
    return lamp;
}

// A new lamp id; without one the user hears of it where a view exists.
long newLampId(NetInterface* net)
{
    const long id = net->getIDByItemName(QStringLiteral("SignalLamp"));
    if (id < 1)
        NetApiMessages::showWithView(netTextTable()[kTextErrorTitle], netTextTable()[kTextNoLampId],
                                     QMessageBox::Yes);
    return id;
}

void registerLamp(GSignalLamp* lamp)
{
    gpScene->addItemToList(lamp);
    gpScene->addItemToScene(lamp);
}

// Appends the lamp id to a phase's id text, after "," when it is not empty.
void appendLampId(SignalPhase* phase, long lampId)
{
    if (!phase->lsignalLampsId.isEmpty())
        phase->lsignalLampsId += QLatin1Char(',');
    phase->lsignalLampsId += QString::number(lampId);
}

// Gives the lamp record (a lane lamp's or a cross-walk lamp's) the phase with
// the id unless it has that phase or one of its plan already; a lamp without
// phases takes it as its primary phase. The phase given, or null.
template <class LampRecord>
SignalPhase* givePhase(LampRecord* record, long phaseId)
{
    SignalPlan* plan = nullptr;
    SignalPhase* phase = findPhaseOfControllers(phaseId, &plan);
    if (!phase)
        return nullptr;
    for (SignalPhase* held : qAsConst(record->phases)) {
        if (held == phase || (held && held->mSignalPlan == plan))
            return nullptr;
    }
    if (record->phases.isEmpty())
        record->phase = phase;
    record->phases.append(phase);
    return phase;
}

template <typename Visit>
void forEachPlan(Visit visit)
{
    for (SignalController* controller : NetApiScene::signalControllers()) {
        for (SignalPlan* plan : controller->getPlans())
            visit(plan);
    }
}

} // namespace

ISignalController* NetInterfaceBaseImpl::createSignalController(QString name)
{
    if (!gpScene)
        return nullptr;
    const long id = getIDByItemName(QStringLiteral("TrafficLight"));
    if (id < 1) {
        NetApiMessages::show(QObject::tr("错误信息"), QObject::tr("在获取获取信号机ID时发生错误！"), QMessageBox::Yes,
                             QMessageBox::Critical);
        return nullptr;
    }
    auto* controller = new SignalController(nullptr);
    controller->TrafficLightId = int(id);
    controller->setName(name);
    NetApiScene::signalControllers().append(controller);
    return controller;
}

ISignalPlan* NetInterfaceBaseImpl::createSignalPlan(ISignalController* controller, QString name, int cycleTime,
                                                    int phaseDifference, int startTime, int endTime)
{
    auto* owner = dynamic_cast<SignalController*>(controller);
    if (!owner)
        return nullptr;
    const long id = getIDByItemName(QStringLiteral("SignalPlan"));
    if (id < 1) {
        NetApiMessages::show(QObject::tr("错误信息"), QObject::tr("在获取获取信控方案ID时发生错误！"), QMessageBox::Yes,
                             QMessageBox::Critical);
        return nullptr;
    }
    auto* plan = new SignalPlan(int(id), name, cycleTime, phaseDifference, startTime, endTime);
    plan->controller = owner;
    plan->TrafficLightId = owner->TrafficLightId;
    owner->addPlan(plan);
    // A plan the controller refuses (no valid timing) would belong to nobody.
    if (!owner->getPlans().contains(plan)) {
        delete plan;
        return nullptr;
    }
    return plan;
}

ISignalPhase* NetInterfaceBaseImpl::createSignalPlanSignalPhase(ISignalPlan* plan, QString name,
                                                               QList<Online::ColorInterval> colorIntervals)
{
    auto* owner = dynamic_cast<SignalPlan*>(plan);
    if (!owner)
        return nullptr;
    const long id = getIDByItemName(QStringLiteral("SignalPhase"));
    if (id < 1) {
        NetApiMessages::showWithView(netTextTable()[kTextErrorTitle], netTextTable()[kTextNoPhaseId],
                                     QMessageBox::Yes);
        return nullptr;
    }
    auto* phase = new SignalPhase(nullptr);
    phase->mId = int(id);
    phase->name = name.isEmpty() ? QString::number(id) : name;
    phase->mSignalPlan = owner;
    for (const Online::ColorInterval& interval : colorIntervals)
        phase->colorList.append(Online::ColorInterval(SignalPhase::colorName(interval.color), interval.interval));
    owner->addPhase(phase);
    if (!owner->getPhases().contains(phase)) {
        delete phase;
        return nullptr;
    }
    return phase;
}

ISignalLamp* NetInterfaceBaseImpl::createSignalLamp(ISignalPhase* phase, QString name, long fromLaneId,
                                                    long toLaneId, double distance)
{
    auto* owner = dynamic_cast<SignalPhase*>(phase);
    if (!owner || !owner->mSignalPlan || !gpScene)
        return nullptr;
    NetInterface* net = NetApiScene::networkInterface(this);
    const long id = newLampId(this);
    if (id < 1)
        return nullptr;
    GSignalLamp* lamp = placeLamp(net, id, name, fromLaneId, toLaneId, distance);
    if (!lamp)
        return nullptr;
    SignalLamp* record = lamp->mpSignalLamp;
    record->phase = owner;
    record->TrafficLightId = owner->mSignalPlan->TrafficLightId;
    record->phases.append(owner);
    appendLampId(owner, id);
    registerLamp(lamp);
    return lamp;
}

ISignalLamp* NetInterfaceBaseImpl::createTrafficSignalLamp(ISignalController* controller, QString name,
                                                           long fromLaneId, long toLaneId, double distance)
{
    if (!controller || !gpScene)
        return nullptr;
    NetInterface* net = NetApiScene::networkInterface(this);
    const long id = newLampId(this);
    if (id < 1)
        return nullptr;
    GSignalLamp* lamp = placeLamp(net, id, name, fromLaneId, toLaneId, distance);
    if (!lamp)
        return nullptr;
    lamp->mpSignalLamp->TrafficLightId = int(controller->id());
    registerLamp(lamp);
    return lamp;
}

void NetInterfaceBaseImpl::addSignalPhaseToLamp(int phaseId, ISignalLamp* lamp)
{
    GSignalLamp* item = GSignalLamp::iToGSignalLamp(lamp);
    SignalPhase* phase = item && item->mpSignalLamp ? givePhase(item->mpSignalLamp, phaseId) : nullptr;
    if (!phase)
        return;
    const QStringList parts = phase->lsignalLampsId.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!parts.contains(QString::number(item->id())))
        appendLampId(phase, item->id());
}

void NetInterfaceBaseImpl::removeSignalPhaseFromLamp(int phaseId, ISignalLamp* lamp)
{
    GSignalLamp* item = GSignalLamp::iToGSignalLamp(lamp);
    if (!item || !item->mpSignalLamp)
        return;
    SignalLamp* record = item->mpSignalLamp;
    for (int i = 0; i < record->phases.size(); ++i) {
        SignalPhase* phase = record->phases.at(i);
        if (!phase || phase->id() != phaseId)
            continue;
        record->phases.removeAt(i);
        // Empty parts are kept; every part naming this lamp goes.
        QStringList kept;
        for (const QString& part : phase->lsignalLampsId.split(QLatin1Char(','))) {
            bool isNumber = false;
            const long value = part.toLong(&isNumber);
            if (!(isNumber && value == item->id()))
                kept.append(part);
        }
        phase->lsignalLampsId = kept.join(QLatin1Char(','));
        return;
    }
}

void NetInterfaceBaseImpl::transferSignalPhase(ISignalPhase* fromPhase, ISignalPhase* toPhase, ISignalLamp* lamp)
{
    if (!fromPhase || !toPhase || !lamp)
        return;
    for (SignalController* controller : NetApiScene::signalControllers()) {
        bool hasFrom = false;
        bool hasTo = false;
        for (ISignalPlan* plan : controller->plans()) {
            for (ISignalPhase* phase : plan->phases()) {
                hasFrom = hasFrom || phase->id() == fromPhase->id();
                hasTo = hasTo || phase->id() == toPhase->id();
            }
            if (hasFrom && hasTo)
                break;
        }
        if (hasFrom && hasTo) {
            removeSignalPhaseFromLamp(int(fromPhase->id()), lamp);
            addSignalPhaseToLamp(int(toPhase->id()), lamp);
            return;
        }
    }
}

bool NetInterfaceBaseImpl::removePhase(ISignalPhase* phase)
{
    auto* item = dynamic_cast<SignalPhase*>(phase);
    if (SimuEditGate::simulationRunning() || !item || !item->mSignalPlan || !gpScene)
        return false;
    const int phaseId = int(item->id());
    for (ISignalLamp* lamp : item->signalLamps())
        removeSignalPhaseFromLamp(phaseId, lamp);
    const QList<GSignalLamp*> lamps = gpScene->mlGSignalLamp;
    for (GSignalLamp* lamp : lamps) {
        SignalLamp* record = lamp ? lamp->mpSignalLamp : nullptr;
        if (!record)
            continue;
        record->phases.removeAll(item);
        if (record->phase == item)
            record->phase = record->phases.isEmpty() ? nullptr : record->phases.first();
    }
    item->lsignalLampsId.clear();
    item->mSignalPlan->removePhase(item);
    delete item;
    return true;
}

void NetInterfaceBaseImpl::removeSignalPhase(ISignalPlan* plan, long phaseId)
{
    auto* owner = dynamic_cast<SignalPlan*>(plan);
    if (SimuEditGate::simulationRunning() || !owner || !gpScene)
        return;
    SignalPhase* found = nullptr;
    for (SignalPhase* phase : owner->getPhases()) {
        if (phase->id() == phaseId) {
            found = phase;
            break;
        }
    }
    if (!found)
        return;
    dropPhaseFromLamps(phaseId);
    // Kept as designed: the phase leaves the plan but is not destroyed
    // (lamps' primary phases may still refer to it); the plan's owner frees it.
    owner->removePhase(found);
    NetApiScene::detachedPhases().append(found);
}

bool NetInterfaceBaseImpl::removeSignalPlan(ISignalPlan* plan)
{
    auto* item = dynamic_cast<SignalPlan*>(plan);
    if (SimuEditGate::simulationRunning() || !item)
        return false;
    for (SignalPhase* phase : item->getPhases())
        removePhase(phase);
    if (item->controller)
        item->controller->removePlan(item);
    delete item;
    return true;
}

bool NetInterfaceBaseImpl::removeSignalController(ISignalController* controller)
{
    auto* item = dynamic_cast<SignalController*>(controller);
    if (SimuEditGate::simulationRunning() || !item || !gpScene)
        return false;
    for (SignalPlan* plan : item->getPlans()) {
        for (SignalPhase* phase : plan->getPhases())
            dropPhaseFromLamps(phase->id());
    }
    NetApiScene::removeTrafficLight(item);
    return true;
}

bool NetInterfaceBaseImpl::removeSignalLamp(ISignalLamp* lamp)
{
    GSignalLamp* item = GSignalLamp::iToGSignalLamp(lamp);
    if (item && gpScene) {
        if (gpView && gpView->currentItem() == item)
            gpView->setCurrentItem(nullptr);
        gpScene->removeGSignalLamp(item, nullptr, true);
    }
    // Kept as designed: callers tell success by looking the lamp up again.
    return false;
}

ISignalLamp* NetInterfaceBaseImpl::findSignalLamp(long id)
{
    if (!gpScene)
        return nullptr;
    for (GSignalLamp* lamp : gpScene->mlGSignalLamp) {
        if (lamp && lamp->mpSignalLamp && lamp->mpSignalLamp->signalLampID == id)
            return lamp;
    }
    return nullptr;
}

ISignalPhase* NetInterfaceBaseImpl::findSignalPhase(long id)
{
    return findPhaseOfControllers(id);
}

ISignalController* NetInterfaceBaseImpl::findSignalControllerById(long id)
{
    for (SignalController* controller : NetApiScene::signalControllers()) {
        if (controller->id() == id)
            return controller;
    }
    return nullptr;
}

ISignalController* NetInterfaceBaseImpl::findSignalControllerByName(QString name)
{
    for (SignalController* controller : NetApiScene::signalControllers()) {
        if (controller->name() == name)
            return controller;
    }
    return nullptr;
}

ISignalPlan* NetInterfaceBaseImpl::findSignalPlanById(long id)
{
    ISignalPlan* found = nullptr;
    forEachPlan([&](SignalPlan* plan) {
        if (!found && plan->id() == id)
            found = plan;
    });
    return found;
}

ISignalPlan* NetInterfaceBaseImpl::findSignalPlanByName(QString name)
{
    ISignalPlan* found = nullptr;
    forEachPlan([&](SignalPlan* plan) {
        if (!found && plan->name() == name)
            found = plan;
    });
    return found;
}

int NetInterfaceBaseImpl::signalControllerCount()
{
    return NetApiScene::signalControllers().size();
}

QList<long> NetInterfaceBaseImpl::signalControllerIds()
{
    QList<long> ids;
    for (SignalController* controller : NetApiScene::signalControllers())
        ids.append(controller->id());
    return ids;
}

QList<ISignalController*> NetInterfaceBaseImpl::signalControllers()
{
    QList<ISignalController*> result;
    for (SignalController* controller : NetApiScene::signalControllers())
        result.append(controller);
    return result;
}

int NetInterfaceBaseImpl::signalLampCount()
{
    return gpScene ? gpScene->mlGSignalLamp.size() : 0;
}

QList<long> NetInterfaceBaseImpl::signalLampIds()
{
    QList<long> ids;
    if (!gpScene)
        return ids;
    for (GSignalLamp* lamp : gpScene->mlGSignalLamp)
        ids.append(lamp->mpSignalLamp ? lamp->mpSignalLamp->signalLampID : 0);
    return ids;
}

QList<ISignalLamp*> NetInterfaceBaseImpl::signalLamps()
{
    QList<ISignalLamp*> result;
    if (!gpScene)
        return result;
    for (GSignalLamp* lamp : gpScene->mlGSignalLamp)
        result.append(lamp);
    return result;
}

int NetInterfaceBaseImpl::signalPlanCount()
{
    int count = 0;
    forEachPlan([&](SignalPlan*) { ++count; });
    return count;
}

QList<long> NetInterfaceBaseImpl::signalPlanIds()
{
    QList<long> ids;
    forEachPlan([&](SignalPlan* plan) { ids.append(plan->id()); });
    return ids;
}

QList<ISignalPlan*> NetInterfaceBaseImpl::signalPlans()
{
    QList<ISignalPlan*> result;
    forEachPlan([&](SignalPlan* plan) { result.append(plan); });
    return result;
}

// ---- cross-walk lamps -----------------------------------------------------------------------

void NetInterfaceBaseImpl::addCrossWalkSignalPhaseToLamp(int phaseId, ICrosswalkSignalLamp* lamp)
{
    auto* item = dynamic_cast<TGraphicsTrafficLightItem*>(lamp);
    SignalPhase* phase = item && item->record() ? givePhase(item->record(), phaseId) : nullptr;
    // Kept as designed: the id is appended without looking for it first.
    if (phase)
        appendLampId(phase, item->id());
}

ICrosswalkSignalLamp* NetInterfaceBaseImpl::createCrossWalkSignalLamp(ISignalController* controller, QString name,
                                                                      long crosswalkId, QPointF position,
                                                                      bool positive)
{
    if (!controller)
        return nullptr;
    const double scale = gNet.config() && gNet.config()->scale > 0.0 ? gNet.config()->scale : 1.0;
    const QPointF scenePos = position / scale;
    auto* crossWalk = dynamic_cast<TGraphicsCrossWalkItem*>(
        NetApiScene::networkInterface(this)->findPedestrianCrossWalkRegion(crosswalkId));
    if (!crossWalk || !crossWalk->shape().contains(crossWalk->mapFromScene(scenePos)))
        return nullptr;
    // One lamp per direction.
    if (positive ? crossWalk->isPositiveTrafficLightAdded() : crossWalk->isReverseTrafficLightAdded())
        return nullptr;
    const long id = getIDByItemName(QStringLiteral("SignalLamp"));
    if (id < 1)
        return nullptr;
    auto* record = new CrossWalkSignalLamp;
    record->crossWalkTrafficLightId = int(id);
    record->name = name;
    record->trafficLightId = int(controller->id());
    record->crossWalkId = int(crosswalkId);
    const QVector2D direction = crossWalk->getLocalUnitDirectionFromStartToEnd();
    record->direction = positive ? direction : -direction;
    // The cross walk places the lamp or refuses (and deletes) the record.
    return crossWalk->addTrafficLight(record, scenePos);
}

QList<ICrosswalkSignalLamp*> NetInterfaceBaseImpl::crosswalkSignalLamps()
{
    QList<ICrosswalkSignalLamp*> result;
    if (gpScene) {
        for (TGraphicsTrafficLightItem* lamp : qAsConst(gpScene->mlCrossWalkTrafficLight))
            result.append(lamp);
    }
    return result;
}

ICrosswalkSignalLamp* NetInterfaceBaseImpl::findCrosswalkSignalLamp(long id)
{
    if (!gpScene)
        return nullptr;
    for (TGraphicsTrafficLightItem* lamp : qAsConst(gpScene->mlCrossWalkTrafficLight)) {
        if (lamp && lamp->id() == id)
            return lamp;
    }
    return nullptr;
}

void NetInterfaceBaseImpl::removeCrossWalkSignalLamp(ICrosswalkSignalLamp* lamp)
{
    auto* item = dynamic_cast<TGraphicsTrafficLightItem*>(lamp);
    if (!item || !gpScene)
        return;
    // The lamp is deleted at once and signal control switches it during a
    // run: between two steps only.
    SimuEditGate::runEdit([&] {
        if (gpView) {
            if (gpView->currentItem() == item)
                gpView->setCurrentItem(nullptr);
            gpView->removeItemInRecentItemList(item);
        }
        gpScene->removeGCrossWalkTrafficLights(item);
    });
}
