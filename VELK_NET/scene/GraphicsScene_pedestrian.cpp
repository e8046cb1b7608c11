// The scene's pedestrian lists: the regions of the pedestrian model, the
// removals of pedestrian items and their release with the scene.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGate.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/ISignalPhase.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGraphicsScene>

namespace GraphicsScenePedestrian {

QString text(const char* source)
{
    return QCoreApplication::translate("GraphicsScene", source);
}

QString questionTitle()
{
    return text("提示信息");
}

// Out of its graphics parent, the selection and the Qt scene.
void detach(QGraphicsItem* item)
{
    item->setParentItem(nullptr);
    item->setSelected(false);
    if (QGraphicsScene* qscene = item->scene())
        qscene->removeItem(item);
}

// The designed removal of one region kind: the question, the undo record,
// then out of everything and deleted.
template <typename Area>
void removeArea(QList<Area*>& list, Area* item, bool bAsk, bool bRecord, const QString& question)
{
    if (!item)
        return;
    if (bAsk && gpView && !PedestrianItemTools::confirm(gpView, questionTitle(), question))
        return;
    if (bRecord)
        item->recordRemoveOperation(nullptr);
    item->setParent(nullptr);
    detach(item);
    list.removeAll(item);
    delete item;
}

template <typename Item>
void deleteListed(QList<Item*>& list)
{
    const QList<Item*> items = list;
    list.clear();
    for (Item* item : items) {
        if (QGraphicsScene* qscene = item->scene())
            qscene->removeItem(item);
        delete item;
    }
}

// Items of the list, each out of its graphics parent first; the list emptied before.
template <typename Item>
void deleteDetached(QList<Item*>& list)
{
    const QList<Item*> items = list;
    list.clear();
    for (Item* item : items) {
        item->setParentItem(nullptr);
        delete item;
    }
}

template <typename Region>
QList<IGraphicsRegionItem*> regionsOf(const QList<Region*>& list)
{
    QList<IGraphicsRegionItem*> regions;
    regions.reserve(list.size());
    for (Region* item : list)
        regions.append(item);
    return regions;
}

void releasePedestrianItems(GraphicsScene* scene)
{
    if (IPedestrianNetContext* context = PedestrianNetContextProvider::getContext())
        context->releaseItems();
    deleteListed(scene->mlRectArea);
    deleteListed(scene->mlEllipseArea);
    deleteListed(scene->mlTriangleArea);
    deleteListed(scene->mlFanShapeArea);
    deleteListed(scene->mlPolygonArea);
    deleteListed(scene->mlSideWalk);
    // A light looks into this list when it dies: the list is emptied first.
    deleteDetached(scene->mlCrossWalkTrafficLight);
    deleteListed(scene->mlCrossWalk);
    deleteListed(scene->mlPedestrianGateGroup);
    deleteListed(scene->mlQueueRegion);
    // Points that stood in a deleted region went with it and left their lists.
    deleteDetached(scene->mlPathStartPoint);
    deleteDetached(scene->mlPedestrianDecisionPoint);
    deleteDetached(scene->mlPathEndPoint);
}

} // namespace GraphicsScenePedestrian

void GraphicsScene::releasePedestrianItems()
{
    GraphicsScenePedestrian::releasePedestrianItems(this);
}

TGraphicsCrossWalkItem* GraphicsScene::findCrossWalkByid(long id) const
{
    for (TGraphicsCrossWalkItem* item : mlCrossWalk) {
        if (item && static_cast<const IGraphicsRegionItem*>(item)->getId() == id)
            return item;
    }
    return nullptr;
}

IGraphicsRegionItem* GraphicsScene::findPedestrianAreaById(long id) const
{
    // Polygons before fans here, unlike the listing of all regions.
    const QList<QList<IGraphicsRegionItem*>> lists = {
        GraphicsScenePedestrian::regionsOf(mlRectArea),     GraphicsScenePedestrian::regionsOf(mlEllipseArea),
        GraphicsScenePedestrian::regionsOf(mlTriangleArea), GraphicsScenePedestrian::regionsOf(mlPolygonArea),
        GraphicsScenePedestrian::regionsOf(mlFanShapeArea), GraphicsScenePedestrian::regionsOf(mlSideWalk),
        GraphicsScenePedestrian::regionsOf(mlCrossWalk),    GraphicsScenePedestrian::regionsOf(mlQueueRegion),
        GraphicsScenePedestrian::regionsOf(mlPedestrianGateGroup)};
    for (const QList<IGraphicsRegionItem*>& list : lists) {
        for (IGraphicsRegionItem* item : list) {
            if (item && item->getId() == id)
                return item;
        }
    }
    return nullptr;
}

TGraphicsTrafficLightItem* GraphicsScene::findGraphicsTrafficLightById(long id) const
{
    for (TGraphicsTrafficLightItem* item : mlCrossWalkTrafficLight) {
        if (item && item->id() == id)
            return item;
    }
    return nullptr;
}

IGraphicsRegionItem* GraphicsScene::identifyGPedestrianArea(const QPointF& p) const
{
    for (QGraphicsItem* item : items(p)) {
        if (item->type() == NetItemType::GJunctionType || !item->isVisible())
            continue;
        if (IGraphicsRegionItem* region = dynamic_cast<IGraphicsRegionItem*>(item))
            return region;
        // A handle or a point of a region: the region itself comes further down.
        if (item->parentItem() && dynamic_cast<IGraphicsRegionItem*>(item->parentItem()))
            continue;
        // Another kind on top hides the regions below it.
        return nullptr;
    }
    return nullptr;
}

QList<IGraphicsRegionItem*> GraphicsScene::getAllPedestrianRegions() const
{
    using GraphicsScenePedestrian::regionsOf;
    return regionsOf(mlRectArea) + regionsOf(mlEllipseArea) + regionsOf(mlTriangleArea) + regionsOf(mlFanShapeArea)
           + regionsOf(mlPolygonArea) + regionsOf(mlSideWalk) + regionsOf(mlCrossWalk) + regionsOf(mlQueueRegion)
           + regionsOf(mlPedestrianGateGroup);
}

void GraphicsScene::removeGPedestrianArea(IGraphicsRegionItem* item, OneOper* operation)
{
    if (!item)
        return;
    if (operation)
        item->recordRemoveOperation(operation);
    if (QGraphicsItem* graphics = item->getItem())
        GraphicsScenePedestrian::detach(graphics);
    switch (item->getGType()) {
    case TGraphicsRectItem::kType:
        mlRectArea.removeAll(dynamic_cast<TGraphicsRectItem*>(item));
        break;
    case TGraphicsEllipseItem::kType:
        mlEllipseArea.removeAll(dynamic_cast<TGraphicsEllipseItem*>(item));
        break;
    case TGraphicsTriangleItem::kType:
        mlTriangleArea.removeAll(dynamic_cast<TGraphicsTriangleItem*>(item));
        break;
    case TGraphicsFanShapeItem::kType:
        mlFanShapeArea.removeAll(dynamic_cast<TGraphicsFanShapeItem*>(item));
        break;
    case TGraphicsPolygonItem::kType:
        mlPolygonArea.removeAll(dynamic_cast<TGraphicsPolygonItem*>(item));
        break;
    case TGraphicsSideWalkItem::kType:
        mlSideWalk.removeAll(dynamic_cast<TGraphicsSideWalkItem*>(item));
        break;
    case TGraphicsCrossWalkItem::kType:
        mlCrossWalk.removeAll(dynamic_cast<TGraphicsCrossWalkItem*>(item));
        break;
    case TGraphicsQueueRegionItem::kType:
        mlQueueRegion.removeAll(dynamic_cast<TGraphicsQueueRegionItem*>(item));
        break;
    case TGraphicsPedestrianGateGroup::kType:
        // Deleted like the others, so it must not stay listed either.
        mlPedestrianGateGroup.removeAll(dynamic_cast<TGraphicsPedestrianGateGroup*>(item));
        break;
    default:
        break;
    }
    delete item;
}

void GraphicsScene::removeGRectPedestrianArea(TGraphicsRectItem* item, bool bAsk, bool bRecord)
{
    GraphicsScenePedestrian::removeArea(mlRectArea, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选面域吗？"));
}

void GraphicsScene::removeGEllipsePedestrianArea(TGraphicsEllipseItem* item, bool bAsk, bool bRecord)
{
    GraphicsScenePedestrian::removeArea(mlEllipseArea, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选面域吗？"));
}

void GraphicsScene::removeGTrianglePedestrianArea(TGraphicsTriangleItem* item, bool bAsk, bool bRecord)
{
    GraphicsScenePedestrian::removeArea(mlTriangleArea, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选面域吗？"));
}

void GraphicsScene::removeGFanShapePedestrianArea(TGraphicsFanShapeItem* item, bool bAsk, bool bRecord)
{
    GraphicsScenePedestrian::removeArea(mlFanShapeArea, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选面域吗？"));
}

void GraphicsScene::removeGPolygonPedestrianArea(TGraphicsPolygonItem* item, bool bAsk, bool bRecord)
{
    if (item && item->helperPointsMoving())
        return;
    GraphicsScenePedestrian::removeArea(mlPolygonArea, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选面域吗？"));
}

void GraphicsScene::removeGSideWalkPedestrianArea(TGraphicsSideWalkItem* item, bool bAsk, bool bRecord)
{
    GraphicsScenePedestrian::removeArea(mlSideWalk, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选人行道吗？"));
}

void GraphicsScene::removeGCrossWalkPedestrianArea(TGraphicsCrossWalkItem* item, bool bAsk, bool bRecord)
{
    GraphicsScenePedestrian::removeArea(mlCrossWalk, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选人行横道吗？"));
}

void GraphicsScene::removeGQueueRegionArea(TGraphicsQueueRegionItem* item, bool bAsk, bool bRecord)
{
    GraphicsScenePedestrian::removeArea(mlQueueRegion, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选扶梯吗？"));
}

void GraphicsScene::removeGPedestrianGateGroup(TGraphicsPedestrianGateGroup* item, bool bAsk, bool bRecord)
{
    GraphicsScenePedestrian::removeArea(mlPedestrianGateGroup, item, bAsk, bRecord, GraphicsScenePedestrian::text("确定删除所选面域吗？"));
}

void GraphicsScene::removeGPedestrianGate(TGraphicsPedestrianGate* gate)
{
    if (!gate)
        return;
    if (TGraphicsPedestrianGateGroup* group = gate->getGateGroup())
        group->removePedestrianGate(gate);
    GraphicsScenePedestrian::detach(gate);
    delete gate;
}

void GraphicsScene::removeGPedestrianPathStartPoint(TGraphicsPedestrianPathStartPoint* point)
{
    if (!point)
        return;
    GraphicsScenePedestrian::detach(point);
    mlPathStartPoint.removeAll(point);
    delete point;
}

void GraphicsScene::removeGPedestrianPathEndPoint(TGraphicsPedestrianPathEndPoint* point)
{
    if (!point)
        return;
    GraphicsScenePedestrian::detach(point);
    mlPathEndPoint.removeAll(point);
    delete point;
}

void GraphicsScene::removeGPedestrianDecisionPoint(TGraphicsPedestrianDecisionPoint* point)
{
    if (!point)
        return;
    GraphicsScenePedestrian::detach(point);
    mlPedestrianDecisionPoint.removeAll(point);
    delete point;
}

void GraphicsScene::removeGCrossWalkTrafficLights(TGraphicsTrafficLightItem* light)
{
    if (!light)
        return;
    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    if (net) {
        QList<long> phaseIds;
        for (ISignalPhase* phase : light->lsignalPhases()) {
            if (phase)
                phaseIds.append(phase->id());
        }
        for (long id : qAsConst(phaseIds))
            net->removeSignalPhaseFromLamp(int(id), light);
    }
    GraphicsScenePedestrian::detach(light);
    mlCrossWalkTrafficLight.removeAll(light);
    delete light;
    if (gpView)
        gpView->setCurrentItem(nullptr);
}
