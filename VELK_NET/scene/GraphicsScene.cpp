// GraphicsScene: construction, assignment, admission of items into the
// registries and the Qt scene, customer items, the selection handler and the
// queued vehicle slots.

#include "VELK_NET/scene/GraphicsScene.h"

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
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <QtWidgets/QGraphicsItemGroup>

GraphicsScene* gpScene = nullptr;
QList<GraphicsScene*> GraphicsScene::mlBackup;
QList<GraphicsScene*> GraphicsScene::mlBackupTemp;

namespace GraphicsSceneAdmission {

// Stacking of the scene's own layers: the background map at the base, the
// grid group just above it, every network item above both.
constexpr double kBaseZ = -100000.0;
constexpr double kGridGroupZ = kBaseZ + 10.0;

} // namespace GraphicsSceneAdmission

GraphicsScene::GraphicsScene(GraphicsView* view, QObject* parent)
    : QObject(parent)
{
    if (view)
        createQtScene(view);
}

GraphicsScene::~GraphicsScene()
{
    // The undo records are the scene's own, whether or not a reset ran.
    releaseOperInfo();
    // The background map and the grid group are the scene's own. A removal of
    // every item takes them out of the Qt scene, which then no longer frees them.
    if (mpScene) {
        for (QGraphicsItem* own : {static_cast<QGraphicsItem*>(mpBackgroundMap), static_cast<QGraphicsItem*>(mpGridGroup)}) {
            if (own && own->scene() != mpScene.data())
                delete own;
        }
    }
    if (mbOwnsQtScene && mpScene) {
        // The items belong to their owners, not to the Qt scene.
        const QList<QGraphicsItem*> items = mpScene->items();
        for (QGraphicsItem* item : items) {
            if (!item->parentItem() && item != mpBackgroundMap && item != mpGridGroup)
                mpScene->removeItem(item);
        }
        delete mpScene.data();
    }
    if (gpScene == this)
        gpScene = nullptr;
}

void GraphicsScene::createQtScene(GraphicsView* parentView)
{
    using namespace GraphicsSceneAdmission;
    mpScene = new QGraphicsScene(parentView);
    mpBackgroundMap = new GBackgroundMap(nullptr);
    mpBackgroundMap->setZValue(kBaseZ);
    mpScene->addItem(mpBackgroundMap);
    mpGridGroup = new QGraphicsItemGroup();
    mpGridGroup->setZValue(kGridGroupZ);
    mpScene->addItem(mpGridGroup);
    connect(mpScene.data(), &QGraphicsScene::selectionChanged, this, &GraphicsScene::onSelectionChanged);
}

void GraphicsScene::attachView(GraphicsView* view)
{
    if (!mpScene && view) {
        createQtScene(nullptr);
        mbOwnsQtScene = true;
    }
    if (view)
        view->setScene(mpScene);
}

void GraphicsScene::operator=(GraphicsScene& other)
{
    if (&other == this)
        return;
    mlGLink = other.mlGLink;
    mlGLane = other.mlGLane;
    mlGGuideArrow = other.mlGGuideArrow;
    mlGConnector = other.mlGConnector;
    mlGConnectorArea = other.mlGConnectorArea;
    mlGLaneConnector = other.mlGLaneConnector;
    mlGDecisionPoint = other.mlGDecisionPoint;
    mlGRouting = other.mlGRouting;
    mlGDeparturePoint = other.mlGDeparturePoint;
    mlGSignalLamp = other.mlGSignalLamp;
    mlGVehicleDrivInfoCollector = other.mlGVehicleDrivInfoCollector;
    mlGVehicleQueueCounter = other.mlGVehicleQueueCounter;
    mlGVehicleTravelDetector = other.mlGVehicleTravelDetector;
    mlGVehicleDetector = other.mlGVehicleDetector;
    mlGReduceSpeedArea = other.mlGReduceSpeedArea;
    mlUnplacedGReduceSpeedArea = other.mlUnplacedGReduceSpeedArea;
    mlGBusStation = other.mlGBusStation;
    mlGBusLine = other.mlGBusLine;
    mlCustomerItem = other.mlCustomerItem;
    mlFutureCustomerItem = other.mlFutureCustomerItem;
    mlCustomerItemRemovedInSimu = other.mlCustomerItemRemovedInSimu;
}

void GraphicsScene::onSceneThread(const std::function<void()>& f)
{
    if (QThread::currentThread() == thread())
        f();
    else
        QMetaObject::invokeMethod(this, f, Qt::QueuedConnection);
}

// --- admission ------------------------------------------------------------------------

void GraphicsScene::addItemToList(QGraphicsItem* item)
{
    if (!item)
        return;
    // The kind is checked here; qgraphicsitem_cast cannot check our own kinds.
    switch (item->type()) {
    case GLink::kType:
        mlGLink.append(static_cast<GLink*>(item));
        break;
    case GLane::kType:
        mlGLane.append(static_cast<GLane*>(item));
        break;
    case GConnector::kType:
        // The registry also enters it into the live scene's pair index (under
        // the connector map's mutex), whichever scene admits it.
        mlGConnector.append(static_cast<GConnector*>(item));
        break;
    case GLaneConnector::kType:
        mlGLaneConnector.append(static_cast<GLaneConnector*>(item));
        break;
    case GDecisionPoint::kType:
        mlGDecisionPoint.append(static_cast<GDecisionPoint*>(item));
        break;
    case GDeparturePoint::kType:
        mlGDeparturePoint.append(static_cast<GDeparturePoint*>(item));
        break;
    case GSignalLamp::kType:
        if (!mlGSignalLamp.contains(static_cast<GSignalLamp*>(item)))
            mlGSignalLamp.append(static_cast<GSignalLamp*>(item));
        break;
    case GVehicleDetector::kType:
        if (!mlGVehicleDetector.contains(static_cast<GVehicleDetector*>(item)))
            mlGVehicleDetector.append(static_cast<GVehicleDetector*>(item));
        break;
    case GVehicleDrivInfoCollector::kType:
        mlGVehicleDrivInfoCollector.append(static_cast<GVehicleDrivInfoCollector*>(item));
        break;
    case GVehicleQueueCounter::kType:
        mlGVehicleQueueCounter.append(static_cast<GVehicleQueueCounter*>(item));
        break;
    case GVehicleTravelDetector::kType:
        mlGVehicleTravelDetector.append(static_cast<GVehicleTravelDetector*>(item));
        break;
    case GReduceSpeedArea::kType:
        mlGReduceSpeedArea.append(static_cast<GReduceSpeedArea*>(item));
        break;
    case GBusStation::kType:
        mlGBusStation.append(static_cast<GBusStation*>(item));
        break;
    case GBusLine::kType:
        mlGBusLine.append(static_cast<GBusLine*>(item));
        break;
    case GGuideArrow::kType:
        mlGGuideArrow.append(static_cast<GGuideArrow*>(item));
        break;
    case GConnectorArea::kType:
        mlGConnectorArea.append(static_cast<GConnectorArea*>(item));
        break;
    case NetItemType::GRoadWorkZoneType:
    case NetItemType::GAccidentZoneType:
        // Into the customer items only; the road index waits for the relations.
        if (auto* customer = dynamic_cast<CustomerGraphicsObject*>(item))
            mlCustomerItem.append(customer);
        break;
    default:
        break;
    }
}

void GraphicsScene::addItemToList(GRouting* routing)
{
    mlGRouting.append(routing);
}

void GraphicsScene::addItem(QGraphicsItem* item)
{
    if (mpScene && item && item->scene() != mpScene)
        mpScene->addItem(item);
}

void GraphicsScene::removeItem(QGraphicsItem* item)
{
    if (mpScene && item && item->scene() == mpScene)
        mpScene->removeItem(item);
}

void GraphicsScene::removeItems()
{
    if (!mpScene)
        return;
    const QList<QGraphicsItem*> all = mpScene->items();
    for (QGraphicsItem* item : all)
        item->setSelected(false);
    // Top-level items only: children leave with their parents.
    for (QGraphicsItem* item : all) {
        if (!item->parentItem())
            mpScene->removeItem(item);
    }
}

void GraphicsScene::doSafeAddItem(QGraphicsItem* pItem)
{
    QWriteLocker lock(&mSceneLock);
    addItem(pItem);
}

void GraphicsScene::doSafeRemoveItem(QGraphicsItem* pItem)
{
    QWriteLocker lock(&mSceneLock);
    removeItem(pItem);
}

void GraphicsScene::addGConnectorWithLocker(GConnector* connector)
{
    if (!connector)
        return;
    QWriteLocker lock(&mSceneLock);
    mlGConnector.append(connector);
    addItem(connector);
    connector->setVisible(true);
}

void GraphicsScene::addGLinkWithLocker(GLink* link)
{
    // Like the connector variant: into the registry and the Qt scene, shown.
    if (!link)
        return;
    QWriteLocker lock(&mSceneLock);
    mlGLink.append(link);
    addItem(link);
    link->setVisible(true);
}

void GraphicsScene::clear()
{
    if (mpScene)
        mpScene->clear();
}

void GraphicsScene::clearSelection()
{
    if (mpScene)
        mpScene->clearSelection();
}

// --- customer items ---------------------------------------------------------------------

void GraphicsScene::addCustomerItem(CustomerGraphicsObject* item)
{
    if (!item || mlCustomerItem.contains(item))
        return;
    mlCustomerItem.append(item);
    // May run on the simulation's manager thread: the Qt side follows on ours.
    QPointer<CustomerGraphicsObject> guarded(item);
    onSceneThread([this, guarded] {
        if (guarded)
            addItem(guarded);
    });
    ISection* road = item->road();
    if (!mhCustomerItemByRoad.contains(road, item))
        mhCustomerItemByRoad.insert(road, item);
}

void GraphicsScene::addCustomerItemRemoveInSimu(CustomerGraphicsObject* item)
{
    if (!item || mlCustomerItemRemovedInSimu.contains(item))
        return;
    mlCustomerItemRemovedInSimu.append(item);
    QPointer<CustomerGraphicsObject> guarded(item);
    onSceneThread([guarded] {
        if (guarded) {
            guarded->setVisible(true);
            guarded->setSelected(true);
        }
    });
}

void GraphicsScene::addFutureCustomerItem(CustomerGraphicsObject* item)
{
    if (!item || mlFutureCustomerItem.contains(item))
        return;
    mlParkedCustomerItem.removeAll(item);
    mlFutureCustomerItem.append(item);
}

void GraphicsScene::putGSignalLampToMap(GSignalLamp* lamp)
{
    if (!lamp)
        return;
    ILaneObject* key = lamp->mpLaneObject;
    // One lamp per lane object through this path; the relations index them all.
    if (mhGSignalLampOnLaneObject.contains(key))
        return;
    mhGSignalLampOnLaneObject.insertUnique(key, lamp);
}

// --- selection ------------------------------------------------------------------------

void GraphicsScene::onSelectionChanged()
{
    const QList<QGraphicsItem*> selected = selectedItems();
    QList<GRouting*> highlighted;
    QList<GRouting*> plain;
    const ListHash<GDecisionPoint*> points = mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        if (!point)
            continue;
        QList<GRouting*>& target = point->isSelected() ? highlighted : plain;
        target.append(point->mlGRouting);
    }
    for (QGraphicsItem* item : selected) {
        if (item->type() != GVehicleTravelDetector::kType)
            continue;
        auto* detector = static_cast<GVehicleTravelDetector*>(item);
        const long id = detector->id();
        const bool start = detector->mbStartDetector;
        for (GVehicleTravelDetector* partner : qAsConst(mlGVehicleTravelDetector)) {
            if (partner && partner->id() == id && partner->mbStartDetector != start) {
                partner->setSplash(1);
                break;
            }
        }
    }
    // Unselected first, so that what a selected point's routes share stays lit.
    for (GRouting* routing : qAsConst(plain))
        routing->selectGLinkAndGConnector(false);
    for (GRouting* routing : qAsConst(highlighted))
        routing->selectGLinkAndGConnector(true);
    if (gpView && mpScene)
        mpScene->update(mpScene->sceneRect());
}
