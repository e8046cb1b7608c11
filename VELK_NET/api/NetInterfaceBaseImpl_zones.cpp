// Road-event zones through the interface: accident, limited and road work
// zones placed on a link or a connector, found, listed, changed and removed;
// reconstructions found, listed and removed, and the passageway length from
// design values. Refusals go to Qt's log at the critical level.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/views/ISection.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

#include <algorithm>
#include <cmath>
#include <memory>

namespace NetZonesApi {

// No gaps and no repeats: the last number less the first plus one is the count.
bool sequential(const QList<int>& numbers)
{
    return !numbers.isEmpty() && numbers.last() - numbers.first() + 1 == numbers.size();
}

// The first number not below 0, the last below the lane count and not below the first.
bool inRange(const QList<int>& numbers, int laneCount)
{
    return !numbers.isEmpty() && numbers.first() >= 0 && numbers.last() < laneCount
           && numbers.last() >= numbers.first();
}

void refuse(const QString& text)
{
    qCritical().noquote() << text;
}

qint64 simuTimeMs()
{
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return simu ? qint64(simu->simuTimeIntervalWithAcceMutiples()) : 0;
}

double scale()
{
    const double value = gNet.config() ? gNet.config()->scale : 1.0;
    return value > 0.0 ? value : 1.0;
}

QString roadType(bool onLink)
{
    return onLink ? QStringLiteral("link") : QStringLiteral("connector");
}

// The road the zone names exists through the network interface.
bool roadExists(NetInterface* net, bool onLink, long roadId)
{
    return onLink ? net->findLink(roadId) != nullptr : net->findConnector(roadId) != nullptr;
}

// The shown customer items of the type (then those waiting for their start
// time, when asked), in the scene's order.
template <class Item>
QList<Item*> customerItems(bool withFuture)
{
    QList<Item*> result;
    if (!gpScene)
        return result;
    QList<CustomerGraphicsObject*> items = gpScene->mlCustomerItem;
    if (withFuture)
        items += gpScene->mlFutureCustomerItem;
    for (CustomerGraphicsObject* item : qAsConst(items)) {
        if (item && item->type() == Item::kType)
            result.append(static_cast<Item*>(item));
    }
    return result;
}

template <class Interface, class Item>
QList<Interface*> customerInterfaces(bool withFuture)
{
    QList<Interface*> result;
    for (Item* item : customerItems<Item>(withFuture))
        result.append(item);
    return result;
}

// One lane entry of a zone per lane number, paired by position with the
// to-lane numbers on a connector (-1 on a link).
template <class Entry>
QList<Entry*> laneEntries(int Entry::*zoneIdField, int zoneId, const QList<int>& laneNumbers,
                          const QList<int>& toLaneNumbers)
{
    QList<Entry*> entries;
    for (int i = 0; i < laneNumbers.size(); ++i) {
        auto* entry = new Entry;
        entry->*zoneIdField = zoneId;
        entry->laneNumber = laneNumbers.at(i);
        entry->toLaneNumber = i < toLaneNumbers.size() ? toLaneNumbers.at(i) : -1;
        entries.append(entry);
    }
    return entries;
}

// The from-lanes lie on the connector's from-link and the to-lanes on its
// to-link; otherwise logs the operation's refusal.
bool connectorLanesInRange(const char* operation, GConnector* connector, const QList<int>& laneNumbers,
                           const QList<int>& toLaneNumbers)
{
    const int fromCount = connector->mpFromGLink ? connector->mpFromGLink->laneCount() : 0;
    const int toCount = connector->mpToGLink ? connector->mpToGLink->laneCount() : 0;
    for (bool from : {true, false}) {
        const QList<int>& numbers = from ? laneNumbers : toLaneNumbers;
        if (!inRange(numbers, from ? fromCount : toCount)) {
            refuse(QString::asprintf("%s: failed, in %s of connector %ld, leftLaneNumber(%d) or rightLaneNumber(%d) "
                                     "is illegal",
                                     operation, from ? "FromLaneNumbers" : "ToLaneNumbers", connector->id(),
                                     numbers.isEmpty() ? 0 : numbers.last(), numbers.isEmpty() ? 0 : numbers.first()));
            return false;
        }
    }
    return true;
}

template <class Item, class Id>
Item* firstWithId(const QList<Item*>& items, long id, Id idOf)
{
    for (Item* item : items) {
        if (idOf(item) == id)
            return item;
    }
    return nullptr;
}

} // namespace NetZonesApi

using namespace NetZonesApi;

// ---- accident zones -------------------------------------------------------------------------

IAccidentZone* NetInterfaceBaseImpl::createAccidentZone(Online::DynaAccidentZoneParam param)
{
    if (param.laneNumbers.isEmpty()) {
        refuse(QStringLiteral("createAccidentZone: failed, from lane is empty"));
        return nullptr;
    }
    if (!param.toLaneNumbers.isEmpty() && param.toLaneNumbers.size() != param.laneNumbers.size()) {
        refuse(QString::asprintf("createAccidentZone: failed, to_lane num: %d is different from from_lane num: %d",
                                 int(param.toLaneNumbers.size()), int(param.laneNumbers.size())));
        return nullptr;
    }
    const bool onLink = param.toLaneNumbers.isEmpty();
    // A failed id request answers -1: refused as an id of 0 is.
    const long id = param.id >= 1 ? param.id : getIDByItemName(QStringLiteral("AccidentZone"));
    if (id < 1) {
        refuse(QStringLiteral("createAccidentZone: failed, ID got is 0"));
        return nullptr;
    }
    bool shorten = false;
    std::sort(param.laneNumbers.begin(), param.laneNumbers.end());
    if (onLink) {
        if (!sequential(param.laneNumbers)) {
            refuse(QStringLiteral("createAccidentZone: failed, number is not sequential"));
            return nullptr;
        }
        // A missing link is refused by the road check below.
        if (GLink* link = gpScene ? gpScene->findGLinkByLinkID(param.roadId) : nullptr) {
            if (!inRange(param.laneNumbers, link->laneCount())) {
                refuse(QString::asprintf("createAccidentZone: failed, illegal number, rightLaneNumber: %d, "
                                         "leftLaneNumber: %d (lane cnt of the link: %d)",
                                         param.laneNumbers.first(), param.laneNumbers.last(), link->laneCount()));
                return nullptr;
            }
            // A zone as long as its link ends just short of it.
            shorten = link->length() - m2p(param.length) < 0.01 / scale();
        }
    } else {
        if (!sequential(param.laneNumbers))
            return nullptr;
        std::sort(param.toLaneNumbers.begin(), param.toLaneNumbers.end());
        if (!sequential(param.toLaneNumbers)) {
            refuse(QStringLiteral("createAccidentZone: failed, number is not sequential"));
            return nullptr;
        }
        GConnector* connector = gpScene ? gpScene->findGConnectorByConnID(param.roadId) : nullptr;
        if (connector
            && !connectorLanesInRange("createAccidentZone", connector, param.laneNumbers, param.toLaneNumbers))
            return nullptr;
    }

    auto record = std::make_unique<AccidentZone>();
    record->accidentZoneId = int(id);
    record->roadId = param.roadId;
    record->name = param.name;
    record->zoneLength = float(m2p(param.length) - (shorten ? 0.01 / scale() : 0.0));
    record->location = float(m2p(param.location));
    record->roadType = roadType(onLink);
    record->lanes = laneEntries(&AccidentZoneWithLane::accidentZoneId, int(id), param.laneNumbers,
                                param.toLaneNumbers);
    record->level = param.level;
    record->mDuration = param.duration;
    record->mNeedRescue = param.needRescue;
    record->rescueTime = param.rescueTime;
    record->waitTimeBeforeRescue = param.waitTimeBeforeRescue;
    const bool running = SimuEditGate::simulationRunning();
    if (running)
        record->startTime = int(simuTimeMs() / 1000);
    else if (param.startTime >= 0)
        record->startTime = param.startTime;
    if (param.controlLength > 10.0)
        record->controlLength = param.controlLength;
    if (param.limitSpeed > 0.0)
        record->limitedSpeed = param.limitSpeed;

    long intervalId = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("AccidentZoneInterval"), intervalId) || intervalId < 1)
        return nullptr;
    auto* interval = new AccidentZoneInterval;
    interval->intervalID = int(intervalId);
    interval->accidentZoneID = int(id);
    interval->mStartTime = running ? record->startTime : param.startTime;
    interval->mEndTime = interval->mStartTime + param.duration;
    interval->param->zoneLength = float(param.length);
    interval->param->location = float(param.location);
    interval->param->limitedSpeed = param.limitSpeed;
    interval->param->controlLength = param.controlLength;
    interval->param->laneNumbers = param.laneNumbers;
    record->insertInterval(interval, false);

    if (!roadExists(this, onLink, param.roadId))
        return nullptr;
    auto* zone = new GAccidentZone(record.release(), nullptr);
    zone->mbRestoreAfterSimu = param.needStayed;
    zone->mStartTimeMs = simuTimeMs();
    NetApiScene::addCustomerItem(zone);
    return zone;
}

IAccidentZone* NetInterfaceBaseImpl::findAccidentZone(long id)
{
    return firstWithId(customerItems<GAccidentZone>(false), id, [](GAccidentZone* zone) {
        return zone->mpAccidentZone ? long(zone->mpAccidentZone->accidentZoneId) : 0L;
    });
}

QList<IAccidentZone*> NetInterfaceBaseImpl::accidentZones()
{
    return customerInterfaces<IAccidentZone, GAccidentZone>(false);
}

void NetInterfaceBaseImpl::removeAccidentZone(IAccidentZone* zone)
{
    if (GAccidentZone* item = GAccidentZone::iToGAccidentZone(zone))
        removeCustomerItem(item);
}

bool NetInterfaceBaseImpl::updateAccidentZone(Online::DynaAccidentZoneParam param)
{
    GAccidentZone* zone =
        GAccidentZone::iToGAccidentZone(NetApiScene::networkInterface(this)->findAccidentZone(param.id));
    if (!zone || !zone->mpAccidentZone) {
        refuse(QStringLiteral("The accidentZone does not exist"));
        return false;
    }
    AccidentZone* record = zone->mpAccidentZone;
    record->name = param.name;
    if (param.location > 5.0)
        record->location = float(param.location);
    if (param.length > 10.0)
        record->zoneLength = float(param.length);
    if (param.startTime >= 0)
        record->startTime = param.startTime;
    record->mDuration = param.duration;
    if (param.level >= 0 && param.level <= 3)
        record->level = param.level;
    record->mNeedRescue = param.needRescue;
    record->rescueTime = param.rescueTime;
    record->waitTimeBeforeRescue = param.waitTimeBeforeRescue;
    // The first interval takes the request as given, thresholds or not.
    if (!record->intervals.isEmpty() && record->intervals.first()) {
        AccidentZoneInterval* interval = record->intervals.first();
        interval->mStartTime = param.startTime;
        interval->mEndTime = param.startTime + param.duration;
        if (!interval->param)
            interval->param = new AccidentZoneVariableParam;
        interval->param->zoneLength = float(param.length);
        interval->param->location = float(param.location);
        interval->param->limitedSpeed = param.limitSpeed;
        interval->param->controlLength = param.controlLength;
        interval->param->laneNumbers = param.laneNumbers;
    }
    // The handles go to the new place first: adjusting reads the zone back
    // from them.
    zone->calcTeminalVertex(false);
    zone->adjust();
    return true;
}

// ---- limited zones --------------------------------------------------------------------------

ILimitedZone* NetInterfaceBaseImpl::createLimitedZone(Online::DynaLimitedZoneParam param, UnitOfMeasure)
{
    if (param.laneNumbers.isEmpty()) {
        refuse(QStringLiteral("The mlFromLaneNumber is empty."));
        return nullptr;
    }
    if (!param.toLaneNumbers.isEmpty() && param.toLaneNumbers.size() != param.laneNumbers.size()) {
        refuse(QStringLiteral("The mlFromLaneNumber's size is different from mlToLaneNumber."));
        return nullptr;
    }
    const bool onLink = param.toLaneNumbers.isEmpty();
    const long id = param.id >= 1 ? param.id : getIDByItemName(QStringLiteral("LimitedZone"));
    if (id < 1) {
        refuse(QStringLiteral("Error obtaining limitedZone ID."));
        return nullptr;
    }
    if (onLink) {
        std::sort(param.laneNumbers.begin(), param.laneNumbers.end());
        GLink* link = gpScene ? gpScene->findGLinkByLinkID(param.roadId) : nullptr;
        if (!sequential(param.laneNumbers) || !link || !inRange(param.laneNumbers, link->laneCount()))
            return nullptr;
    } else {
        // On a connector the numbers are taken in the order given.
        GConnector* connector = gpScene ? gpScene->findGConnectorByConnID(param.roadId) : nullptr;
        if (!sequential(param.laneNumbers) || !sequential(param.toLaneNumbers) || !connector
            || !inRange(param.laneNumbers, connector->mpFromGLink ? connector->mpFromGLink->laneCount() : 0)
            || !inRange(param.toLaneNumbers, connector->mpToGLink ? connector->mpToGLink->laneCount() : 0))
            return nullptr;
    }
    auto record = std::make_unique<LimitedZone>();
    record->limitedZoneId = int(id);
    record->name = param.name;
    record->roadId = param.roadId;
    record->zoneLength = m2p(param.length);
    record->location = m2p(param.location);
    record->duration = param.duration;
    record->limitSpeed = m2p(param.limitSpeed / 3.6);
    record->roadType = roadType(onLink);
    record->lanes = laneEntries(&LimitedZoneWithLane::limitedZoneId, int(id), param.laneNumbers,
                                param.toLaneNumbers);
    if (!roadExists(this, onLink, param.roadId))
        return nullptr;
    auto* zone = new GLimitedZone(record.release(), nullptr);
    zone->mStartTimeMs = simuTimeMs();
    NetApiScene::addCustomerItem(zone);
    return zone;
}

ILimitedZone* NetInterfaceBaseImpl::findLimitedZone(long id)
{
    return firstWithId(customerItems<GLimitedZone>(false), id, [](GLimitedZone* zone) {
        return zone->mpLimitedZone ? long(zone->mpLimitedZone->limitedZoneId) : 0L;
    });
}

QList<ILimitedZone*> NetInterfaceBaseImpl::limitedZones()
{
    return customerInterfaces<ILimitedZone, GLimitedZone>(false);
}

void NetInterfaceBaseImpl::removeLimitedZone(ILimitedZone* zone)
{
    if (GLimitedZone* item = GLimitedZone::iToGLimitedZone(zone))
        removeCustomerItem(item);
}

bool NetInterfaceBaseImpl::updateLimitedZone(Online::DynaLimitedZoneParam param, UnitOfMeasure)
{
    GLimitedZone* zone = GLimitedZone::iToGLimitedZone(NetApiScene::networkInterface(this)->findLimitedZone(param.id));
    if (!zone || !zone->mpLimitedZone)
        return false;
    LimitedZone* record = zone->mpLimitedZone;
    record->name = param.name;
    record->location = param.location;
    record->zoneLength = param.length;
    record->duration = param.duration;
    zone->calcTeminalVertex(false);
    zone->adjust();
    return true;
}

// ---- road work zones ------------------------------------------------------------------------

namespace NetZonesApi {

// The record's sign name of slot 0 to 6.
QString* logoSlot(RoadWorkZone* record, int slot)
{
    switch (slot) {
    case 0: return &record->roadWorkZoneStartName;
    case 1: return &record->confluenceName;
    case 2: return &record->limitedSpeedName;
    case 3: return &record->driveName;
    case 4: return &record->fenceName;
    case 5: return &record->roadWorkZoneEndName;
    case 6: return &record->removeLimitedSpeedName;
    default: return nullptr;
    }
}

// Writes sign name `index` of slot `slot` into the record and the item; false
// when the slot offers no such name.
bool setLogoName(GRoadWorkZone* zone, int slot, int index)
{
    const QList<QString> names = GRoadWorkZone::mmLogoName.value(slot);
    QString* field = logoSlot(zone->mpRoadWorkZone, slot);
    if (!field || index < 0 || index >= names.size())
        return false;
    *field = names.at(index);
    while (zone->mlLogoName.size() <= slot)
        zone->mlLogoName.append(QString());
    zone->mlLogoName[slot] = names.at(index);
    return true;
}

} // namespace NetZonesApi

IRoadWorkZone* NetInterfaceBaseImpl::createRoadWorkZone(Online::DynaRoadWorkZoneParam param, UnitOfMeasure)
{
    if (param.laneNumbers.isEmpty()) {
        refuse(QStringLiteral("createRoadWorkZone: failed, from lane is empty"));
        return nullptr;
    }
    if (!param.toLaneNumbers.isEmpty() && param.toLaneNumbers.size() != param.laneNumbers.size()) {
        refuse(QString::asprintf("createRoadWorkZone: failed, to_lane num: %d is different from from_lane num: %d",
                                 int(param.toLaneNumbers.size()), int(param.laneNumbers.size())));
        return nullptr;
    }
    const bool onLink = param.toLaneNumbers.isEmpty();
    const long id = param.id >= 1 ? param.id : getIDByItemName(QStringLiteral("RoadWorkZone"));
    if (id < 1) {
        refuse(QStringLiteral("createRoadWorkZone: failed, ID got is 0"));
        return nullptr;
    }
    const QList<double> controls = {param.upCautionLength, param.upTransitionLength, param.upBufferLength,
                                    param.downTransitionLength, param.downTerminationLength};
    const bool noControlArea = std::all_of(controls.cbegin(), controls.cend(), [](double v) { return v == -1.0; });
    if (onLink) {
        std::sort(param.laneNumbers.begin(), param.laneNumbers.end());
        if (!sequential(param.laneNumbers)) {
            refuse(QStringLiteral("createRoadWorkZone: failed, number is not sequential"));
            return nullptr;
        }
        GLink* link = gpScene ? gpScene->findGLinkByLinkID(param.roadId) : nullptr;
        if (!link) {
            refuse(QString::asprintf("createRoadWorkZone: failed, link %ld doesn't exist", long(param.roadId)));
            return nullptr;
        }
        if (!inRange(param.laneNumbers, link->laneCount())) {
            refuse(QString::asprintf("createRoadWorkZone: failed, illegal number, rightLaneNumber: %d, "
                                     "leftLaneNumber: %d (lane cnt of the link: %d)",
                                     param.laneNumbers.first(), param.laneNumbers.last(), link->laneCount()));
            return nullptr;
        }
        if (param.startTime < 0) {
            refuse(QString::asprintf("createRoadWorkZone: failed, startTime %ld is illegal", long(param.startTime)));
            return nullptr;
        }
        if (param.duration < 0) {
            refuse(QString::asprintf("createRoadWorkZone: failed, duration %ld is illegal", long(param.duration)));
            return nullptr;
        }
        const bool allGiven = param.length >= 0.0
                              && std::all_of(controls.cbegin(), controls.cend(), [](double v) { return v >= 0.0; });
        if (!allGiven && !noControlArea) {
            refuse(QStringLiteral("createRoadWorkZone: failed, length is illegal"));
            return nullptr;
        }
        if (param.logoIndexes.size() != Online::DynaRoadWorkZoneParam::LogoSlotCount) {
            refuse(QString::asprintf("createRoadWorkZone: failed, size of LogoIndex(%d) is not equal to 7",
                                     int(param.logoIndexes.size())));
            return nullptr;
        }
        for (int slot = 0; slot < param.logoIndexes.size(); ++slot) {
            const int index = param.logoIndexes.at(slot);
            const int names = GRoadWorkZone::mmLogoName.value(slot).size();
            if (index < 0 || index >= names) {
                refuse(QString::asprintf("createRoadWorkZone: failed, LogoIndex[%d]=%d, LogoName size is %d", slot,
                                         index, names));
                return nullptr;
            }
        }
    } else {
        if (!sequential(param.laneNumbers)) {
            refuse(QStringLiteral("createRoadWorkZone: failed, FromLaneNumber is not sequential"));
            return nullptr;
        }
        if (!sequential(param.toLaneNumbers)) {
            refuse(QStringLiteral("createRoadWorkZone: failed, ToLaneNumber is not sequential"));
            return nullptr;
        }
        GConnector* connector = gpScene ? gpScene->findGConnectorByConnID(param.roadId) : nullptr;
        if (!connector) {
            refuse(QString::asprintf("createRoadWorkZone: failed, connector %ld doesn't exist", long(param.roadId)));
            return nullptr;
        }
        if (!connectorLanesInRange("createRoadWorkZone", connector, param.laneNumbers, param.toLaneNumbers))
            return nullptr;
    }

    const bool running = SimuEditGate::simulationRunning();
    const qint64 nowMs = simuTimeMs();
    auto record = std::make_unique<RoadWorkZone>();
    record->roadWorkZoneId = int(id);
    record->name = param.name;
    record->roadID = param.roadId;
    record->zoneLength = m2p(param.length);
    record->location = m2p(param.location);
    record->duration = param.duration;
    record->limitSpeed = m2p(param.limitSpeed / 3.6);
    record->borrowed = false;
    record->upCautionLength = m2p(param.upCautionLength);
    record->upTransitionLength = m2p(param.upTransitionLength);
    record->upBufferLength = m2p(param.upBufferLength);
    record->downTransitionLength = m2p(param.downTransitionLength);
    record->downTerminationLength = m2p(param.downTerminationLength);
    record->dispUpCautionLogo = param.upCautionLength > 0.0;
    record->dispUpTransitionLogo = param.upTransitionLength > 0.0;
    record->dispBufferLogo = param.upBufferLength > 0.0;
    record->dispDownTransitionLogo = param.downTransitionLength > 0.0;
    record->dispTerminationLogo = param.downTerminationLength > 0.0;
    record->createCPUTime = QDateTime::currentMSecsSinceEpoch();
    record->startTime = running ? int(nowMs / 1000) : param.startTime;
    record->roadType = roadType(onLink);
    record->lanes = laneEntries(&RoadWorkZoneWithLane::roadWorkZoneId, int(id), param.laneNumbers,
                                param.toLaneNumbers);
    if (!roadExists(this, onLink, param.roadId))
        return nullptr;

    GRoadWorkZone* zone = nullptr;
    if (onLink) {
        if (noControlArea)
            qCritical().noquote() << QStringLiteral("createRoadWorkZone: control area has generated");
        zone = new GRoadWorkZone(record.release(), noControlArea && param.generateControlArea, nullptr);
        if (nowMs != 0 || running)
            zone->mbCreatedInRun = true;
        else if (zone->mpRoadWorkZone->startTime > 0)
            zone->setOpacity(0.5);
        for (int slot = 0; slot < param.logoIndexes.size(); ++slot) {
            setLogoName(zone, slot, param.logoIndexes.at(slot));
            zone->adjustLogo(false);
            emit zone->sigAdjustLogo(zone->mlLogoInfo);
        }
    } else {
        zone = new GRoadWorkZone(record.release(), true, nullptr);
    }
    NetApiScene::addCustomerItem(zone);
    return zone;
}

IRoadWorkZone* NetInterfaceBaseImpl::findRoadWorkZone(long id)
{
    // Shown zones first, then those waiting for their start time.
    return firstWithId(customerItems<GRoadWorkZone>(true), id, [](GRoadWorkZone* zone) { return zone->id(); });
}

QList<IRoadWorkZone*> NetInterfaceBaseImpl::roadWorkZones()
{
    return customerInterfaces<IRoadWorkZone, GRoadWorkZone>(true);
}

void NetInterfaceBaseImpl::removeRoadWorkZone(IRoadWorkZone* zone)
{
    GRoadWorkZone* item = GRoadWorkZone::iToGRoadWorkZone(zone);
    if (!item)
        return;
    removeCustomerItem(item);
    item->setLogosRemoved(true);
}

bool NetInterfaceBaseImpl::updateRoadWorkZone(Online::DynaRoadWorkZoneParam param, UnitOfMeasure)
{
    GRoadWorkZone* zone = SimuEditGate::simulationRunning()
                              ? nullptr
                              : GRoadWorkZone::iToGRoadWorkZone(
                                    NetApiScene::networkInterface(this)->findRoadWorkZone(param.id));
    if (!zone || !zone->mpRoadWorkZone) {
        refuse(QStringLiteral("updateRoadWorkZone: failed, 仿真已启动，不可更新"));
        return false;
    }
    RoadWorkZone* record = zone->mpRoadWorkZone;
    const bool replaceLanes = param.toLaneNumbers.isEmpty() && !param.laneNumbers.isEmpty();
    if (replaceLanes) {
        std::sort(param.laneNumbers.begin(), param.laneNumbers.end());
        if (!sequential(param.laneNumbers)) {
            refuse(QStringLiteral("updateRoadWorkZone: failed, 序号不连续"));
            return false;
        }
        GLink* link = gpScene ? gpScene->findGLinkByLinkID(record->roadID, true) : nullptr;
        if (!link) {
            refuse(QString::asprintf("updateRoadWorkZone: failed, 未找到link %ld", long(record->roadID)));
            return false;
        }
        if (!inRange(param.laneNumbers, link->laneCount())) {
            refuse(QString::asprintf("updateRoadWorkZone: failed, rightLaneNumber: %d, leftLaneNumber: %d, lane cnt "
                                     "%d in link %ld",
                                     param.laneNumbers.first(), param.laneNumbers.last(), link->laneCount(),
                                     long(record->roadID)));
            return false;
        }
    }
    record->name = param.name;
    record->location = m2p(param.location);
    record->zoneLength = m2p(param.length);
    record->limitSpeed = m2p(param.limitSpeed / 3.6);
    record->startTime = param.startTime;
    record->duration = param.duration;
    record->upCautionLength = m2p(param.upCautionLength);
    record->upTransitionLength = m2p(param.upTransitionLength);
    record->upBufferLength = m2p(param.upBufferLength);
    record->downTransitionLength = m2p(param.downTransitionLength);
    record->downTerminationLength = m2p(param.downTerminationLength);
    record->dispUpCautionLogo = param.upCautionLength != 0.0;
    record->dispUpTransitionLogo = param.upTransitionLength != 0.0;
    record->dispBufferLogo = param.upBufferLength != 0.0;
    record->dispDownTransitionLogo = param.downTransitionLength != 0.0;
    record->dispTerminationLogo = param.downTerminationLength != 0.0;
    if (param.logoIndexes.size() == Online::DynaRoadWorkZoneParam::LogoSlotCount) {
        for (int slot = 0; slot < param.logoIndexes.size(); ++slot)
            setLogoName(zone, slot, param.logoIndexes.at(slot));
    }
    if (record->startTime > 0)
        zone->setOpacity(0.5);
    if (replaceLanes) {
        // No run is active: nothing else holds the replaced entries.
        const QList<RoadWorkZoneWithLane*> old = record->lanes;
        record->lanes.clear();
        qDeleteAll(old);
        record->lanes = laneEntries(&RoadWorkZoneWithLane::roadWorkZoneId, record->roadWorkZoneId,
                                    param.laneNumbers, QList<int>());
    }
    zone->calcTeminalVertex(false);
    zone->adjust();
    return true;
}

// ---- reconstructions ------------------------------------------------------------------------

IReconstruction* NetInterfaceBaseImpl::findReconstruction(long id)
{
    return firstWithId(customerItems<GReconstruction>(false), id,
                       [](GReconstruction* reconstruction) { return reconstruction->id(); });
}

QList<IReconstruction*> NetInterfaceBaseImpl::reconstructions()
{
    return customerInterfaces<IReconstruction, GReconstruction>(false);
}

void NetInterfaceBaseImpl::removeReconstruction(IReconstruction* reconstruction)
{
    if (SimuEditGate::simulationRunning()) {
        refuse(QStringLiteral("removeReconstruction: failed, simu is running."));
        return;
    }
    GReconstruction* item = GReconstruction::iToGReconstruction(reconstruction);
    if (item && gpScene)
        gpScene->removeGReconstruction(item, nullptr, false);
}

double NetInterfaceBaseImpl::reCalcPassagewayLength(Online::DynaReconstructionParam param, UnitOfMeasure)
{
    const double s = scale();
    const double ih = param.superelevation;
    const double phih = param.frictionCoeff;
    const double radius = param.turnRadius / s;
    const double laneWidth = param.laneWidth / s;
    const double median = param.medianWidth / s;
    const double offset = param.vehicleCenterOffset / s;
    const double n = param.borrowedNum;
    if (ih + phih == 0.0 || 4.0 * radius - laneWidth - median == 0.0)
        return 0.0;
    const double o = (median + n * laneWidth) / (4.0 * radius - n * laneWidth - median);
    double c0 = n * laneWidth * 0.5 - offset;
    if (c0 > -0.001 && c0 < 0.0)
        c0 = 0.0;
    const double alpha = std::atan(std::sqrt(o));
    const double length =
        std::tan(alpha) * 2.0 * radius * (std::cos(2.0 * alpha) + 1.0) - std::sqrt((2.0 * radius - c0) * c0);
    return std::max(0.0, length);
}

namespace NetZonesApi {

// A stored design value (scene units where it is a length) against the
// request's: equal when the request divided by the scale gives it, or when
// both say "not given" (-1).
bool sameDesignValue(double stored, double given, double divisor)
{
    return stored == given / divisor || (given == -1.0 && stored == -1.0);
}

} // namespace NetZonesApi

bool NetInterfaceBaseImpl::updateReconStruction(Online::DynaReconstructionParam param, UnitOfMeasure)
{
    IReconstruction* found = SimuEditGate::simulationRunning()
                                 ? nullptr
                                 : NetApiScene::networkInterface(this)->findReconstruction(param.id);
    if (!found) {
        refuse(QStringLiteral("updateReconStruction: failed, simu is running."));
        return false;
    }
    GReconstruction* item = GReconstruction::iToGReconstruction(found);
    GLink* borrowed = gpScene ? gpScene->findGLinkByLinkID(param.beBorrowedLinkId, true) : nullptr;
    GRoadWorkZone* zone = item ? item->mpGRoadWorkZone : nullptr;
    if (!item || !item->mpReconstruction || !borrowed || !zone || !zone->mpRoadWorkZone) {
        refuse(QStringLiteral("updateReconStruction: failed, LinkDest does not exist, RoadWorkZone does not exist, "
                              "or Reconstruction does not exist."));
        return false;
    }
    const int count = param.borrowedNum;
    if (count < 1 || count > borrowed->laneCount() || count > zone->mpRoadWorkZone->lanes.size()) {
        refuse(QString::asprintf("updateReconStruction: failed, The number of borrowed lanes is not sufficient, "
                                 "borrowedNum:%d",
                                 count));
        return false;
    }
    const double s = scale();
    if (param.passagewayLimitedSpeed / s <= 0.0) {
        refuse(QString::asprintf("updateReconStruction: failed, Passageway speed limit is less than or equal to 0, "
                                 "passagewayLimitedSpeed:%lf",
                                 param.passagewayLimitedSpeed));
        return false;
    }
    Reconstruction* record = item->mpReconstruction;
    const bool sameDesign = sameDesignValue(record->R, param.turnRadius, s)
                            && sameDesignValue(record->V, param.designSpeed, s)
                            && sameDesignValue(record->phih, param.frictionCoeff, 1.0)
                            && sameDesignValue(record->ih, param.superelevation, 1.0)
                            && sameDesignValue(record->Da, param.vehicleCenterOffset, s)
                            && sameDesignValue(record->Dn, param.laneWidth, s)
                            && sameDesignValue(record->Dc, param.medianWidth, s);
    if (sameDesign) {
        const double length = param.passagewayLength / s;
        if (length != record->passagewayLength) {
            ISection* road = zone->road();
            const double roadLength = road ? road->length() : 0.0;
            if (zone->length() + 2.0 * length >= roadLength) {
                refuse(QString::asprintf("updateReconStruction: failed, Passageway len is beyond link, "
                                         "passagewayLength:%lf",
                                         param.passagewayLength));
                return false;
            }
            if (length <= 0.0) {
                refuse(QString::asprintf("updateReconStruction: failed, Passageway len is less than 0, "
                                         "passagewayLength:%lf",
                                         param.passagewayLength));
                return false;
            }
            record->passagewayLength = length;
            record->length = length;
        }
    } else {
        const double length = reCalcPassagewayLength(param, UnitOfMeasure::Default);
        if (length < 10.0 / s) {
            refuse(QString::asprintf("updateReconStruction: failed, Passageway len is less than 10, len:%d",
                                     int(length)));
            return false;
        }
        record->Da = param.vehicleCenterOffset / s;
        record->Dc = param.medianWidth / s;
        record->Dn = param.laneWidth / s;
        record->R = param.turnRadius / s;
        record->V = param.designSpeed / s;
        record->ih = param.superelevation;
        record->phih = param.frictionCoeff;
        record->passagewayLength = length;
        record->length = length;
    }
    // The request's passageway speed holds over the design speed.
    record->borrowedNum = count;
    item->mBorrowedNum = count;
    record->passagewayLimitedSpeed = param.passagewayLimitedSpeed / s;
    if (item->mpGLimitedZone && item->mpGLimitedZone->mpLimitedZone)
        item->mpGLimitedZone->mpLimitedZone->limitSpeed = record->passagewayLimitedSpeed;
    item->revert(false);
    return item->borrowLanes(false);
}
