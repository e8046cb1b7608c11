// GraphicsView: opening an item in its editor (a signal per kind, the main
// window opens the dialog) and deleting items through the scene, with the
// notices the extension models and the plug-in need.

#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/scene/GraphicsViewShared.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/log/MessageSeam.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGate.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "VelkInterfaces/vehicle/IVehicle.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtWidgets/QMainWindow>

namespace GraphicsViewEdit {

// Rows of the network text table.
constexpr int kCannotRemoveVertex = 22;   // "路段上已有其他设置，无法删除"
constexpr int kTitleHint = 23;            // "提示信息"
constexpr int kRemoveVertex = 24;         // "移除断点"
constexpr int kConfirmRemovalTitle = 48;  // "确认删除"
constexpr int kRemoveStairPathPoint = 49; // "删除此路径点可能导致跨层路径没有经过扶梯类型面域，确认删除？"

template <typename T>
T* as(QGraphicsItem* item)
{
    return item && item->type() == T::kType ? static_cast<T*>(item) : nullptr;
}

CustomerGraphicsObject* customerObject(QGraphicsItem* item)
{
    return item ? dynamic_cast<CustomerGraphicsObject*>(static_cast<QGraphicsObject*>(item->toGraphicsObject()))
                : nullptr;
}

GLink* linkOfLaneObject(ILaneObject* laneObject)
{
    ILane* lane = laneObject ? laneObject->castToLane() : nullptr;
    GLane* item = lane ? GLane::iToGLane(lane) : nullptr;
    return item ? item->mpGLink : nullptr;
}

GConnector* connectorOfLaneObject(ILaneObject* laneObject)
{
    ILaneConnector* laneConnector = laneObject ? laneObject->castToLaneConnector() : nullptr;
    GLaneConnector* item = laneConnector ? GLaneConnector::iToGLaneConnector(laneConnector) : nullptr;
    return item ? item->mpGConnector : nullptr;
}

// Whether an item lies on a lane of a link of `links` or on a lane connector
// of a connector of `connectors`.
bool onDeletedRoad(QGraphicsItem* item, const QList<GLink*>& links, const QList<GConnector*>& connectors)
{
    auto onLaneObject = [&](ILaneObject* laneObject) {
        GLink* link = linkOfLaneObject(laneObject);
        GConnector* connector = connectorOfLaneObject(laneObject);
        return (link && links.contains(link)) || (connector && connectors.contains(connector));
    };
    auto onSection = [&](ISection* section) {
        if (!section)
            return false;
        for (GLink* link : links) {
            if (link->sectionId() == section->sectionId())
                return true;
        }
        for (GConnector* connector : connectors) {
            if (connector->sectionId() == section->sectionId())
                return true;
        }
        return false;
    };
    switch (item->type()) {
    case GSignalLamp::kType:
        return onLaneObject(static_cast<GSignalLamp*>(item)->mpLaneObject);
    case GReduceSpeedArea::kType:
        return onLaneObject(static_cast<GReduceSpeedArea*>(item)->mpLaneObject);
    case GVehicleDrivInfoCollector::kType: {
        auto* collector = static_cast<GVehicleDrivInfoCollector*>(item);
        return (collector->mpGLane && links.contains(collector->mpGLane->mpGLink))
               || (collector->mpGLaneConnector && connectors.contains(collector->mpGLaneConnector->mpGConnector));
    }
    case GVehicleQueueCounter::kType: {
        auto* counter = static_cast<GVehicleQueueCounter*>(item);
        return (counter->mpGLane && links.contains(counter->mpGLane->mpGLink))
               || (counter->mpGLaneConnector && connectors.contains(counter->mpGLaneConnector->mpGConnector));
    }
    case GVehicleTravelDetector::kType:
        return onSection(static_cast<GVehicleTravelDetector*>(item)->mpRoadItem);
    default: {
        // Accident zones and reconstructions: by the section they lie on.
        CustomerGraphicsObject* object = customerObject(item);
        return object && onSection(object->road());
    }
    }
}

} // namespace GraphicsViewEdit

using namespace GraphicsViewEdit;

void GraphicsView::editItem(QGraphicsItem* item)
{
    if (!item || gNetDisplayConfig.mbSimuRunning)
        return;
    if (auto* point = as<GDeparturePoint>(item))
        emit forDeparturePointEditorOpen(point);
    else if (auto* decision = as<GDecisionPoint>(item))
        emit forDecisionPointModifyOpen(decision);
    else if (auto* lamp = as<GSignalLamp>(item))
        emit forSignalLampEditor(lamp);
    else if (auto* connector = as<GConnector>(item))
        emit forConnectorEditor(connector);
    else if (auto* link = as<GLink>(item))
        emit forLinkModify(link);
    else if (auto* collector = as<GVehicleDrivInfoCollector>(item))
        emit forVehicleDrivInfoCollecterEditor(collector);
    else if (auto* counter = as<GVehicleQueueCounter>(item))
        emit forVehicleQueueCounterEditor(counter);
    else if (auto* travel = as<GVehicleTravelDetector>(item))
        emit forVehicleTravelDetectorEditor(travel);
    else if (auto* detector = as<GVehicleDetector>(item))
        emit forVehicleDetectorEditor(detector);
    else if (auto* area = as<GReduceSpeedArea>(item))
        emit forReduceSpeedAreaEditor(area);
    else if (auto* station = as<GBusStation>(item))
        emit forBusStationEditor(station);
    else if (auto* line = as<GBusLine>(item))
        emit forBusLineEditor(line);
    else if (item->type() == NetItemType::GPedestrianTravelDetectorType)
        emit forPedestrianTravelDetectorEditor(item);
    else if (auto* vertex = as<GVertex>(item)) {
        if (vertex->mpGLink)
            emit forVertexEditor(vertex);
        else if (vertex->mpCustomerObject)
            emit forCustomerObjectEditor(vertex->mpCustomerObject);
    } else if (auto* arrow = as<GGuideArrow>(item))
        emit forGuideArrowEditor(arrow);
    else if (CustomerGraphicsObject* object = customerObject(item))
        emit forCustomerObjectEditor(object);
}

void GraphicsView::notifyModelRemoval(QGraphicsItem* item)
{
    IModelNet* modelNet = gpPubModel ? gpPubModel->modelNet() : nullptr;
    if (modelNet && item)
        modelNet->removeItemFromScene(item);
}

void GraphicsView::deleteVertex(GVertex* vertex)
{
    GLink* link = vertex->mpGLink;
    const int index = link ? link->mlGVertex.indexOf(vertex) : -1;
    if (link && link->mpLink && index > 0 && index < link->mlGVertex.size() - 1) {
        auto* backup = new Link();
        Net::copyLink(link->mpLink, backup, nullptr);
        removeItemInRecentItemList(vertex);
        if (link->removeGVertxt(vertex)) {
            mpCurrentItem = nullptr;
            auto* oper = new OneOper(netTextTable()[kRemoveVertex],
                                     new ModifiedItem{backup, GLink::kType, link->id(), QPointF(),
                                                      ModifiedItem::kDataChanged});
            if (gpScene)
                gpScene->appendOper(oper);
        } else {
            MessageSeam::Message message;
            message.title = netTextTable()[kTitleHint];
            message.text = netTextTable()[kCannotRemoveVertex];
            MessageSeam::exec(message);
            delete backup;
        }
    }
    // The outline's owner removes a flower-bed vertex, whatever happened above.
    if (vertex->mpCustomerObject && vertex->mpCustomerObject->type() == NetItemType::GFlowerfedType)
        emit forCustomerObjectDeleteFlowerfedVertex(vertex);
}

void GraphicsView::deleteItem(QGraphicsItem* item)
{
    if (!item || !gpScene || simulationRunning())
        return;
    const int type = item->type();
    if (type != GLink::kType)
        notifyModelRemoval(item);
    if (GraphicsViewShared::isPedestrianKind(type)) {
        removeItemInRecentItemList(item);
        mpCurrentItem = nullptr;
    }
    GraphicsScene* scene = gpScene;
    switch (type) {
    case GDeparturePoint::kType:
        scene->removeGDeparturePoint(static_cast<GDeparturePoint*>(item), nullptr, true);
        return;
    case GDecisionPoint::kType:
        scene->removeGDecisionPoint(static_cast<GDecisionPoint*>(item), nullptr, true);
        return;
    case GSignalLamp::kType:
        scene->removeGSignalLamp(static_cast<GSignalLamp*>(item), nullptr, true);
        return;
    case GConnector::kType:
        scene->removeGConnector(static_cast<GConnector*>(item), nullptr, true, true);
        return;
    case GLink::kType:
        scene->removeGLink(static_cast<GLink*>(item), nullptr, true, true);
        notifyModelRemoval(item);
        return;
    case GVehicleDrivInfoCollector::kType:
        scene->removeGCollector(static_cast<GVehicleDrivInfoCollector*>(item), nullptr, true);
        return;
    case GVehicleQueueCounter::kType:
        scene->removeGQueueCounter(static_cast<GVehicleQueueCounter*>(item), nullptr, true);
        return;
    case NetItemType::GFlowerfedType:
    case NetItemType::G3DpointType:
        if (CustomerGraphicsObject* object = customerObject(item))
            emit forCustomerObjectDelete(object);
        return;
    case GVehicleTravelDetector::kType:
        scene->removeGTravelDetector(static_cast<GVehicleTravelDetector*>(item), nullptr, true);
        return;
    case GVehicleDetector::kType:
        scene->removeGVehicleDetector(static_cast<GVehicleDetector*>(item), nullptr, true);
        return;
    case GReduceSpeedArea::kType:
        scene->removeGReduceSpeedArea(static_cast<GReduceSpeedArea*>(item), nullptr, true);
        return;
    case GBusStation::kType:
        scene->removeGBusStation(static_cast<GBusStation*>(item), nullptr, true);
        return;
    case GBusLine::kType:
        scene->removeGBusLine(static_cast<GBusLine*>(item), nullptr, true);
        refreshBusLineMarks();
        return;
    case GGuideArrow::kType:
        scene->removeGGuideArrow(static_cast<GGuideArrow*>(item), nullptr, true);
        return;
    case GVertex::kType:
        deleteVertex(static_cast<GVertex*>(item));
        return;
    case GRoadWorkZone::kType: {
        auto* zone = static_cast<GRoadWorkZone*>(item);
        scene->removeGRoadWorkZone(zone, nullptr, true);
        // Its signs leave with it.
        zone->setLogosRemoved(true);
        return;
    }
    case GAccidentZone::kType:
        scene->removeGAccidentZone(static_cast<GAccidentZone*>(item), nullptr, true);
        return;
    case GReconstruction::kType:
        // Gives the borrowed lanes back before it leaves.
        scene->removeGReconstruction(static_cast<GReconstruction*>(item), nullptr, true);
        return;
    case GLimitedZone::kType:
        scene->removeGLimitedZone(static_cast<GLimitedZone*>(item));
        return;
    default:
        break;
    }
    if (deletePedestrianItem(item))
        return;
    if (GraphicsViewShared::isPedestrianKind(type))
        return;
    if (CustomerGraphicsObject* object = customerObject(item)) {
        emit forCustomerObjectDelete(object);
        CustomerNet* net = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
        if (net)
            net->removeItemFromScene(object);
    }
}

bool GraphicsView::deletePedestrianItem(QGraphicsItem* item)
{
    GraphicsScene* scene = gpScene;
    switch (item->type()) {
    case TGraphicsRectItem::kType:
        scene->removeGRectPedestrianArea(static_cast<TGraphicsRectItem*>(item), true, true);
        return true;
    case TGraphicsEllipseItem::kType:
        scene->removeGEllipsePedestrianArea(static_cast<TGraphicsEllipseItem*>(item), true, true);
        return true;
    case TGraphicsTriangleItem::kType:
        scene->removeGTrianglePedestrianArea(static_cast<TGraphicsTriangleItem*>(item), true, true);
        return true;
    case TGraphicsFanShapeItem::kType:
        scene->removeGFanShapePedestrianArea(static_cast<TGraphicsFanShapeItem*>(item), true, true);
        return true;
    case TGraphicsPolygonItem::kType:
        scene->removeGPolygonPedestrianArea(static_cast<TGraphicsPolygonItem*>(item), true, true);
        return true;
    case TGraphicsSideWalkItem::kType:
        scene->removeGSideWalkPedestrianArea(static_cast<TGraphicsSideWalkItem*>(item), true, true);
        return true;
    case TGraphicsCrossWalkItem::kType:
        scene->removeGCrossWalkPedestrianArea(static_cast<TGraphicsCrossWalkItem*>(item), true, true);
        return true;
    case TGraphicsQueueRegionItem::kType:
        scene->removeGQueueRegionArea(static_cast<TGraphicsQueueRegionItem*>(item), true, true);
        return true;
    case TGraphicsPedestrianGateGroup::kType:
        scene->removeGPedestrianGateGroup(static_cast<TGraphicsPedestrianGateGroup*>(item), true, true);
        return true;
    case TGraphicsPedestrianGate::kType:
        scene->removeGPedestrianGate(static_cast<TGraphicsPedestrianGate*>(item));
        return true;
    case TGraphicsPedestrianPathStartPoint::kType: {
        auto* point = static_cast<TGraphicsPedestrianPathStartPoint*>(item);
        point->recordRemoveOperation(nullptr);
        scene->removeGPedestrianPathStartPoint(point);
        return true;
    }
    case TGraphicsPedestrianPathEndPoint::kType: {
        auto* point = static_cast<TGraphicsPedestrianPathEndPoint*>(item);
        point->recordRemoveOperation(nullptr);
        scene->removeGPedestrianPathEndPoint(point);
        return true;
    }
    case TGraphicsPedestrianDecisionPoint::kType: {
        auto* point = static_cast<TGraphicsPedestrianDecisionPoint*>(item);
        point->recordRemoveOperation(nullptr);
        scene->removeGPedestrianDecisionPoint(point);
        return true;
    }
    case TGraphicsPedestrianPathPoint::kType:
        deletePathPoint(static_cast<TGraphicsPedestrianPathPoint*>(item));
        return true;
    case TGraphicsTrafficLightItem::kType:
        scene->removeGCrossWalkTrafficLights(static_cast<TGraphicsTrafficLightItem*>(item));
        return true;
    case NetItemType::GPedestrianPathType: {
        scene->removeItem(item);
        if (IPedestrianNetContext* context = PedestrianNetContextProvider::getContext())
            context->recordRemovePedestrianPathOperation(item);
        delete item;
        return true;
    }
    case NetItemType::GPedestrianTravelDetectorType: {
        if (IPedestrianNetContext* context = PedestrianNetContextProvider::getContext())
            context->recordRemoveTravelDetectorOperation(item, nullptr);
        scene->removeItem(item);
        delete item;
        return true;
    }
    default:
        return false;
    }
}

void GraphicsView::deletePathPoint(TGraphicsPedestrianPathPoint* point)
{
    QGraphicsItem* parent = point->parentItem();
    if (parent && parent->type() == TGraphicsQueueRegionItem::kType) {
        // A cross-layer path may need the stair region this point leads through.
        MessageSeam::Message message;
        message.title = netTextTable()[kConfirmRemovalTitle];
        message.text = netTextTable()[kRemoveStairPathPoint];
        message.buttons = QMessageBox::Yes | QMessageBox::No;
        GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
        message.parent = gui ? gui->mainWindow() : nullptr;
        if (MessageSeam::exec(message) != QMessageBox::Yes)
            return;
    }
    point->setSelected(false);
    point->recordRemoveOperation(nullptr);
    delete point;
}

void GraphicsView::deleteItem(QList<QGraphicsItem*> items)
{
    if (!gpScene || simulationRunning())
        return;
    QList<GConnector*> connectors;
    QList<GLink*> links;
    QList<QGraphicsItem*> others;
    for (QGraphicsItem* item : qAsConst(items)) {
        if (auto* connector = as<GConnector>(item))
            connectors.append(connector);
        else if (auto* link = as<GLink>(item))
            links.append(link);
        else
            others.append(item);
    }
    // The link's cascade removes the connectors that start or end on it.
    for (GConnector* connector : QList<GConnector*>(connectors)) {
        if (links.contains(connector->mpFromGLink) || links.contains(connector->mpToGLink))
            connectors.removeAll(connector);
    }
    for (QGraphicsItem* item : qAsConst(others)) {
        notifyModelRemoval(item);
        const int type = item->type();
        bool skip = false;
        switch (type) {
        case GDeparturePoint::kType:
            skip = links.contains(static_cast<GDeparturePoint*>(item)->mpGLink);
            break;
        case GDecisionPoint::kType:
            skip = links.contains(static_cast<GDecisionPoint*>(item)->mpGLink);
            break;
        case GBusStation::kType:
            skip = links.contains(static_cast<GBusStation*>(item)->mpGLink);
            break;
        case GGuideArrow::kType: {
            GLane* lane = static_cast<GGuideArrow*>(item)->mpGLane;
            skip = lane && links.contains(lane->mpGLink);
            break;
        }
        case GSignalLamp::kType:
        case GVehicleDrivInfoCollector::kType:
        case GVehicleQueueCounter::kType:
        case GVehicleTravelDetector::kType:
        case GReduceSpeedArea::kType:
        case NetItemType::GAccidentZoneType:
        case NetItemType::GReconstructionType:
            skip = onDeletedRoad(item, links, connectors);
            break;
        case GBusLine::kType:
            for (GLink* link : static_cast<GBusLine*>(item)->mlGLink)
                skip = skip || links.contains(link);
            break;
        case GVehicleDetector::kType:
        case NetItemType::GRoadWorkZoneType:
        case NetItemType::GLimitedZoneType:
        case NetItemType::GFlowerfedType:
        case NetItemType::G3DpointType:
            break;
        default:
            // Vertices and pedestrian items are not deleted by the selection command.
            if (type == GVertex::kType || GraphicsViewShared::isPedestrianKind(type) || !customerObject(item))
                skip = true;
            break;
        }
        if (skip)
            continue;
        deleteItem(item);
    }
    for (GConnector* connector : qAsConst(connectors)) {
        notifyModelRemoval(connector);
        gpScene->removeGConnector(connector, nullptr, true, true);
    }
    for (GLink* link : qAsConst(links)) {
        gpScene->removeGLink(link, nullptr, true, true);
        notifyModelRemoval(link);
    }
}

void GraphicsView::emitPropertiesOf(QGraphicsItem* item)
{
    switch (item->type()) {
    case GDecisionPoint::kType:
        emit forDecisionPointProperties(static_cast<GDecisionPoint*>(item));
        break;
    case GConnector::kType:
        emit forConnectorProperties(static_cast<GConnector*>(item));
        break;
    case GLink::kType:
        emit forLinkProperties(static_cast<GLink*>(item));
        break;
    case GBusLine::kType:
        emit forBusLineProperties(static_cast<GBusLine*>(item));
        break;
    case NetItemType::GVehicleType:
        // The receiver checks the item's kind before use.
        emit forVehicleDrivingProperties(dynamic_cast<IVehicle*>(item));
        break;
    case GVehicleDrivInfoCollector::kType:
        emit forVehicleDrivInfoCollecterProperties(static_cast<GVehicleDrivInfoCollector*>(item));
        break;
    case GVehicleQueueCounter::kType:
        emit forVehicleQueueCounterProperties(static_cast<GVehicleQueueCounter*>(item));
        break;
    case GVehicleTravelDetector::kType:
        emit forVehicleTravelDetectorProperties(static_cast<GVehicleTravelDetector*>(item));
        break;
    default:
        break;
    }
}
