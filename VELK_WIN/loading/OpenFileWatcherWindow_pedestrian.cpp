#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"
#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianPathData.h"
#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtCore/QMetaObject>
#include <QtCore/QReadWriteLock>
#include <QtGui/QPixmap>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QGraphicsItemGroup>

#include <memory>

namespace OpenFileWatcherPedestrian {

constexpr int kDefaultLayerText = 378;   // "基础": name stem of the default layer
constexpr char kLayerIdSequence[] = "LayerId";

// The pedestrian model, as far as the items can reach it: its registered
// network context, or null while no model is loaded.
IPedestrianNetContext* modelContext()
{
    return PedestrianNetContextProvider::getContext();
}

// Builds the area item from its record (the item copies what it needs), files
// it in the scene's list of its kind and in the Qt scene. The record is
// released in every case.
template <typename Item, typename Record>
void fileArea(Record* record, QList<Item*> GraphicsScene::*list)
{
    std::unique_ptr<Record> owned(record);
    if (!owned || !gpScene)
        return;
    auto* item = new Item(owned.get(), nullptr, false);
    (gpScene->*list).append(item);
    gpScene->addItem(item);
}

// Ties a path point's removal signal to the model's slot of that name when the
// model behind the context is a QObject offering that slot; a model without
// it learns of removals through the items' own calls.
void connectRemoval(QObject* point, const char* signal, IPedestrianNetContext* context, const char* slot)
{
    auto* model = dynamic_cast<QObject*>(context);
    if (!model || !point)
        return;
    const QByteArray slotSignature = QMetaObject::normalizedSignature(slot);
    if (model->metaObject()->indexOfSlot(slotSignature.constData()) < 0)
        return;
    // The "2" and "1" prefixes are what SIGNAL() and SLOT() put before a signature.
    QObject::connect(point, QByteArray("2" + QMetaObject::normalizedSignature(signal)).constData(), model,
                     QByteArray("1" + slotSignature).constData());
}

// The scene item of an area, the parent of the points that stand in it; null
// for an area that is not in the scene.
QGraphicsItem* areaItemOf(IGraphicsRegionItem* area)
{
    return area ? area->getItem() : nullptr;
}

template <typename Point>
Point* findPoint(const QList<Point*>& points, long id)
{
    for (Point* point : points) {
        if (point && point->getId() == id)
            return point;
    }
    return nullptr;
}

// A start or decision point (the same item family, the same model slot) in its area.
template <typename Point, typename Record>
Point* placeStartPoint(Record* record, long id, QList<Point*> GraphicsScene::*list)
{
    std::unique_ptr<Record> owned(record);
    IPedestrianNetContext* context = modelContext();
    if (!owned || !context || !gpScene)
        return nullptr;
    QGraphicsItem* areaItem = areaItemOf(gpScene->findPedestrianAreaById(owned->areaId));
    if (!areaItem)
        return nullptr;
    auto* point = new Point(context, areaItem);
    connectRemoval(point, "sigStartPointRemoved(TGraphicsPedestrianPathStartPoint*)", context,
                   "onPedestrianPathStartPointRemoved(TGraphicsPedestrianPathStartPoint*)");
    point->setPos(owned->pos);
    point->setId(id);
    point->setName(owned->name);
    (gpScene->*list).append(point);
    return point;
}

} // namespace OpenFileWatcherPedestrian

void OpenFileWatcherWindow::createGPedestrianRectArea(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianRectArea(db, netId, id), &GraphicsScene::mlRectArea);
}

void OpenFileWatcherWindow::createGPedestrianEllipseArea(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianEllipseArea(db, netId, id),
                                        &GraphicsScene::mlEllipseArea);
}

void OpenFileWatcherWindow::createGPedestrianTriangleArea(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianTriangleArea(db, netId, id),
                                        &GraphicsScene::mlTriangleArea);
}

void OpenFileWatcherWindow::createGPedestrianFanShapeArea(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianFanShapeArea(db, netId, id),
                                        &GraphicsScene::mlFanShapeArea);
}

void OpenFileWatcherWindow::createGPedestrianPolygonArea(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianPolygonArea(db, netId, id),
                                        &GraphicsScene::mlPolygonArea);
}

void OpenFileWatcherWindow::createGPedestrianSideWalk(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianSideWalk(db, netId, id), &GraphicsScene::mlSideWalk);
}

void OpenFileWatcherWindow::createGPedestrianCrossWalk(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianCrossWalk(db, netId, id), &GraphicsScene::mlCrossWalk);
}

void OpenFileWatcherWindow::createGPedestrianGateGroup(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianGateGroup(db, netId, id),
                                        &GraphicsScene::mlPedestrianGateGroup);
}

void OpenFileWatcherWindow::createGPedestrianQueueRegion(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::fileArea(DBTools::selectPedestrianQueueRegion(db, netId, id),
                                        &GraphicsScene::mlQueueRegion);
}

void OpenFileWatcherWindow::createGCrossWalkTrafficLight(QSqlDatabase& db, long netId, long id)
{
    std::unique_ptr<CrossWalkSignalLamp> record(DBTools::selectCrossWalkTrafficLight(db, netId, id));
    if (!record || !gpScene)
        return;
    TGraphicsCrossWalkItem* crossWalk = gpScene->findCrossWalkByid(record->crossWalkId);
    if (!crossWalk)
        return;
    // The lamp is stored in the cross walk's own coordinates; the cross walk
    // takes the record, and deletes it when it refuses the lamp.
    const QPointF scenePos = crossWalk->mapToScene(record->pos);
    crossWalk->addTrafficLight(record.release(), scenePos);
}

void OpenFileWatcherWindow::createPedestrianPathStartPoint(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::placeStartPoint(DBTools::selectPedestrianPathStartPoint(db, netId, id), id,
                                               &GraphicsScene::mlPathStartPoint);
}

void OpenFileWatcherWindow::createPedestrianDecisionPoint(QSqlDatabase& db, long netId, long id)
{
    OpenFileWatcherPedestrian::placeStartPoint(DBTools::selectPedestrianDecisionPoint(db, netId, id), id,
                                               &GraphicsScene::mlPedestrianDecisionPoint);
}

void OpenFileWatcherWindow::createPedestrianPathEndPoint(QSqlDatabase& db, long netId, long id)
{
    std::unique_ptr<PedestrianPathEndPoint> record(DBTools::selectPedestrianPathEndPoint(db, netId, id));
    IPedestrianNetContext* context = OpenFileWatcherPedestrian::modelContext();
    if (!record || !context || !gpScene)
        return;
    QGraphicsItem* areaItem = OpenFileWatcherPedestrian::areaItemOf(gpScene->findPedestrianAreaById(record->areaId));
    if (!areaItem)
        return;
    auto* point = new TGraphicsPedestrianPathEndPoint(context, areaItem);
    OpenFileWatcherPedestrian::connectRemoval(point, "sigEndPointRemoved(TGraphicsPedestrianPathEndPoint*)", context,
                                              "onPedestrianPathEndPointRemoved(TGraphicsPedestrianPathEndPoint*)");
    point->setPos(record->pos);
    point->setId(id);
    gpScene->mlPathEndPoint.append(point);
}

TGraphicsPedestrianPathPoint* OpenFileWatcherWindow::createPedestrianPathMiddlePoint(QSqlDatabase& db, long netId,
                                                                                    long id)
{
    std::unique_ptr<PedestrianPathMiddlePoint> record(DBTools::selectPedestrianPathMiddlePoint(db, netId, id));
    IPedestrianNetContext* context = OpenFileWatcherPedestrian::modelContext();
    if (!record || !context || !gpScene)
        return nullptr;
    IGraphicsRegionItem* area = gpScene->findPedestrianAreaById(record->areaId);
    QGraphicsItem* areaItem = OpenFileWatcherPedestrian::areaItemOf(area);
    if (!areaItem)
        return nullptr;
    TGraphicsPedestrianPathPoint* point = nullptr;
    if (areaItem->type() == NetItemType::GPedestrianGateGroupType) {
        // A point on a gate belongs to that gate of the group.
        if (auto* group = dynamic_cast<TGraphicsPedestrianGateGroup*>(area))
            point = group->addPedestrianPathPoint(context, areaItem->mapToScene(record->pos));
    } else {
        point = new TGraphicsPedestrianPathPoint(context, areaItem);
    }
    if (!point)
        return nullptr;
    OpenFileWatcherPedestrian::connectRemoval(point, "sigPointRemoved(TGraphicsPedestrianPathPoint*)", context,
                                              "onRemovePedestrianPathPoint(TGraphicsPedestrianPathPoint*)");
    point->setPos(record->pos);
    point->setId(id);
    return point;
}

void OpenFileWatcherWindow::createPedestrianPath(QSqlDatabase& db, long netId, long id,
                                                 const QHash<long, TGraphicsPedestrianPathPoint*>& middlePoints)
{
    std::unique_ptr<PedestrianPathData> record(DBTools::selectPedestrianPath(db, netId, id));
    IPedestrianNetContext* context = OpenFileWatcherPedestrian::modelContext();
    if (!record || !context || !gpScene)
        return;
    const long startId = record->pedestrianPathStartPointId;
    TGraphicsPedestrianPathStartPoint* start = OpenFileWatcherPedestrian::findPoint(gpScene->mlPathStartPoint, startId);
    if (!start)
        start = OpenFileWatcherPedestrian::findPoint(gpScene->mlPedestrianDecisionPoint, startId);
    TGraphicsPedestrianPathEndPoint* end =
        OpenFileWatcherPedestrian::findPoint(gpScene->mlPathEndPoint, long(record->pedestrianPathEndPointId));
    if (!start || !end)
        return;
    // The path goes through the middle points that exist, in stored order.
    QList<int> present;
    for (int middleId : qAsConst(record->pedestrianPathMiddlePointIds)) {
        if (middlePoints.value(middleId))
            present.append(middleId);
    }
    record->pedestrianPathMiddlePointIds = present;
    // The model builds the path from its points and takes the record.
    context->restorePedestrianPath(record.release());
}

void OpenFileWatcherWindow::createPedestrianType(QSqlDatabase& db, long netId, long id)
{
    std::unique_ptr<PedestrianType> record(DBTools::selectPedestrianType(db, netId, id));
    if (record)
        ghPedestrianType.insert(record->pedestrianTypeCode, *record);
}

void OpenFileWatcherWindow::createPedestrianComposition(QSqlDatabase& db, long netId, long id)
{
    std::unique_ptr<PedestrianComposition> record(DBTools::selectPedestrianComposition(db, netId, id));
    if (record)
        ghPedestrianComposition.insert(record->compositionCode, *record);
}

void OpenFileWatcherWindow::createPedestrianDecisionPointConfigInfo(QSqlDatabase& db, long netId, long id)
{
    std::unique_ptr<PedestrianDecisionPointConfigInfo> record(
        DBTools::selectPedestrianDecisionPointConfigInfo(db, netId, id));
    IPedestrianNetContext* context = OpenFileWatcherPedestrian::modelContext();
    if (!record || !context)
        return;
    const long pointId = record->pedestrianDecisionPointId;
    context->restoreDecisionPointConfigInfo(pointId, record.release());
}

void OpenFileWatcherWindow::createPedestrianPathStartPointConfigInfo(QSqlDatabase& db, long netId, long id)
{
    std::unique_ptr<PedestrianPathStartPointConfigInfo> record(
        DBTools::selectPedestrianPathStartPointConfigInfo(db, netId, id));
    IPedestrianNetContext* context = OpenFileWatcherPedestrian::modelContext();
    if (!record || !context)
        return;
    const long pointId = record->pedestrianPathStartPointId;
    context->restoreStartPointConfigInfo(pointId, record.release());
}

void OpenFileWatcherWindow::createPedestrianTravelDetector(QSqlDatabase& db, long netId, long id)
{
    std::unique_ptr<PedestrianTravelDetector> record(DBTools::selectPedestrianTravelDetector(db, netId, id));
    IPedestrianNetContext* context = OpenFileWatcherPedestrian::modelContext();
    if (record && context)
        context->addPedestrianTravelDetector(record.release());
}

void OpenFileWatcherWindow::createLayerInfo(QSqlDatabase& db, long netId, long id)
{
    std::unique_ptr<LayerDbInfo> record(DBTools::selectLayerConfigInfo(db, netId, id));
    if (record && gpLayerManager)
        gpLayerManager->updateLayerInfo(record->id, *record);
}

bool OpenFileWatcherWindow::createDefaultLayerInfo()
{
    if (!gpLayerManager)
        return false;
    long id = 0;
    // An id the generator did not really hand out (-1, 0) would clash with
    // later layers: no layer then.
    if (!DBTools::getIDByTableName(gDB, QString::fromLatin1(OpenFileWatcherPedestrian::kLayerIdSequence), id)
        || id < 1)
        return false;
    LayerDbInfo layer;
    layer.id = id;
    layer.name = uiTextTable()[OpenFileWatcherPedestrian::kDefaultLayerText] + QString::number(id);
    gpLayerManager->updateLayerInfo(id, layer);
    return true;
}

void OpenFileWatcherWindow::loadBackgroundMap(QSqlDatabase& db, long netId)
{
    GBackgroundMap* map = gpScene ? gpScene->backgroundMap() : nullptr;
    QGraphicsItemGroup* grid = gpScene ? gpScene->gridGroup() : nullptr;
    if (gpScene) {
        gpScene->addItem(map);
        gpScene->addItem(grid);
    }
    gNet.readConfiguration(db, netId);
    if (!gpScene)
        return;
    gpScene->setSceneRectByConfig();
    const Configuration* config = gNet.config();
    if (map) {
        {
            QWriteLocker locker(&map->imageLock());
            QPixmap picture;
            if (!config->backgroundMap.isEmpty())
                picture.loadFromData(config->backgroundMap);
            map->setPixmap(picture);
        }
        map->setScaleFactor(config->scaleFactor);
        map->setVisible(config->showBackgroundMap);
    }
    if (grid)
        grid->setVisible(config->showGrid);
    gpScene->update(gpScene->sceneRect());
}

bool OpenFileWatcherWindow::encryptFile(QString path)
{
    // Version 0: the key of the schema version now in use.
    return DBTools::encryptDecryptFileByKey1(gDB, path, 0);
}
