// Item copies and the paste of a selection under fresh ids, as one undo record.
#include "VELK_NET/edit/CopyTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/NetIndexLock.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtWidgets/QAbstractGraphicsShapeItem>

namespace CopyToolsPaste {

constexpr int kTextCopyNet = 42;   // "复制路网"

// Enters the item in gpScene's registry for its kind and adds it to the scene.
void enter(QGraphicsItem* item)
{
    gpScene->addItemToList(item);
    gpScene->addItem(item);
}

// Takes a connector record that no item will wrap out of the network and
// frees it, so the network holds no connector without an item.
void discardConnector(Net& net, Connector* connector, QList<ItemCopied>& copied)
{
    {
        NetIndexLock locker(Net::mhConnectorLock, NetIndexLock::Mode::Write);
        if (net.mhConnector.value(connector->connID) == connector)
            net.mhConnector.remove(connector->connID);
    }
    for (int i = copied.size() - 1; i >= 0; --i) {
        if (copied.at(i).itemType == GConnector::kType && copied.at(i).newId == connector->connID)
            copied.removeAt(i);
    }
    delete connector;
}

// A detector on a link needs its lane on the new link; on a connector the
// record copy has checked both lane numbers.
template <typename Record>
bool laneOnLinkExists(const Record* record)
{
    if (!record->isOnLink())
        return true;
    GLink* link = gpScene->findGLinkByLinkID(record->roadID, true);
    return link && record->laneNumber >= 1 && record->laneNumber <= link->mlGLane.size();
}

ModifiedItem* addedEntry(int itemType, long id, void* data = nullptr)
{
    return new ModifiedItem{data, itemType, id, QPointF(), ModifiedItem::kCreated};
}

// One pedestrian area copy: the record shifted by the offset, a new item
// drawing its own id, announced to the pedestrian model without an undo
// entry of its own, and filed in the scene's list for its kind.
template <typename Item, typename Record>
Item* pasteArea(Item* source, const QPointF& offset, bool addToScene, QList<Item*>& list,
                void (*prepare)(Item* copy, Item* source) = nullptr)
{
    if (!source)
        return nullptr;
    Record record = source->getDbData();
    record.pos += offset;
    auto* item = new Item(&record, nullptr, true);
    if (prepare)
        prepare(item, source);
    if (IPedestrianNetContext* context = PedestrianNetContextProvider::getContext())
        context->regionItemAdded(item, false, false);
    if (addToScene && gpScene) {
        list.append(item);
        if (QAbstractGraphicsShapeItem* shape = item->getItem())
            gpScene->addItem(shape);
    }
    return item;
}

} // namespace CopyToolsPaste

GLink* CopyTools::copyGLink(GLink* source, Net& net, QPointF, bool addToScene)
{
    if (!source || !source->mpLink || !gpScene)
        return nullptr;
    Link* link = copyLink(source->mpLink, net);
    if (!link)
        return nullptr;
    auto* item = new GLink(link, true);
    if (addToScene)
        CopyToolsPaste::enter(item);
    return item;
}

GConnector* CopyTools::copyGConnector(GConnector* source, Net& net, QPointF, bool adjustAreas, bool addToScene)
{
    if (!source || !source->mpConnector || !gpScene)
        return nullptr;
    Connector* connector = copyConnector(source->mpConnector, net);
    if (!connector)
        return nullptr;
    Link* fromLink = connector->mpFromLink ? net.getLinkById(connector->mpFromLink->linkID) : nullptr;
    Link* toLink = connector->mpToLink ? net.getLinkById(connector->mpToLink->linkID) : nullptr;
    GLink* fromItem = fromLink ? gpScene->findGLinkByLinkID(fromLink->linkID, true) : nullptr;
    GLink* toItem = toLink ? gpScene->findGLinkByLinkID(toLink->linkID, true) : nullptr;
    if (!fromItem || !toItem) {
        CopyToolsPaste::discardConnector(net, connector, mlItemCopied);
        return nullptr;
    }
    auto* item = new GConnector(connector, fromItem, toItem);
    item->buildGLaneConnectors();
    // The from-link's outgoing connectors, the to-link's incoming ones.
    if (!fromItem->mlToGConnector.contains(item))
        fromItem->mlToGConnector.append(item);
    if (!toItem->mlFromGConnector.contains(item))
        toItem->mlFromGConnector.append(item);
    item->adjust();
    if (adjustAreas) {
        fromItem->adjustToConnectorArea(false);
        toItem->adjustFromConnectorArea(true);
    }
    if (addToScene)
        CopyToolsPaste::enter(item);
    return item;
}

GGuideArrow* CopyTools::copyGGuideArrow(GGuideArrow* source, Net& net, QPointF, bool addToScene)
{
    if (!source || !source->mpGuideArrow || !gpScene)
        return nullptr;
    GuideArrow* arrow = copyGuideArrow(source->mpGuideArrow, net);
    if (!arrow)
        return nullptr;
    GLane* lane = gpScene->findGLaneByLaneID(arrow->laneID);
    if (!lane) {
        if (Lane* record = net.getLaneById(arrow->laneID))
            record->mlGuideArrow.removeAll(arrow);
        delete arrow;
        return nullptr;
    }
    auto* item = new GGuideArrow(arrow, lane);
    item->setFlag(QGraphicsItem::ItemIsMovable, true);
    if (addToScene)
        CopyToolsPaste::enter(item);
    return item;
}

GDeparturePoint* CopyTools::copyGDeparturePoint(GDeparturePoint* source, Net& net, QPointF, bool addToScene)
{
    if (!source || !source->mpDeparturePoint || !gpScene)
        return nullptr;
    DeparturePoint* point = copyDeparturePoint(source->mpDeparturePoint, net);
    if (!point)
        return nullptr;
    GLink* link = point->link ? gpScene->findGLinkByLinkID(point->link->linkID, true) : nullptr;
    if (!link) {
        // No item takes the copy: it has no owner.
        delete point;
        return nullptr;
    }
    auto* item = new GDeparturePoint(link, point);
    if (addToScene)
        CopyToolsPaste::enter(item);
    return item;
}

GDecisionPoint* CopyTools::copyGDecisionPoint(GDecisionPoint* source, Net& net, QPointF, bool addToScene)
{
    if (!source || !source->mpDecisionPoint)
        return nullptr;
    DecisionPoint* point = copyDecisionPoint(source->mpDecisionPoint, net);
    if (!point)
        return nullptr;
    auto* item = new GDecisionPoint(point, true);
    if (addToScene && gpScene)
        CopyToolsPaste::enter(item);
    return item;
}

GBusStation* CopyTools::copyGBusStation(GBusStation* source, Net& net, QPointF, bool addToScene)
{
    if (!source || !source->mpBusStation)
        return nullptr;
    BusStation* station = copyBusStation(source->mpBusStation, net);
    if (!station)
        return nullptr;
    auto* item = new GBusStation(station);
    item->setVisible(true);
    if (addToScene && gpScene)
        CopyToolsPaste::enter(item);
    return item;
}

GRoadWorkZone* CopyTools::copyGRoadWorkZone(GRoadWorkZone* source, Net& net, QPointF, bool addToScene)
{
    if (!source || !source->mpRoadWorkZone)
        return nullptr;
    RoadWorkZone* zone = copyRoadWorkZone(source->mpRoadWorkZone, net);
    if (!zone)
        return nullptr;
    auto* item = new GRoadWorkZone(zone, true, nullptr);
    item->setVisible(true);
    if (addToScene && gpScene)
        gpScene->addCustomerItem(item);
    return item;
}

GAccidentZone* CopyTools::copyGAccidentZone(GAccidentZone* source, Net& net, QPointF, bool addToScene)
{
    if (!source || !source->mpAccidentZone)
        return nullptr;
    AccidentZone* zone = copyAccidentZone(source->mpAccidentZone, net);
    if (!zone)
        return nullptr;
    auto* item = new GAccidentZone(zone, nullptr);
    item->setVisible(true);
    if (addToScene && gpScene)
        gpScene->addCustomerItem(item);
    return item;
}

GReduceSpeedArea* CopyTools::copyGReduceSpeedArea(GReduceSpeedArea* source, Net& net, QPointF, bool)
{
    if (!source || !source->mpReduceSpeedArea || !gpScene)
        return nullptr;
    ReduceSpeedArea* area = copyReduceSpeedArea(source->mpReduceSpeedArea, net);
    if (!area)
        return nullptr;
    ILaneObject* laneObject = nullptr;
    if (area->isOnLink()) {
        GLink* link = gpScene->findGLinkByLinkID(area->roadID, true);
        if (link && area->laneNumber >= 1 && area->laneNumber <= link->mlGLane.size())
            laneObject = link->mlGLane.at(area->laneNumber - 1);
    } else if (GConnector* connector = gpScene->findGConnectorByConnID(area->roadID)) {
        GLink* from = connector->mpFromGLink;
        GLink* to = connector->mpToGLink;
        GLane* fromLane = from && area->laneNumber >= 1 && area->laneNumber <= from->mlGLane.size()
            ? from->mlGLane.at(area->laneNumber - 1)
            : nullptr;
        GLane* toLane = to && area->toLaneNumber >= 1 && area->toLaneNumber <= to->mlGLane.size()
            ? to->mlGLane.at(area->toLaneNumber - 1)
            : nullptr;
        if (fromLane && toLane && fromLane->mpLane && toLane->mpLane)
            laneObject = gpScene->findGLaneConnectorByID(fromLane->mpLane->laneID, toLane->mpLane->laneID);
    }
    if (!laneObject) {
        delete area;
        return nullptr;
    }
    auto* item = new GReduceSpeedArea(laneObject, area);
    // Always entered: the area belongs to the scene whatever the caller asks.
    CopyToolsPaste::enter(item);
    return item;
}

GVehicleDrivInfoCollector* CopyTools::copyGVehicleDrivInfoCollector(GVehicleDrivInfoCollector* source, Net& net,
                                                                    QPointF, bool addToScene)
{
    if (!source || !source->mpVehicleDrivInfoCollector || !gpScene)
        return nullptr;
    VehicleDrivInfoCollector* collector = copyVehicleDrivInfoCollector(source->mpVehicleDrivInfoCollector, net);
    if (!collector)
        return nullptr;
    if (!CopyToolsPaste::laneOnLinkExists(collector)) {
        delete collector;
        return nullptr;
    }
    auto* item = new GVehicleDrivInfoCollector(collector);
    item->setVisible(true);
    item->setFlag(QGraphicsItem::ItemIsMovable, true);
    if (addToScene)
        CopyToolsPaste::enter(item);
    return item;
}

GVehicleQueueCounter* CopyTools::copyGVehicleQueueCounter(GVehicleQueueCounter* source, Net& net, QPointF,
                                                          bool addToScene)
{
    if (!source || !source->mpVehicleQueueCounter || !gpScene)
        return nullptr;
    VehicleQueueCounter* counter = copyVehicleQueueCounter(source->mpVehicleQueueCounter, net);
    if (!counter)
        return nullptr;
    if (!CopyToolsPaste::laneOnLinkExists(counter)) {
        delete counter;
        return nullptr;
    }
    auto* item = new GVehicleQueueCounter(counter, nullptr);
    item->setVisible(true);
    item->setFlag(QGraphicsItem::ItemIsMovable, true);
    if (addToScene)
        CopyToolsPaste::enter(item);
    return item;
}

TGraphicsRectItem* CopyTools::copyTGraphicsRectItem(TGraphicsRectItem* item, Net&, QPointF offset, bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsRectItem, PedestrianRectArea>(item, offset, addToScene,
                                                                            gpScene->mlRectArea);
}

TGraphicsEllipseItem* CopyTools::copyTGraphicsEllipseItem(TGraphicsEllipseItem* item, Net&, QPointF offset,
                                                          bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsEllipseItem, PedestrianEllipseArea>(item, offset, addToScene,
                                                                                  gpScene->mlEllipseArea);
}

TGraphicsTriangleItem* CopyTools::copyTGraphicsTriangleItem(TGraphicsTriangleItem* item, Net&, QPointF offset,
                                                            bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsTriangleItem, PedestrianTriangleArea>(item, offset, addToScene,
                                                                                    gpScene->mlTriangleArea);
}

TGraphicsFanShapeItem* CopyTools::copyTGraphicsFanShapeItem(TGraphicsFanShapeItem* item, Net&, QPointF offset,
                                                            bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsFanShapeItem, PedestrianFanShapeArea>(item, offset, addToScene,
                                                                                    gpScene->mlFanShapeArea);
}

TGraphicsPolygonItem* CopyTools::copyTGraphicsPolygonItem(TGraphicsPolygonItem* item, Net&, QPointF offset,
                                                          bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsPolygonItem, PedestrianPolygonArea>(item, offset, addToScene,
                                                                                  gpScene->mlPolygonArea);
}

TGraphicsSideWalkItem* CopyTools::copyTGraphicsSideWalkItem(TGraphicsSideWalkItem* item, Net&, QPointF offset,
                                                            bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsSideWalkItem, PedestrianSideWalk>(item, offset, addToScene,
                                                                                gpScene->mlSideWalk);
}

TGraphicsCrossWalkItem* CopyTools::copyTGraphicsCrossWalkItem(TGraphicsCrossWalkItem* item, Net&, QPointF offset,
                                                              bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsCrossWalkItem, PedestrianCrossWalk>(item, offset, addToScene,
                                                                                  gpScene->mlCrossWalk);
}

TGraphicsQueueRegionItem* CopyTools::copyTGraphicsQueueRegionItem(TGraphicsQueueRegionItem* item, Net&,
                                                                  QPointF offset, bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsQueueRegionItem, PedestrianQueueRegion>(item, offset, addToScene,
                                                                                      gpScene->mlQueueRegion);
}

TGraphicsPedestrianGateGroup* CopyTools::copyTGraphicsPedestrianGateGroup(TGraphicsPedestrianGateGroup* item, Net&,
                                                                          QPointF offset, bool addToScene)
{
    return CopyToolsPaste::pasteArea<TGraphicsPedestrianGateGroup, PedestrianGateGroup>(
        item, offset, addToScene, gpScene->mlPedestrianGateGroup,
        [](TGraphicsPedestrianGateGroup* copy, TGraphicsPedestrianGateGroup* source) {
            copy->setGateNumber(source->getPedestrianGates().size());
        });
}

QByteArray CopyTools::copyBackgroundMap()
{
    return QByteArray();
}

void CopyTools::copyNetByScene(GraphicsScene* source, QPointF offset, bool addToScene)
{
    if (!source || !gpScene)
        return;
    gpScene->clearSelection();
    mlItemCopied.clear();
    auto* oper = new OneOper(netTextTable()[CopyToolsPaste::kTextCopyNet]);
    QList<GLink*> newLinks;
    QList<GConnector*> newConnectors;
    QList<QGraphicsItem*> newItems;
    auto record = [&](QGraphicsItem* item, int type, long id, void* data = nullptr) {
        newItems.append(item);
        oper->mlModifiedItem.append(CopyToolsPaste::addedEntry(type, id, data));
    };

    for (GLink* sourceLink : source->mlGLink.toList()) {
        GLink* link = sourceLink ? copyGLink(sourceLink, gNet, offset, addToScene) : nullptr;
        if (!link)
            continue;
        newLinks.append(link);
        record(link, GLink::kType, link->mpLink->linkID);
    }
    for (GConnector* sourceConnector : source->mlGConnector.toList()) {
        GConnector* connector = copyGConnector(sourceConnector, gNet, offset, false, addToScene);
        if (!connector)
            continue;
        newConnectors.append(connector);
        record(connector, GConnector::kType, connector->mpConnector->connID);
    }
    for (GGuideArrow* sourceArrow : QList<GGuideArrow*>(source->mlGGuideArrow)) {
        if (GGuideArrow* arrow = copyGGuideArrow(sourceArrow, gNet, offset, addToScene))
            record(arrow, GGuideArrow::kType, arrow->mpGuideArrow->guideArrowID);
    }
    for (GDeparturePoint* sourcePoint : QList<GDeparturePoint*>(source->mlGDeparturePoint)) {
        if (GDeparturePoint* point = copyGDeparturePoint(sourcePoint, gNet, offset, addToScene))
            record(point, GDeparturePoint::kType, point->mpDeparturePoint->departurePointID);
    }
    // Decision points and their routings are not pasted.
    for (GReduceSpeedArea* sourceArea : QList<GReduceSpeedArea*>(source->mlGReduceSpeedArea)) {
        if (GReduceSpeedArea* area = copyGReduceSpeedArea(sourceArea, gNet, offset, addToScene))
            record(area, GReduceSpeedArea::kType, area->mpReduceSpeedArea->reduceSpeedAreaID);
    }
    for (GVehicleDrivInfoCollector* sourceCollector :
         QList<GVehicleDrivInfoCollector*>(source->mlGVehicleDrivInfoCollector)) {
        if (GVehicleDrivInfoCollector* collector =
                copyGVehicleDrivInfoCollector(sourceCollector, gNet, offset, addToScene))
            record(collector, GVehicleDrivInfoCollector::kType, collector->mpVehicleDrivInfoCollector->collecterID);
    }
    for (GVehicleQueueCounter* sourceCounter : QList<GVehicleQueueCounter*>(source->mlGVehicleQueueCounter)) {
        if (GVehicleQueueCounter* counter = copyGVehicleQueueCounter(sourceCounter, gNet, offset, addToScene))
            record(counter, GVehicleQueueCounter::kType, counter->mpVehicleQueueCounter->queueCounterID);
    }
    for (GBusStation* sourceStation : QList<GBusStation*>(source->mlGBusStation)) {
        if (GBusStation* station = copyGBusStation(sourceStation, gNet, offset, addToScene))
            record(station, GBusStation::kType, station->mpBusStation->busStationID);
    }
    for (CustomerGraphicsObject* sourceItem : QList<CustomerGraphicsObject*>(source->mlCustomerItem)) {
        if (!sourceItem)
            continue;
        const int type = sourceItem->type();
        if (type == GRoadWorkZone::kType) {
            if (GRoadWorkZone* zone = copyGRoadWorkZone(static_cast<GRoadWorkZone*>(sourceItem), gNet, offset,
                                                        addToScene))
                record(zone, GRoadWorkZone::kType, zone->mpRoadWorkZone->roadWorkZoneId);
        } else if (type == GAccidentZone::kType) {
            if (GAccidentZone* zone = copyGAccidentZone(static_cast<GAccidentZone*>(sourceItem), gNet, offset,
                                                        addToScene))
                record(zone, GAccidentZone::kType, zone->mpAccidentZone->accidentZoneId);
        } else {
            // Other items copy themselves onto the copy of their link (limited
            // zones and reconstructions answer null and are not pasted).
            long newLinkId = 0;
            ISection* road = sourceItem->road();
            if (road && road->isLink()) {
                const long copied = copiedId(road->id(), GLink::kType);
                if (copied > 0 && gNet.getLinkById(copied))
                    newLinkId = copied;
            }
            if (CustomerGraphicsObject* copy = sourceItem->copyThis(newLinkId, addToScene))
                record(copy, copy->type(), copy->identification(), copy);
        }
    }
    auto pedestrian = [&](auto* copy) {
        if (copy)
            record(copy->getItem(), copy->type(), copy->getId());
    };
    for (TGraphicsRectItem* item : QList<TGraphicsRectItem*>(source->mlRectArea))
        pedestrian(copyTGraphicsRectItem(item, gNet, offset, addToScene));
    for (TGraphicsEllipseItem* item : QList<TGraphicsEllipseItem*>(source->mlEllipseArea))
        pedestrian(copyTGraphicsEllipseItem(item, gNet, offset, addToScene));
    for (TGraphicsTriangleItem* item : QList<TGraphicsTriangleItem*>(source->mlTriangleArea))
        pedestrian(copyTGraphicsTriangleItem(item, gNet, offset, addToScene));
    for (TGraphicsFanShapeItem* item : QList<TGraphicsFanShapeItem*>(source->mlFanShapeArea))
        pedestrian(copyTGraphicsFanShapeItem(item, gNet, offset, addToScene));
    for (TGraphicsPolygonItem* item : QList<TGraphicsPolygonItem*>(source->mlPolygonArea))
        pedestrian(copyTGraphicsPolygonItem(item, gNet, offset, addToScene));
    for (TGraphicsSideWalkItem* item : QList<TGraphicsSideWalkItem*>(source->mlSideWalk))
        pedestrian(copyTGraphicsSideWalkItem(item, gNet, offset, addToScene));
    for (TGraphicsCrossWalkItem* item : QList<TGraphicsCrossWalkItem*>(source->mlCrossWalk))
        pedestrian(copyTGraphicsCrossWalkItem(item, gNet, offset, addToScene));
    for (TGraphicsQueueRegionItem* item : QList<TGraphicsQueueRegionItem*>(source->mlQueueRegion))
        pedestrian(copyTGraphicsQueueRegionItem(item, gNet, offset, addToScene));
    for (TGraphicsPedestrianGateGroup* item : QList<TGraphicsPedestrianGateGroup*>(source->mlPedestrianGateGroup))
        pedestrian(copyTGraphicsPedestrianGateGroup(item, gNet, offset, addToScene));

    if (oper->mlModifiedItem.isEmpty())
        delete oper;
    else
        gpScene->appendOper(oper);

    for (GLink* link : qAsConst(newLinks)) {
        moveGLink(link, offset, true);
        link->adjust(true);
    }
    for (GConnector* connector : qAsConst(newConnectors)) {
        moveConnectorWithLinks(connector, newLinks, offset);
        if (connector->mpFromGLink)
            connector->mpFromGLink->adjustToConnectorArea(false);
        if (connector->mpToGLink)
            connector->mpToGLink->adjustFromConnectorArea(true);
    }
    for (QGraphicsItem* item : qAsConst(newItems)) {
        if (item)
            item->setSelected(true);
    }
}

void CopyTools::copyCurrNet(QPointF offset, bool addToScene)
{
    if (!gpScene)
        return;
    mlItemCopied.clear();
    for (GLink* sourceLink : gpScene->mlGLink.toList()) {
        Link* link = sourceLink && sourceLink->mpLink ? copyLink(sourceLink->mpLink, gNet) : nullptr;
        if (!link)
            continue;
        auto* item = new GLink(link, true);
        if (addToScene)
            CopyToolsPaste::enter(item);
    }
    for (GConnector* sourceConnector : gpScene->mlGConnector.toList())
        copyGConnector(sourceConnector, gNet, offset, addToScene, true);
    for (GDeparturePoint* sourcePoint : QList<GDeparturePoint*>(gpScene->mlGDeparturePoint))
        copyGDeparturePoint(sourcePoint, gNet, offset, addToScene);
}
