// Record copies under fresh ids: every reference of a copy is re-pointed
// through the copied-item map to the copy of the object it referred to.
#include "VELK_NET/edit/CopyTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/NetIndexLock.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <memory>

namespace CopyToolsRecords {

// An id from the network file's generator through the network interface;
// -1 on failure (an answer below 1 is one).
long interfaceId(const QString& table)
{
    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    if (!net)
        return -1;
    const long id = net->getIDByItemName(table);
    return id < 1 ? -1 : id;
}

// An id straight from storage; -1 on failure. An id below 1 is refused too:
// it would collide with "no object".
long storageId(const QString& table)
{
    long id = -1;
    if (!DBTools::getIDByTableName(gDB, table, id) || id < 1)
        return -1;
    return id;
}

// Enters records in the network's indexes under their write locks, unless
// an entry of that id is there already.
void enterLane(Net& net, Lane* lane)
{
    NetIndexLock locker(Net::mhLaneLock, NetIndexLock::Mode::Write);
    if (!net.mhLane.contains(lane->laneID))
        net.mhLane.insert(lane->laneID, lane);
}

void enterLink(Net& net, Link* link)
{
    NetIndexLock locker(Net::mhLinkLock, NetIndexLock::Mode::Write);
    if (!net.mhLink.contains(link->linkID))
        net.mhLink.insert(link->linkID, link);
}

void enterConnector(Net& net, Connector* connector)
{
    NetIndexLock locker(Net::mhConnectorLock, NetIndexLock::Mode::Write);
    if (!net.mhConnector.contains(connector->connID))
        net.mhConnector.insert(connector->connID, connector);
}

// Lane entries of a zone, each re-pointed to the new zone.
template <typename Entry>
QList<Entry*> zoneLanes(const QList<Entry*>& source, int newZoneId, int Entry::*zoneIdField)
{
    QList<Entry*> lanes;
    for (const Entry* entry : source) {
        if (!entry)
            continue;
        auto* copy = new Entry(*entry);
        copy->*zoneIdField = newZoneId;
        lanes.append(copy);
    }
    return lanes;
}

} // namespace CopyToolsRecords

long CopyTools::copiedId(long oldId, int itemType) const
{
    for (const ItemCopied& entry : mlItemCopied) {
        if (entry.itemType == itemType && entry.oldId == oldId)
            return entry.newId;
    }
    return -1;
}

Link* CopyTools::copyLink(Link* source, Net& net)
{
    if (!source)
        return nullptr;
    const long linkId = CopyToolsRecords::interfaceId(QStringLiteral("Link"));
    if (linkId < 1)
        return nullptr;
    if (source->mlVertex.size() < 2)
        return nullptr;

    std::unique_ptr<Link> link(new Link);
    static_cast<_Link&>(*link) = static_cast<const _Link&>(*source);
    link->linkID = linkId;
    link->linkName = QString::number(linkId);

    for (const Vertex* vertex : qAsConst(source->mlVertex)) {
        if (!vertex)
            continue;
        const long vertexId = CopyToolsRecords::interfaceId(QStringLiteral("Vertex"));
        if (vertexId < 1)
            continue;
        auto* copy = new Vertex(vertexId, vertex->x, vertex->y);
        copy->z = vertex->z;
        link->mlVertex.append(copy);
    }
    // Nodes need a vertex at each end; a link left with fewer than two
    // vertices has no shape.
    if (link->mlVertex.size() < 2)
        return nullptr;
    const long startNodeId = CopyToolsRecords::interfaceId(QStringLiteral("Node"));
    const long endNodeId = CopyToolsRecords::interfaceId(QStringLiteral("Node"));
    if (startNodeId < 1 || endNodeId < 1)
        return nullptr;
    // A new link comes with its two node records; they take the copy's ids.
    if (!link->mpStartNode)
        link->mpStartNode = new Node;
    if (!link->mpEndNode)
        link->mpEndNode = new Node;
    link->mpStartNode->nodeID = startNodeId;
    link->mpStartNode->nodeName = source->mpStartNode ? source->mpStartNode->nodeName : QString();
    link->mpStartNode->mpVertex = link->mlVertex.first();
    link->mpEndNode->nodeID = endNodeId;
    link->mpEndNode->nodeName = source->mpEndNode ? source->mpEndNode->nodeName : QString();
    link->mpEndNode->mpVertex = link->mlVertex.last();

    int serial = 1;
    double widthSum = 0.0;
    QList<ItemCopied> laneEntries;
    for (const Lane* sourceLane : qAsConst(source->mlLane)) {
        if (!sourceLane)
            continue;
        const long laneId = CopyToolsRecords::interfaceId(QStringLiteral("Lane"));
        if (laneId < 1)
            continue;
        auto* lane = new Lane;
        static_cast<_Lane&>(*lane) = static_cast<const _Lane&>(*sourceLane);
        lane->mlLimitVehicle = sourceLane->mlLimitVehicle;
        lane->mlLimitSpeed = sourceLane->mlLimitSpeed;
        // Only whole-lane restrictions make sense on a copy placed elsewhere.
        for (const _LaneLimitChange& restriction : sourceLane->mlLimitChange) {
            if (restriction.fullLane)
                lane->mlLimitChange.append(restriction);
        }
        lane->laneID = laneId;
        lane->linkID = linkId;
        lane->serialNumber = serial++;
        link->mlLane.append(lane);
        widthSum += lane->width;
        laneEntries.append(ItemCopied(sourceLane->laneID, laneId, GLane::kType));
    }
    link->laneNumber = link->mlLane.size();
    // Without any lane the mean is undefined: the source's lane width stays.
    if (!link->mlLane.isEmpty())
        link->laneWidth = widthSum / link->mlLane.size();
    link->calcuLength();

    for (Lane* lane : qAsConst(link->mlLane))
        CopyToolsRecords::enterLane(net, lane);
    Link* made = link.release();
    CopyToolsRecords::enterLink(net, made);
    mlItemCopied += laneEntries;
    mlItemCopied.append(ItemCopied(source->linkID, linkId, GLink::kType));
    return made;
}

Connector* CopyTools::copyConnector(Connector* source, Net& net)
{
    if (!source)
        return nullptr;
    const long connectorId = CopyToolsRecords::interfaceId(QStringLiteral("Connector"));
    if (connectorId < 1 || mlItemCopied.isEmpty())
        return nullptr;
    const long fromId = source->mpFromLink ? source->mpFromLink->linkID : -1;
    const long toId = source->mpToLink ? source->mpToLink->linkID : -1;
    Link* fromLink = nullptr;
    Link* toLink = nullptr;
    bool fromFound = false;
    bool toFound = false;
    for (const ItemCopied& entry : qAsConst(mlItemCopied)) {
        if (entry.itemType != GLink::kType)
            continue;
        // The from-link test comes first: a connector from a link back to
        // the same link is never copied.
        if (entry.oldId == fromId) {
            fromLink = net.getLinkById(entry.newId);
            fromFound = true;
        } else if (entry.oldId == toId) {
            toLink = net.getLinkById(entry.newId);
            toFound = true;
        }
        if (fromFound && toFound)
            break;
    }
    if (!fromLink || !toLink)
        return nullptr;

    std::unique_ptr<Connector> connector(new Connector(connectorId, fromLink, toLink));
    static_cast<_Connector&>(*connector) = static_cast<const _Connector&>(*source);
    connector->mlLimitVehicle = source->mlLimitVehicle;
    connector->connID = connectorId;
    connector->connName = QStringLiteral("%1-%2").arg(fromLink->linkID).arg(toLink->linkID);
    connector->mpFromLink = fromLink;
    connector->mpToLink = toLink;

    for (const LaneConnector* sourceLc : qAsConst(source->mlLaneConnector)) {
        if (!sourceLc || !sourceLc->mpFromLane || !sourceLc->mpToLane)
            continue;
        const long fromLaneId = copiedId(sourceLc->mpFromLane->laneID, GLane::kType);
        const long toLaneId = copiedId(sourceLc->mpToLane->laneID, GLane::kType);
        Lane* fromLane = fromLaneId > 0 ? net.getLaneById(fromLaneId) : nullptr;
        Lane* toLane = toLaneId > 0 ? net.getLaneById(toLaneId) : nullptr;
        if (!fromLane || !toLane)
            continue;
        auto* laneConnector = new LaneConnector(connector.get(), fromLane, toLane);
        *laneConnector = *sourceLc;
        laneConnector->laneConnId = LaneConnector::nextId();
        laneConnector->mpConnector = connector.get();
        laneConnector->mpFromLane = fromLane;
        laneConnector->mpToLane = toLane;
        connector->mlLaneConnector.append(laneConnector);
    }
    if (connector->mlLaneConnector.isEmpty())
        return nullptr;
    Connector* made = connector.release();
    CopyToolsRecords::enterConnector(net, made);
    mlItemCopied.append(ItemCopied(source->connID, connectorId, GConnector::kType));
    return made;
}

namespace CopyToolsRecords {

// The copy of the road a zone or detector lies on: on a link the new link's
// id, on a connector the new connector item (with its record). False when the
// road was not copied.
bool copiedRoad(CopyTools& tools, Net& net, bool onLink, long roadId, long& newRoadId, GConnector** connector,
                long (CopyTools::*lookup)(long, int) const)
{
    if (onLink) {
        if (!net.getLinkById(roadId))
            return false;
        const long newId = (tools.*lookup)(roadId, GLink::kType);
        if (newId < 1 || !net.getLinkById(newId))
            return false;
        newRoadId = newId;
        return true;
    }
    if (!gpScene || !gpScene->findGConnectorByConnID(roadId))
        return false;
    const long newId = (tools.*lookup)(roadId, GConnector::kType);
    GConnector* item = newId > 0 ? gpScene->findGConnectorByConnID(newId) : nullptr;
    if (!item)
        return false;
    newRoadId = newId;
    if (connector)
        *connector = item;
    return true;
}

// Lane numbers of a detector on a connector lie within the connector's links.
bool lanesWithinConnector(GConnector* connector, int laneNumber, int toLaneNumber)
{
    if (!connector || !connector->mpConnector)
        return false;
    const Link* from = connector->mpConnector->mpFromLink;
    const Link* to = connector->mpConnector->mpToLink;
    return from && to && laneNumber >= 1 && laneNumber <= from->mlLane.size() && toLaneNumber >= 1
        && toLaneNumber <= to->mlLane.size();
}

} // namespace CopyToolsRecords

AccidentZone* CopyTools::copyAccidentZone(AccidentZone* source, Net& net)
{
    if (!source)
        return nullptr;
    const long id = CopyToolsRecords::interfaceId(QStringLiteral("AccidentZone"));
    if (id < 1)
        return nullptr;
    long roadId = 0;
    if (!CopyToolsRecords::copiedRoad(*this, net, source->isOnLink(), source->roadId, roadId, nullptr,
                                      &CopyTools::copiedId))
        return nullptr;
    // The record copy owns copies of the intervals and lanes of its own.
    auto* zone = new AccidentZone(*source);
    zone->accidentZoneId = int(id);
    zone->name = QString::number(id);
    zone->roadId = int(roadId);
    QList<AccidentZoneWithLane*> lanes =
        CopyToolsRecords::zoneLanes(source->lanes, int(id), &AccidentZoneWithLane::accidentZoneId);
    qDeleteAll(zone->lanes);
    zone->lanes = lanes;
    return zone;
}

RoadWorkZone* CopyTools::copyRoadWorkZone(RoadWorkZone* source, Net& net)
{
    if (!source)
        return nullptr;
    const long id = CopyToolsRecords::interfaceId(QStringLiteral("RoadWorkZone"));
    if (id < 1)
        return nullptr;
    long roadId = 0;
    if (!CopyToolsRecords::copiedRoad(*this, net, source->isOnLink(), source->roadID, roadId, nullptr,
                                      &CopyTools::copiedId))
        return nullptr;
    auto* zone = new RoadWorkZone(*source);
    zone->roadWorkZoneId = int(id);
    zone->name = QString::number(id);
    zone->roadID = int(roadId);
    QList<RoadWorkZoneWithLane*> lanes =
        CopyToolsRecords::zoneLanes(source->lanes, int(id), &RoadWorkZoneWithLane::roadWorkZoneId);
    qDeleteAll(zone->lanes);
    zone->lanes = lanes;
    return zone;
}

namespace CopyToolsRecords {

// A detector copied onto the copy of its road under a storage id.
template <typename Record>
Record* copyDetector(CopyTools& tools, Net& net, Record* source, const QString& table, int Record::*idField,
                     long (CopyTools::*lookup)(long, int) const)
{
    if (!source)
        return nullptr;
    const long id = storageId(table);
    if (id < 1)
        return nullptr;
    long roadId = 0;
    GConnector* connector = nullptr;
    if (!copiedRoad(tools, net, source->isOnLink(), source->roadID, roadId, &connector, lookup))
        return nullptr;
    if (!source->isOnLink() && !lanesWithinConnector(connector, source->laneNumber, source->toLaneNumber))
        return nullptr;
    auto* copy = new Record(*source);
    copy->*idField = int(id);
    copy->name = QString::number(id);
    copy->roadID = int(roadId);
    return copy;
}

} // namespace CopyToolsRecords

VehicleDrivInfoCollector* CopyTools::copyVehicleDrivInfoCollector(VehicleDrivInfoCollector* source, Net& net)
{
    return CopyToolsRecords::copyDetector(*this, net, source, QStringLiteral("VehicleDrivInfoCollecter"),
                                          &VehicleDrivInfoCollector::collecterID, &CopyTools::copiedId);
}

VehicleQueueCounter* CopyTools::copyVehicleQueueCounter(VehicleQueueCounter* source, Net& net)
{
    return CopyToolsRecords::copyDetector(*this, net, source, QStringLiteral("VehicleQueueCounter"),
                                          &VehicleQueueCounter::queueCounterID, &CopyTools::copiedId);
}

BusStation* CopyTools::copyBusStation(BusStation* source, Net& net)
{
    if (!source)
        return nullptr;
    const long id = CopyToolsRecords::interfaceId(QStringLiteral("BusStation"));
    if (id < 1 || !source->link)
        return nullptr;
    const long linkId = copiedId(source->link->linkID, GLink::kType);
    Link* link = linkId > 0 ? net.getLinkById(linkId) : nullptr;
    if (!link)
        return nullptr;
    auto* station = new BusStation(*source);
    station->busStationID = int(id);
    station->name = QString::number(id);
    station->link = link;
    return station;
}

DecisionPoint* CopyTools::copyDecisionPoint(DecisionPoint* source, Net& net)
{
    if (!source || !source->link)
        return nullptr;
    const long linkId = copiedId(source->link->linkID, GLink::kType);
    Link* link = linkId > 0 ? net.getLinkById(linkId) : nullptr;
    if (!link)
        return nullptr;
    const long id = CopyToolsRecords::interfaceId(QStringLiteral("DecisionPoint"));
    if (id < 1)
        return nullptr;
    // The record copy owns copies of the flow intervals and lane-pair tables;
    // its routings are copies of its own, belonging to it.
    auto* point = new DecisionPoint(*source);
    point->deciPointID = int(id);
    point->link = link;
    point->routings.clear();
    for (const Routing* routing : qAsConst(source->routings)) {
        if (!routing)
            continue;
        auto* copy = new Routing(*routing);
        copy->decisionPoint = point;
        point->routings.append(copy);
    }
    return point;
}

DeparturePoint* CopyTools::copyDeparturePoint(DeparturePoint* source, Net& net)
{
    if (!source || !source->link)
        return nullptr;
    const long id = CopyToolsRecords::interfaceId(QStringLiteral("DeparturePoint"));
    if (id < 1)
        return nullptr;
    const long linkId = copiedId(source->link->linkID, GLink::kType);
    Link* link = linkId > 0 ? net.getLinkById(linkId) : nullptr;
    if (!link)
        return nullptr;
    std::unique_ptr<DeparturePoint> point(new DeparturePoint(*source));
    point->departurePointID = int(id);
    point->name = QStringLiteral("ID%1").arg(id);
    point->link = link;
    for (DepartureInterval& interval : point->intervals) {
        const long intervalId = CopyToolsRecords::interfaceId(QStringLiteral("DepartureInterval"));
        // An interval without an id of its own would collide on saving.
        if (intervalId < 1)
            return nullptr;
        interval.departureIntervalD = int(intervalId);
    }
    return point.release();
}

GuideArrow* CopyTools::copyGuideArrow(GuideArrow* source, Net& net)
{
    if (!source || !net.getLaneById(source->laneID) || mlItemCopied.isEmpty() || !gpScene)
        return nullptr;
    const long laneId = copiedId(source->laneID, GLane::kType);
    GLane* laneItem = laneId > 0 ? gpScene->findGLaneByLaneID(laneId) : nullptr;
    if (!laneItem || !laneItem->mpLane)
        return nullptr;
    const long id = CopyToolsRecords::storageId(QStringLiteral("GuideArrow"));
    if (id < 1)
        return nullptr;
    auto* arrow = new GuideArrow;
    arrow->guideArrowID = id;
    arrow->laneID = laneItem->mpLane->laneID;
    arrow->arrowType = source->arrowType;
    arrow->length = source->length;
    arrow->distToTerminal = source->distToTerminal;
    laneItem->mpLane->mlGuideArrow.append(arrow);
    return arrow;
}

ReduceSpeedArea* CopyTools::copyReduceSpeedArea(ReduceSpeedArea* source, Net& net)
{
    if (!source)
        return nullptr;
    const long id = CopyToolsRecords::storageId(QStringLiteral("ReduceSpeedArea"));
    if (id < 1)
        return nullptr;
    long roadId = 0;
    int laneNumber = source->laneNumber;
    int toLaneNumber = source->toLaneNumber;
    if (source->isOnLink()) {
        Link* sourceLink = net.getLinkById(source->roadID);
        // A lane number outside the link names a lane that was not copied.
        if (!sourceLink || source->laneNumber < 1 || source->laneNumber > sourceLink->mlLane.size())
            return nullptr;
        const Lane* sourceLane = sourceLink->mlLane.at(source->laneNumber - 1);
        const long laneId = sourceLane ? copiedId(sourceLane->laneID, GLane::kType) : -1;
        GLane* laneItem = laneId > 0 && gpScene ? gpScene->findGLaneByLaneID(laneId) : nullptr;
        if (!laneItem || !laneItem->mpLane || !laneItem->mpGLink || !laneItem->mpGLink->mpLink)
            return nullptr;
        roadId = laneItem->mpGLink->mpLink->linkID;
        laneNumber = laneItem->mpLane->serialNumber;
        toLaneNumber = 0;
    } else if (!CopyToolsRecords::copiedRoad(*this, net, false, source->roadID, roadId, nullptr,
                                             &CopyTools::copiedId)) {
        return nullptr;
    }

    auto* area = new ReduceSpeedArea;
    area->reduceSpeedAreaID = int(id);
    area->name = QString::number(id);
    area->roadID = int(roadId);
    area->laneNumber = laneNumber;
    area->toLaneNumber = toLaneNumber;
    area->location = source->location;
    area->areaLength = source->areaLength;

    QList<long> intervalIds;
    for (int i = 0; i < source->intervals.size(); ++i) {
        const long intervalId = CopyToolsRecords::interfaceId(QStringLiteral("ReduceSpeedInterval"));
        if (intervalId >= 1)
            intervalIds.append(intervalId);
    }
    if (intervalIds.size() != source->intervals.size())
        return area;
    // Each vehicle-type row of the copy is a row of its own, keyed by an id
    // of its own; without one for every row the copy takes no intervals.
    QList<QList<long>> typeIds;
    for (const ReduceSpeedInterval* sourceInterval : qAsConst(source->intervals)) {
        QList<long> ids;
        for (const ReduceSpeedVehiType* sourceType : sourceInterval ? sourceInterval->vehiTypes
                                                                    : QList<ReduceSpeedVehiType*>()) {
            if (!sourceType)
                continue;
            const long typeId = CopyToolsRecords::storageId(QStringLiteral("ReduceSpeedVehiType"));
            if (typeId < 1)
                return area;
            ids.append(typeId);
        }
        typeIds.append(ids);
    }
    for (int i = 0; i < source->intervals.size(); ++i) {
        const ReduceSpeedInterval* sourceInterval = source->intervals.at(i);
        auto* interval = new ReduceSpeedInterval;
        interval->intervalID = int(intervalIds.at(i));
        interval->reduceSpeedAreaID = int(id);
        if (sourceInterval) {
            interval->startTime = sourceInterval->startTime;
            interval->endTime = sourceInterval->endTime;
            int next = 0;
            for (const ReduceSpeedVehiType* sourceType : sourceInterval->vehiTypes) {
                if (!sourceType)
                    continue;
                auto* type = new ReduceSpeedVehiType;
                type->reduceSpeedVehiTypeId = int(typeIds.at(i).at(next++));
                type->reduceSpeedAreaID = int(id);
                type->reduceSpeedIntervalId = interval->intervalID;
                type->vehicleTypeCode = sourceType->vehicleTypeCode;
                type->avgSpeed = sourceType->avgSpeed;
                type->speedSD = sourceType->speedSD;
                interval->vehiTypes.append(type);
            }
        }
        area->intervals.append(interval);
    }
    return area;
}

// ---- kept for the interface: these copy nothing ----

BusLine* CopyTools::copyBusLine(BusLine*)
{
    return nullptr;
}

Routing* CopyTools::copyRouting(Routing*, Net&)
{
    return nullptr;
}

SignalLamp* CopyTools::copySignalLamp(SignalLamp*)
{
    return nullptr;
}

VehicleDetector* CopyTools::copyVehicleDetector(VehicleDetector*, Net&)
{
    return nullptr;
}

VehicleTravelDetector* CopyTools::copyVehicleTravelDetector(VehicleTravelDetector*, Net&)
{
    return nullptr;
}

bool CopyTools::copyDriveFollowedModelParam(DriveFollowedModelParam&, DriveFollowedModelParam&,
                                            DriveFollowedModelParam&, DriveFollowedModelParam&)
{
    return false;
}

bool CopyTools::copyLinkType(QList<LinkType>&, QList<LinkType>&)
{
    return false;
}

bool CopyTools::copySimuConfiguration(SimulateConfiguration&, SimulateConfiguration&)
{
    return false;
}

bool CopyTools::copyVehicleConstitutent(QHash<long, VehicleComposition>&, QHash<long, VehicleComposition>&)
{
    return false;
}

bool CopyTools::copyVehicleType(QHash<long, VehicleType>&, QHash<long, VehicleType>&)
{
    return false;
}

void CopyTools::copyNet(Net*, Net*)
{
}

bool sceneIsForGraphics()
{
    return false;
}
