// Pedestrian objects through the interface: types, compositions and layers
// read, layers added and removed, regions and path points listed, found by id
// and removed. Creating them belongs to the derived implementations.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"
#include "VelkInterfaces/views/IPedestrianType.h"

namespace NetPedestrianApi {

template <class Interface, class Item>
QList<Interface*> interfacesOf(const QList<Item*>& items)
{
    QList<Interface*> result;
    for (Item* item : items)
        result.append(item);
    return result;
}

// The first item of the list with the id, or null.
template <class Item>
Item* itemWithId(const QList<Item*>& items, long id)
{
    for (Item* item : items) {
        if (item && item->getId() == id)
            return item;
    }
    return nullptr;
}

// The view forgets the item before the scene removes it.
void forgetInView(QGraphicsItem* item)
{
    if (!gpView)
        return;
    if (gpView->currentItem() == item)
        gpView->setCurrentItem(nullptr);
    gpView->removeItemInRecentItemList(item);
}

// Removes the item with the scene's removal for its kind. Items are deleted
// at once and the pedestrian model reads them during a run: between two
// steps only.
template <class Item, class Remove>
void removeBetweenSteps(Item* item, Remove remove)
{
    if (!item || !gpScene)
        return;
    SimuEditGate::runEdit([&] {
        forgetInView(item);
        remove(item);
    });
}

Online::Pedestrian::LayerInfo layerRecord(const LayerInfo& layer)
{
    Online::Pedestrian::LayerInfo record;
    record.id = int(layer.id);
    record.name = layer.name;
    record.height = layer.height;
    record.visible = layer.visible;
    record.locked = layer.locked;
    for (IGraphicsRegionItem* region : layer.mlRegion)
        record.regions.append(region);
    return record;
}

} // namespace NetPedestrianApi

// ---- types, compositions and layers ---------------------------------------------------------

QList<IPedestrianType> NetInterfaceBaseImpl::pedestrianTypes()
{
    QList<IPedestrianType> result;
    for (const PedestrianType& type : qAsConst(ghPedestrianType)) {
        IPedestrianType value;
        value.pedestrianTypeCode = type.pedestrianTypeCode;
        value.templateCode = type.templateCode;
        value.pedestrianTypeName = type.pedestrianTypeName;
        value.radius = type.radius;
        value.radiusStandardDeviation = type.radiusStandardDeviation;
        value.desiredSpeed = type.desiredSpeed;
        value.desiredSpeedStandardDeviation = type.desiredSpeedStandardDeviation;
        value.weight = type.weight;
        value.weightStandardDeviation = type.weightStandardDeviation;
        result.append(value);
    }
    return result;
}

QList<Online::Pedestrian::PedestrianComposition> NetInterfaceBaseImpl::pedestrianCompositions()
{
    QList<Online::Pedestrian::PedestrianComposition> result;
    for (const PedestrianComposition& composition : qAsConst(ghPedestrianComposition)) {
        Online::Pedestrian::PedestrianComposition record;
        record.compositionCode = composition.compositionCode;
        record.name = composition.compositionName;
        // A type named twice keeps its later share.
        for (const PedestrianCompositionDetail& detail : composition.details)
            record.compositionDetail.insert(detail.pedestrianTypeCode, detail.ratio);
        result.append(record);
    }
    return result;
}

QList<Online::Pedestrian::LayerInfo> NetInterfaceBaseImpl::layerInfos()
{
    QList<Online::Pedestrian::LayerInfo> result;
    if (!gpLayerManager)
        return result;
    for (const LayerInfo& layer : gpLayerManager->getLayersInfo())
        result.append(NetPedestrianApi::layerRecord(layer));
    return result;
}

Online::Pedestrian::LayerInfo NetInterfaceBaseImpl::addLayerInfo(QString name, double height, bool visible,
                                                                 bool locked)
{
    if (!gpLayerManager)
        return NetInterface::addLayerInfo(name, height, visible, locked);
    Online::Pedestrian::LayerInfo record =
        NetPedestrianApi::layerRecord(gpLayerManager->addLayerInfo(name, height, visible, locked));
    record.regions.clear();
    return record;
}

void NetInterfaceBaseImpl::removeLayerInfo(long id)
{
    if (!gpLayerManager)
        return;
    QList<LayerInfo> layers = gpLayerManager->getLayersInfo();
    for (int i = 0; i < layers.size(); ++i) {
        if (layers.at(i).id == id) {
            layers.removeAt(i);
            gpLayerManager->setLayersInfo(layers, false);
            gpLayerManager->refreshLayerInfo();
            return;
        }
    }
}

// ---- lists ----------------------------------------------------------------------------------

QList<IPedestrianRegion*> NetInterfaceBaseImpl::pedestrianRegions()
{
    QList<IPedestrianRegion*> result;
    if (gpScene) {
        for (IGraphicsRegionItem* region : gpScene->getAllPedestrianRegions())
            result.append(region);
    }
    return result;
}

QList<IPedestrianRectRegion*> NetInterfaceBaseImpl::pedestrianRectRegions()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianRectRegion>(gpScene->mlRectArea)
                   : QList<IPedestrianRectRegion*>();
}

QList<IPedestrianEllipseRegion*> NetInterfaceBaseImpl::pedestrianEllipseRegions()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianEllipseRegion>(gpScene->mlEllipseArea)
                   : QList<IPedestrianEllipseRegion*>();
}

QList<IPedestrianTriangleRegion*> NetInterfaceBaseImpl::pedestrianTriangleRegions()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianTriangleRegion>(gpScene->mlTriangleArea)
                   : QList<IPedestrianTriangleRegion*>();
}

QList<IPedestrianFanShapeRegion*> NetInterfaceBaseImpl::pedestrianFanShapeRegions()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianFanShapeRegion>(gpScene->mlFanShapeArea)
                   : QList<IPedestrianFanShapeRegion*>();
}

QList<IPedestrianPolygonRegion*> NetInterfaceBaseImpl::pedestrianPolygonRegions()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianPolygonRegion>(gpScene->mlPolygonArea)
                   : QList<IPedestrianPolygonRegion*>();
}

QList<IPedestrianSideWalkRegion*> NetInterfaceBaseImpl::pedestrianSideWalkRegions()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianSideWalkRegion>(gpScene->mlSideWalk)
                   : QList<IPedestrianSideWalkRegion*>();
}

QList<IPedestrianCrossWalkRegion*> NetInterfaceBaseImpl::pedestrianCrossWalkRegions()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianCrossWalkRegion>(gpScene->mlCrossWalk)
                   : QList<IPedestrianCrossWalkRegion*>();
}

QList<IPedestrianStairRegion*> NetInterfaceBaseImpl::pedestrianStairRegions()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianStairRegion>(gpScene->mlQueueRegion)
                   : QList<IPedestrianStairRegion*>();
}

QList<IPedestrianPathPoint*> NetInterfaceBaseImpl::pedestrianPathStartPoints()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianPathPoint>(gpScene->mlPathStartPoint)
                   : QList<IPedestrianPathPoint*>();
}

QList<IPedestrianPathPoint*> NetInterfaceBaseImpl::pedestrianPathEndPoints()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianPathPoint>(gpScene->mlPathEndPoint)
                   : QList<IPedestrianPathPoint*>();
}

QList<IPedestrianPathPoint*> NetInterfaceBaseImpl::pedestrianPathDecisionPoints()
{
    return gpScene ? NetPedestrianApi::interfacesOf<IPedestrianPathPoint>(gpScene->mlPedestrianDecisionPoint)
                   : QList<IPedestrianPathPoint*>();
}

// ---- look-ups -------------------------------------------------------------------------------

IPedestrianRegion* NetInterfaceBaseImpl::findPedestrianRegion(long id)
{
    return gpScene ? gpScene->findPedestrianAreaById(id) : nullptr;
}

IPedestrianRectRegion* NetInterfaceBaseImpl::findPedestrianRectRegion(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlRectArea, id) : nullptr;
}

IPedestrianEllipseRegion* NetInterfaceBaseImpl::findPedestrianEllipseRegion(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlEllipseArea, id) : nullptr;
}

IPedestrianTriangleRegion* NetInterfaceBaseImpl::findPedestrianTriangleRegion(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlTriangleArea, id) : nullptr;
}

IPedestrianFanShapeRegion* NetInterfaceBaseImpl::findPedestrianFanShapeRegion(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlFanShapeArea, id) : nullptr;
}

IPedestrianPolygonRegion* NetInterfaceBaseImpl::findPedestrianPolygonRegion(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlPolygonArea, id) : nullptr;
}

IPedestrianSideWalkRegion* NetInterfaceBaseImpl::findPedestrianSideWalkRegion(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlSideWalk, id) : nullptr;
}

IPedestrianCrossWalkRegion* NetInterfaceBaseImpl::findPedestrianCrossWalkRegion(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlCrossWalk, id) : nullptr;
}

IPedestrianStairRegion* NetInterfaceBaseImpl::findPedestrianStairRegion(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlQueueRegion, id) : nullptr;
}

IPedestrianPathPoint* NetInterfaceBaseImpl::findPedestrianPathStartPoint(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlPathStartPoint, id) : nullptr;
}

IPedestrianPathPoint* NetInterfaceBaseImpl::findPedestrianPathEndPoint(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlPathEndPoint, id) : nullptr;
}

IPedestrianPathPoint* NetInterfaceBaseImpl::findPedestrianDecisionPoint(long id)
{
    return gpScene ? NetPedestrianApi::itemWithId(gpScene->mlPedestrianDecisionPoint, id) : nullptr;
}

// ---- removal: never a question; an undo record for triangles only ----------------------------

void NetInterfaceBaseImpl::removePedestrianRectRegion(IPedestrianRectRegion* region)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsRectItem*>(region),
                                         [](auto* item) { gpScene->removeGRectPedestrianArea(item, false, false); });
}

void NetInterfaceBaseImpl::removePedestrianEllipseRegion(IPedestrianEllipseRegion* region)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsEllipseItem*>(region),
                                         [](auto* item) { gpScene->removeGEllipsePedestrianArea(item, false, false); });
}

void NetInterfaceBaseImpl::removePedestrianTriangleRegion(IPedestrianTriangleRegion* region)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsTriangleItem*>(region),
                                         [](auto* item) { gpScene->removeGTrianglePedestrianArea(item, false, true); });
}

void NetInterfaceBaseImpl::removePedestrianFanShapeRegion(IPedestrianFanShapeRegion* region)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsFanShapeItem*>(region),
                                         [](auto* item) {
                                             gpScene->removeGFanShapePedestrianArea(item, false, false);
                                         });
}

void NetInterfaceBaseImpl::removePedestrianPolygonRegion(IPedestrianPolygonRegion* region)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsPolygonItem*>(region),
                                         [](auto* item) { gpScene->removeGPolygonPedestrianArea(item, false, false); });
}

void NetInterfaceBaseImpl::removePedestrianSideWalkRegion(IPedestrianSideWalkRegion* region)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsSideWalkItem*>(region),
                                         [](auto* item) {
                                             gpScene->removeGSideWalkPedestrianArea(item, false, false);
                                         });
}

void NetInterfaceBaseImpl::removePedestrianCrossWalkRegion(IPedestrianCrossWalkRegion* region)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsCrossWalkItem*>(region),
                                         [](auto* item) {
                                             gpScene->removeGCrossWalkPedestrianArea(item, false, false);
                                         });
}

void NetInterfaceBaseImpl::removePedestrianStairRegion(IPedestrianStairRegion* region)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsQueueRegionItem*>(region),
                                         [](auto* item) { gpScene->removeGQueueRegionArea(item, false, false); });
}

void NetInterfaceBaseImpl::removePedestrianPathStartPoint(IPedestrianPathPoint* point)
{
    // A decision point is a start point by class but lives in its own list:
    // removed as a start point it would stay listed there after its deletion.
    if (dynamic_cast<TGraphicsPedestrianDecisionPoint*>(point))
        return;
    NetPedestrianApi::removeBetweenSteps(
        dynamic_cast<TGraphicsPedestrianPathStartPoint*>(point),
        [](auto* item) { gpScene->removeGPedestrianPathStartPoint(item); });
}

void NetInterfaceBaseImpl::removePedestrianPathEndPoint(IPedestrianPathPoint* point)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsPedestrianPathEndPoint*>(point),
                                         [](auto* item) { gpScene->removeGPedestrianPathEndPoint(item); });
}

void NetInterfaceBaseImpl::removePedestrianDecisionPoint(IPedestrianPathPoint* point)
{
    NetPedestrianApi::removeBetweenSteps(dynamic_cast<TGraphicsPedestrianDecisionPoint*>(point),
                                         [](auto* item) { gpScene->removeGPedestrianDecisionPoint(item); });
}
