// Duplicating a scene into another under unchanged ids: every copied record
// refers to the target's own objects, looked up by id.
#include "VELK_NET/edit/CopyTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QSet>
#include <QtGui/QPixmap>

#include <memory>

namespace CopyToolsScene {

void enter(GraphicsScene* target, QGraphicsItem* item)
{
    target->addItemToList(item);
    target->addItem(item);
}

// On a link: the link and a lane number within it. On a connector: the
// connector, lane numbers within its from-link's and to-link's lanes.
template <typename Record>
bool detectorPlaceExists(const Record* record, Net* net)
{
    if (!record || !net)
        return false;
    if (record->isOnLink()) {
        Link* link = net->getLinkById(record->roadID);
        return link && record->laneNumber >= 1 && record->laneNumber <= link->mlLane.size();
    }
    Connector* connector = net->getConnectorById(record->roadID);
    const Link* from = connector ? connector->mpFromLink : nullptr;
    const Link* to = connector ? connector->mpToLink : nullptr;
    return from && to && record->laneNumber >= 1 && record->laneNumber <= from->mlLane.size()
        && record->toLaneNumber >= 1 && record->toLaneNumber <= to->mlLane.size();
}

} // namespace CopyToolsScene

Link* CopyTools::copyLink(Link* link, GraphicsScene* target)
{
    return link && target ? Net::copyLinkTo(link, target->netSelf()) : nullptr;
}

Connector* CopyTools::copyConnector(Connector* connector, GraphicsScene* target)
{
    return connector && target ? Net::copyConnectorTo(connector, target->netSelf()) : nullptr;
}

AccidentZone* CopyTools::copyAccidentZone(AccidentZone* zone, GraphicsScene* target)
{
    if (!zone || !target || !target->netSelf()->getLinkById(zone->roadId))
        return nullptr;
    // The record copy owns copies of its intervals and lane entries.
    return new AccidentZone(*zone);
}

RoadWorkZone* CopyTools::copyRoadWorkZone(RoadWorkZone* zone, GraphicsScene* target)
{
    if (!zone || !target || !target->netSelf()->getLinkById(zone->roadID))
        return nullptr;
    return new RoadWorkZone(*zone);
}

BusStation* CopyTools::copyBusStation(BusStation* station, GraphicsScene* target)
{
    if (!station || !target || !station->link)
        return nullptr;
    Link* link = target->netSelf()->getLinkById(station->link->linkID);
    if (!link)
        return nullptr;
    auto* copy = new BusStation(*station);
    copy->link = link;
    return copy;
}

BusLine* CopyTools::copyBusLine(BusLine* line, GraphicsScene* target)
{
    if (!line)
        return new BusLine;
    // The record copy owns copies of its station lines and their arrivals.
    auto* copy = new BusLine(*line);
    copy->links.clear();
    copy->roadIds.clear();
    for (const Link* link : qAsConst(line->links)) {
        Link* found = link && target ? target->netSelf()->getLinkById(link->linkID) : nullptr;
        if (!found)
            continue;
        copy->links.append(found);
        copy->roadIds.append(int(found->linkID));
    }
    return copy;
}

DecisionPoint* CopyTools::copyDecisionPoint(DecisionPoint* point, GraphicsScene* target)
{
    if (!point || !target || !point->link)
        return nullptr;
    Link* link = target->netSelf()->getLinkById(point->link->linkID);
    if (!link)
        return nullptr;
    // Copies of the flow intervals (with their ratios) come with the record.
    auto* copy = new DecisionPoint(*point);
    copy->link = link;
    copy->routings.clear();
    for (const Routing* routing : qAsConst(point->routings)) {
        if (!routing)
            continue;
        auto* route = new Routing(*routing);
        route->decisionPoint = copy;
        bool complete = true;
        for (QList<qint64>& sequence : route->linkSequences) {
            QList<qint64> mapped;
            for (qint64 id : qAsConst(sequence)) {
                if (target->netSelf()->getLinkById(long(id)))
                    mapped.append(id);
            }
            sequence = mapped;
            if (sequence.isEmpty())
                complete = false;
        }
        if (!complete) {
            delete route;
            continue;
        }
        copy->routings.append(route);
    }
    return copy;
}

DeparturePoint* CopyTools::copyDeparturePoint(DeparturePoint* point, GraphicsScene* target)
{
    if (!point || !target || !point->link)
        return nullptr;
    Link* link = target->netSelf()->getLinkById(point->link->linkID);
    if (!link)
        return nullptr;
    auto* copy = new DeparturePoint(*point);
    copy->link = link;
    return copy;
}

GuideArrow* CopyTools::copyGuideArrow(GuideArrow* arrow, GraphicsScene* target)
{
    if (!arrow || !target)
        return nullptr;
    GLane* lane = target->findGLaneByLaneID(arrow->laneID);
    if (!lane || !lane->mpLane)
        return nullptr;
    auto* copy = new GuideArrow;
    copy->guideArrowID = arrow->guideArrowID;
    copy->laneID = lane->mpLane->laneID;
    copy->arrowType = arrow->arrowType;
    copy->length = arrow->length;
    copy->distToTerminal = arrow->distToTerminal;
    lane->mpLane->mlGuideArrow.append(copy);
    return copy;
}

ReduceSpeedArea* CopyTools::copyReduceSpeedArea(ReduceSpeedArea* area, GraphicsScene*)
{
    // The record copy owns copies of the intervals and their vehicle-type rows;
    // the source keeps its own.
    return area ? new ReduceSpeedArea(*area) : new ReduceSpeedArea;
}

SignalLamp* CopyTools::copySignalLamp(SignalLamp* lamp, GraphicsScene* target)
{
    if (!lamp || !target || !target->findGLaneByLaneID(lamp->laneID) || !target->findGSignalLampById(lamp->signalLampID))
        return nullptr;
    auto* copy = new SignalLamp;
    copy->signalLampID = lamp->signalLampID;
    copy->name = lamp->name;
    copy->laneID = lamp->laneID;
    copy->toLaneID = lamp->toLaneID;
    copy->x = lamp->x;
    copy->y = lamp->y;
    copy->z = lamp->z;
    return copy;
}

VehicleDrivInfoCollector* CopyTools::copyVehicleDrivInfoCollector(VehicleDrivInfoCollector* collector,
                                                                  GraphicsScene* target)
{
    if (!collector || !target || !CopyToolsScene::detectorPlaceExists(collector, target->netSelf()))
        return nullptr;
    return new VehicleDrivInfoCollector(*collector);
}

VehicleQueueCounter* CopyTools::copyVehicleQueueCounter(VehicleQueueCounter* counter, GraphicsScene* target)
{
    if (!counter || !target || !CopyToolsScene::detectorPlaceExists(counter, target->netSelf()))
        return nullptr;
    return new VehicleQueueCounter(*counter);
}

VehicleTravelDetector* CopyTools::copyVehicleTravelDetector(VehicleTravelDetector* detector, GraphicsScene*)
{
    return detector ? new VehicleTravelDetector(*detector) : new VehicleTravelDetector;
}

void CopyTools::copyScene(GraphicsScene* source, GraphicsScene* target)
{
    if (!source || !target || source == target)
        return;
    // The item constructors look their roads up in the live scene: while
    // copying that is the target.
    GraphicsScene* const liveScene = gpScene;
    gpScene = target;
    Net* net = target->netSelf();
    net->copyBaseInfo(*source->netSelf(), false);

    if (GBackgroundMap* map = target->backgroundMap()) {
        QPixmap picture;
        if (Configuration* config = source->netSelf()->config())
            picture.loadFromData(config->backgroundMap);
        QWriteLocker locker(&map->imageLock());
        map->setPixmap(picture);
    }
    target->setSceneRect(source->sceneRect());

    for (GLink* sourceLink : source->mlGLink.toList()) {
        Link* link = sourceLink && sourceLink->mpLink ? copyLink(sourceLink->mpLink, target) : nullptr;
        if (link)
            CopyToolsScene::enter(target, new GLink(link, true));
    }
    for (GGuideArrow* sourceArrow : QList<GGuideArrow*>(source->mlGGuideArrow)) {
        GuideArrow* arrow = sourceArrow ? copyGuideArrow(sourceArrow->mpGuideArrow, target) : nullptr;
        if (!arrow)
            continue;
        GLane* lane = target->findGLaneByLaneID(arrow->laneID);
        auto* item = new GGuideArrow(arrow, lane);
        item->setFlag(QGraphicsItem::ItemIsMovable, true);
        CopyToolsScene::enter(target, item);
    }
    for (GConnector* sourceConnector : source->mlGConnector.toList()) {
        Connector* connector =
            sourceConnector && sourceConnector->mpConnector ? copyConnector(sourceConnector->mpConnector, target) : nullptr;
        if (!connector)
            continue;
        GLink* from = target->findGLinkByLinkID(connector->mpFromLink->linkID, true);
        GLink* to = target->findGLinkByLinkID(connector->mpToLink->linkID, true);
        if (!from || !to)
            continue;
        auto* item = new GConnector(connector, from, to);
        item->buildGLaneConnectors();
        if (!from->mlToGConnector.contains(item))
            from->mlToGConnector.append(item);
        if (!to->mlFromGConnector.contains(item))
            to->mlFromGConnector.append(item);
        item->adjust();
        CopyToolsScene::enter(target, item);
    }
    for (GConnectorArea* sourceArea : QList<GConnectorArea*>(source->mlGConnectorArea)) {
        if (!sourceArea)
            continue;
        auto* area = new GConnectorArea(nullptr);
        for (GConnector* connector : qAsConst(sourceArea->mlGConnector)) {
            GConnector* copy = connector && connector->mpConnector
                ? target->findGConnectorByConnID(connector->mpConnector->connID)
                : nullptr;
            if (!copy)
                continue;
            area->mlGConnector.append(copy);
            for (GLaneConnector* laneConnector : qAsConst(copy->mlGLaneConnector))
                laneConnector->setParentItem(area);
        }
        area->setPolygon(sourceArea->polygon());
        CopyToolsScene::enter(target, area);
        area->adjust();
    }
    for (GDecisionPoint* sourcePoint : source->mlGDecisionPoint.toList()) {
        DecisionPoint* point =
            sourcePoint && sourcePoint->mpDecisionPoint ? copyDecisionPoint(sourcePoint->mpDecisionPoint, target) : nullptr;
        if (!point)
            continue;
        auto* item = new GDecisionPoint(point, true);
        for (GRouting* routing : QList<GRouting*>(item->mlGRouting)) {
            GRouting* sourceRouting = nullptr;
            for (GRouting* candidate : qAsConst(sourcePoint->mlGRouting)) {
                if (candidate && candidate->mId == routing->mId)
                    sourceRouting = candidate;
            }
            if (!sourceRouting)
                continue;
            QMultiHash<long, LCStruct*> pairs;
            {
                QReadLocker locker(&sourceRouting->mLCStructLock);
                for (auto it = sourceRouting->mhLCStruct.cbegin(); it != sourceRouting->mhLCStruct.cend(); ++it) {
                    if (it.value())
                        pairs.insert(it.key(), new LCStruct(it.value()->laneID1, it.value()->laneID2));
                }
            }
            QWriteLocker locker(&routing->mLCStructLock);
            qDeleteAll(routing->mhLCStruct);
            routing->mhLCStruct = pairs;
            routing->markChanged();
        }
        if (item->mpGLink)
            item->mpGLink->mpGDecisionPoint = item;
        CopyToolsScene::enter(target, item);
    }
    for (GDeparturePoint* sourcePoint : QList<GDeparturePoint*>(source->mlGDeparturePoint)) {
        DeparturePoint* point = sourcePoint && sourcePoint->mpDeparturePoint
            ? copyDeparturePoint(sourcePoint->mpDeparturePoint, target)
            : nullptr;
        if (!point)
            continue;
        GLink* link = target->findGLinkByLinkID(point->link->linkID, true);
        if (!link) {
            delete point;
            continue;
        }
        CopyToolsScene::enter(target, new GDeparturePoint(link, point));
    }
    // A lamp is duplicated only where the target holds its phase and its lamp
    // already (copySignalLamp); into an empty scene none is.
    for (GSignalLamp* sourceLamp : QList<GSignalLamp*>(source->mlGSignalLamp)) {
        SignalLamp* record = sourceLamp ? sourceLamp->mpSignalLamp : nullptr;
        SignalPhase* phase = record && record->phase ? target->findSignalPhaseById(record->phase->mId) : nullptr;
        if (!phase)
            continue;
        SignalLamp* lamp = copySignalLamp(record, target);
        if (!lamp)
            continue;
        lamp->phase = phase;
        ILaneObject* laneObject = nullptr;
        if (lamp->toLaneID > 0)
            laneObject = target->findGLaneConnectorByID(lamp->laneID, lamp->toLaneID);
        else
            laneObject = target->findGLaneByLaneID(lamp->laneID);
        if (!laneObject) {
            delete lamp;
            continue;
        }
        CopyToolsScene::enter(target, new GSignalLamp(laneObject, lamp, nullptr));
    }
    for (GVehicleDrivInfoCollector* sourceCollector :
         QList<GVehicleDrivInfoCollector*>(source->mlGVehicleDrivInfoCollector)) {
        VehicleDrivInfoCollector* collector = sourceCollector
            ? copyVehicleDrivInfoCollector(sourceCollector->mpVehicleDrivInfoCollector, target)
            : nullptr;
        if (collector)
            CopyToolsScene::enter(target, new GVehicleDrivInfoCollector(collector));
    }
    for (GVehicleQueueCounter* sourceCounter : QList<GVehicleQueueCounter*>(source->mlGVehicleQueueCounter)) {
        VehicleQueueCounter* counter =
            sourceCounter ? copyVehicleQueueCounter(sourceCounter->mpVehicleQueueCounter, target) : nullptr;
        if (counter)
            CopyToolsScene::enter(target, new GVehicleQueueCounter(counter, nullptr));
    }
    QSet<VehicleTravelDetector*> travelDone;
    for (GVehicleTravelDetector* sourceDetector : QList<GVehicleTravelDetector*>(source->mlGVehicleTravelDetector)) {
        VehicleTravelDetector* record = sourceDetector ? sourceDetector->mpVehicleTravelDetector : nullptr;
        if (!record || travelDone.contains(record))
            continue;
        travelDone.insert(record);
        VehicleTravelDetector* copy = copyVehicleTravelDetector(record, target);
        auto* start = new GVehicleTravelDetector(copy, true, nullptr);
        auto* end = new GVehicleTravelDetector(copy, false, nullptr);
        start->mpPartner = end;
        end->mpPartner = start;
        if (start->mpRoadItem && end->mpRoadItem) {
            for (GVehicleTravelDetector* item : {start, end}) {
                CopyToolsScene::enter(target, item);
                item->adjust();
            }
        } else {
            // The items share the record and never delete it.
            delete start;
            delete end;
            delete copy;
        }
    }
    // Vehicle detectors are not duplicated.
    for (GReduceSpeedArea* sourceArea : QList<GReduceSpeedArea*>(source->mlGReduceSpeedArea)) {
        if (!sourceArea || !sourceArea->mpReduceSpeedArea)
            continue;
        // The item's constructor throws on a lane that its road lacks.
        if (!CopyToolsScene::detectorPlaceExists(sourceArea->mpReduceSpeedArea, net))
            continue;
        ReduceSpeedArea* area = copyReduceSpeedArea(sourceArea->mpReduceSpeedArea, target);
        auto* item = new GReduceSpeedArea(area, target);
        if (item->mpLaneObject && item->mpStartVertex && item->mpEndVertex) {
            CopyToolsScene::enter(target, item);
        } else {
            // Never shown in a scene: it can go at once, then its record.
            delete item;
            delete area;
        }
    }
    for (GBusStation* sourceStation : QList<GBusStation*>(source->mlGBusStation)) {
        BusStation* station = sourceStation ? copyBusStation(sourceStation->mpBusStation, target) : nullptr;
        if (station)
            CopyToolsScene::enter(target, new GBusStation(station));
    }
    for (GBusLine* sourceLine : QList<GBusLine*>(source->mlGBusLine)) {
        if (!sourceLine)
            continue;
        auto* line = new GBusLine(copyBusLine(sourceLine->mpBusLine, target), nullptr);
        line->mlGLink.clear();
        for (GLink* link : qAsConst(sourceLine->mlGLink)) {
            if (GLink* found = link ? target->findGLinkByLinkID(link->id(), true) : nullptr)
                line->mlGLink.append(found);
        }
        for (GBusStation* station : qAsConst(sourceLine->mlGBusStation)) {
            GBusStation* found = station && station->mpBusStation
                ? target->findGBusStationByID(station->mpBusStation->busStationID)
                : nullptr;
            if (found)
                line->mlGBusStation.append(found);
        }
        line->buildPath(target);
        CopyToolsScene::enter(target, line);
    }
    const QList<CustomerGraphicsObject*> customerItems = source->mlCustomerItem;
    for (CustomerGraphicsObject* sourceItem : customerItems) {
        if (!sourceItem || sourceItem->type() != GRoadWorkZone::kType)
            continue;
        auto* sourceZone = static_cast<GRoadWorkZone*>(sourceItem);
        RoadWorkZone* zone = copyRoadWorkZone(sourceZone->mpRoadWorkZone, target);
        if (!zone)
            continue;
        auto* item = new GRoadWorkZone(zone, true, nullptr);
        if (item->road() && !zone->lanes.isEmpty() && !item->polygon().isEmpty())
            target->addCustomerItem(item);
        else
            delete item;
    }
    for (CustomerGraphicsObject* sourceItem : customerItems) {
        if (!sourceItem || sourceItem->type() != GAccidentZone::kType)
            continue;
        auto* sourceZone = static_cast<GAccidentZone*>(sourceItem);
        AccidentZone* zone = copyAccidentZone(sourceZone->mpAccidentZone, target);
        if (!zone)
            continue;
        auto* item = new GAccidentZone(zone, nullptr);
        if (item->road() && !zone->lanes.isEmpty())
            target->addCustomerItem(item);
        else
            delete item;
    }
    gpScene = liveScene;
}
