// GraphicsScene: reset for the next network, release of every item, record
// and undo record, and the teardown on shutdown. Items own one another in
// several ways (graphics children, a link's lanes, the shared record of a
// travel detector's two items, entries shared by undo records), so the
// release first parks every live item, cuts the graphics parent links of
// everything it deletes itself, and then deletes kind by kind, each object
// exactly once.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/edit/OneOper.h"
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
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QSet>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsItemGroup>

namespace GraphicsSceneRelease {

// Moves every item of the live list into the parked list (once) and empties
// the live list.
template <typename T>
void parkAll(QList<T*>& live, QList<T*>& parked)
{
    for (T* item : qAsConst(live)) {
        if (item && !parked.contains(item))
            parked.append(item);
    }
    live.clear();
}

template <typename T>
void parkAll(ListHash<T*>& live, QList<T*>& parked)
{
    const QList<T*> items = live.toList();
    for (T* item : items) {
        if (item && !parked.contains(item))
            parked.append(item);
    }
    live.clear();
}

template <typename T>
void parkAll(ListHash<T*>& live, ListHash<T*>& parked)
{
    const QList<T*> items = live.toList();
    for (T* item : items) {
        if (item && !parked.containsItem(item))
            parked.append(item);
    }
    live.clear();
}

// The distinct elements of the list, which is emptied.
template <typename T>
QList<T*> takeDistinct(QList<T*>& list)
{
    QList<T*> distinct;
    QSet<T*> seen;
    for (T* item : qAsConst(list)) {
        if (item && !seen.contains(item)) {
            seen.insert(item);
            distinct.append(item);
        }
    }
    list.clear();
    return distinct;
}

template <typename T>
QList<T*> takeDistinct(ListHash<T*>& list)
{
    QList<T*> items = list.toList();
    list.clear();
    return takeDistinct(items);
}

// Nothing that is deleted on its own may still be a graphics child of
// another item that is deleted too.
template <typename T>
void detachAll(const QList<T*>& items)
{
    for (T* item : items)
        item->setParentItem(nullptr);
}

template <typename T>
void deleteAll(QList<T*>& list)
{
    const QList<T*> items = takeDistinct(list);
    qDeleteAll(items);
}

} // namespace GraphicsSceneRelease

using namespace GraphicsSceneRelease;

void GraphicsScene::init()
{
    releaseOperInfo();
    removeRelations();
    removeItems();
    clear();
    releaseItems();
    // The background map and the grid group live as long as the Qt scene;
    // emptied by the release, they go back into it for the next network
    // (nothing else would put them back, and adding them again is harmless).
    addItem(mpBackgroundMap);
    addItem(mpGridGroup);
    mNet.removeNet();
    DBTools::setImporting(false);
    OneOper::generId = 0;
    gNet = mNet;
    ghVehicleComposition.clear();
    {
        QWriteLocker lock(&VehicleType::mlock);
        ghVehicleType.clear();
    }
    GDecisionPoint::spGDecisionPoint = nullptr;
    GConnectorArea::generId = 0;
}

void GraphicsScene::releaseSelf()
{
    removeRelations();
    removeItems();
    clear();
    releaseItems();
    Net::releaseNet();
}

void GraphicsScene::releaseItems()
{
    // Pedestrian items first: their lights and points reach into regions of their own kinds only.
    releasePedestrianItems();
    releaseZoneItems();
    // Phase 1: every live item into its parked container.
    parkAll(mlCustomerItem, mlParkedCustomerItem);
    parkAll(mlGBusLine, mlParkedGBusLine);
    parkAll(mlGBusStation, mlParkedGBusStation);
    parkAll(mlGReduceSpeedArea, mlParkedGReduceSpeedArea);
    parkAll(mlUnplacedGReduceSpeedArea, mlParkedGReduceSpeedArea);
    parkAll(mlGVehicleDetector, mlParkedGVehicleDetector);
    parkAll(mlGVehicleTravelDetector, mlParkedGVehicleTravelDetector);
    parkAll(mlGVehicleQueueCounter, mlParkedGVehicleQueueCounter);
    parkAll(mlGVehicleDrivInfoCollector, mlParkedGVehicleDrivInfoCollector);
    parkAll(mlGSignalLamp, mlParkedGSignalLamp);
    parkAll(mlGRouting, mlParkedGRouting);
    parkAll(mlGDecisionPoint, mlParkedGDecisionPoint);
    parkAll(mlGDeparturePoint, mlParkedGDeparturePoint);
    parkAll(mlGGuideArrow, mlParkedGGuideArrow);
    parkAll(mlGConnectorArea, mlParkedGConnectorArea);
    parkAll(mlGLaneConnector, mlParkedGLaneConnector);
    {
        const QList<GConnector*> connectors = mlGConnector.toList();
        for (GConnector* connector : connectors) {
            if (connector && !mlParkedGConnector.containsItem(connector))
                mlParkedGConnector.append(connector);
        }
        mlGConnector.clear();
        QMutexLocker lock(&connectorMapMutex());
        sceneClearConnectorMap();
    }
    parkAll(mlGLane, mlParkedGLane);
    parkAll(mlGLink, mlParkedGLink);
    if (mpBackgroundMap) {
        QWriteLocker lock(&mpBackgroundMap->imageLock());
        mpBackgroundMap->setPixmap(QPixmap());
    }
    if (mpGridGroup) {
        const QList<QGraphicsItem*> children = mpGridGroup->childItems();
        for (QGraphicsItem* child : children) {
            mpGridGroup->removeFromGroup(child);
            delete child;
        }
    }

    // Every object deleted below, each once, off its graphics parent first.
    const QList<GBusLine*> busLines = takeDistinct(mlParkedGBusLine);
    const QList<GBusStation*> stations = takeDistinct(mlParkedGBusStation);
    const QList<GReduceSpeedArea*> areas = takeDistinct(mlParkedGReduceSpeedArea);
    const QList<GVehicleDetector*> vehicleDetectors = takeDistinct(mlParkedGVehicleDetector);
    const QList<GVehicleTravelDetector*> travelDetectors = takeDistinct(mlParkedGVehicleTravelDetector);
    const QList<GVehicleQueueCounter*> counters = takeDistinct(mlParkedGVehicleQueueCounter);
    const QList<GVehicleDrivInfoCollector*> collectors = takeDistinct(mlParkedGVehicleDrivInfoCollector);
    const QList<GSignalLamp*> lamps = takeDistinct(mlParkedGSignalLamp);
    const QList<GRouting*> routings = takeDistinct(mlParkedGRouting);
    const QList<GDecisionPoint*> points = takeDistinct(mlParkedGDecisionPoint);
    const QList<GDeparturePoint*> departures = takeDistinct(mlParkedGDeparturePoint);
    const QList<GGuideArrow*> arrows = takeDistinct(mlParkedGGuideArrow);
    const QList<GConnectorArea*> connectorAreas = takeDistinct(mlParkedGConnectorArea);
    const QList<CustomerGraphicsObject*> customers = takeDistinct(mlParkedCustomerItem);
    QList<CustomerGraphicsObject*> future = takeDistinct(mlFutureCustomerItem);
    // An item both parked and waiting is deleted once, with the parked ones.
    for (CustomerGraphicsObject* item : customers)
        future.removeAll(item);
    mlCustomerItemRemovedInSimu.clear();
    const QList<GConnector*> connectors = takeDistinct(mlParkedGConnector);
    const QList<GLink*> links = takeDistinct(mlParkedGLink);
    const QSet<GLink*> deletedLinks(links.cbegin(), links.cend());

    // Lane connectors: parked, retired, on the connectors and in the areas.
    QList<GLaneConnector*> laneConnectors = mlParkedGLaneConnector.toList();
    mlParkedGLaneConnector.clear();
    laneConnectors += mlRetiredGLaneConnector;
    mlRetiredGLaneConnector.clear();
    QList<QGraphicsItem*> laneConnectorParents;
    for (GConnector* connector : connectors) {
        laneConnectors += connector->mlGLaneConnector;
        connector->mlGLaneConnector.clear();
        laneConnectorParents.append(connector);
    }
    for (GConnectorArea* area : connectorAreas)
        laneConnectorParents.append(area);
    for (QGraphicsItem* parent : qAsConst(laneConnectorParents)) {
        for (QGraphicsItem* child : parent->childItems()) {
            if (child->type() == GLaneConnector::kType)
                laneConnectors.append(static_cast<GLaneConnector*>(child));
        }
    }
    laneConnectors = takeDistinct(laneConnectors);

    // Parked lanes belong to their link while it still lists them; the others
    // (taken off by a rebuild or a lane removal) are deleted here.
    QList<GLane*> orphanLanes;
    const QList<GLane*> parkedLanes = takeDistinct(mlParkedGLane);
    for (GLane* lane : parkedLanes) {
        GLink* link = lane->mpGLink;
        if (!link || !link->mlGLane.containsItem(lane))
            orphanLanes.append(lane);
        else if (!deletedLinks.contains(link))
            continue;   // a link the scene does not own keeps its lanes
    }

    detachAll(busLines);
    detachAll(stations);
    detachAll(areas);
    detachAll(vehicleDetectors);
    detachAll(travelDetectors);
    detachAll(counters);
    detachAll(collectors);
    detachAll(lamps);
    detachAll(routings);
    detachAll(points);
    detachAll(departures);
    detachAll(arrows);
    detachAll(customers);
    detachAll(future);
    detachAll(laneConnectors);
    detachAll(connectors);
    detachAll(connectorAreas);
    detachAll(orphanLanes);
    for (GConnector* connector : connectors)
        connector->mpGConnectorArea = nullptr;
    // What still rides on a connector, lane connector or area is not the
    // scene's: set free, not deleted with them.
    for (const QList<QGraphicsItem*>& parents :
         {QList<QGraphicsItem*>(connectors.cbegin(), connectors.cend()),
          QList<QGraphicsItem*>(laneConnectors.cbegin(), laneConnectors.cend()),
          QList<QGraphicsItem*>(connectorAreas.cbegin(), connectorAreas.cend())}) {
        for (QGraphicsItem* parent : parents) {
            for (QGraphicsItem* child : parent->childItems())
                child->setParentItem(nullptr);
        }
    }

    // Phase 2: delete, kind by kind.
    qDeleteAll(busLines);
    qDeleteAll(stations);
    qDeleteAll(areas);
    {
        // The two items of a travel detector share their record: once, after both.
        QSet<VehicleTravelDetector*> records;
        for (GVehicleTravelDetector* detector : travelDetectors) {
            if (detector->mpVehicleTravelDetector)
                records.insert(detector->mpVehicleTravelDetector);
        }
        qDeleteAll(travelDetectors);
        qDeleteAll(records);
    }
    qDeleteAll(counters);
    qDeleteAll(collectors);
    qDeleteAll(lamps);
    // Controllers, with their plans and phases, die with the network's
    // records (Net::releaseNet): the index and the scene's lists hand them
    // over, each once, so a network opened next starts without them.
    {
        QList<SignalController*> controllers = gNet.mhTrafficLight.values();
        gNet.mhTrafficLight.clear();
        controllers += mlSignalController;
        controllers += mlParkedSignalController;
        mlSignalController.clear();
        mlParkedSignalController.clear();
        for (SignalController* controller : takeDistinct(controllers)) {
            if (!Net::mlTrafficLightTemp.contains(controller))
                Net::mlTrafficLightTemp.append(controller);
        }
    }
    deleteAll(mlTrafficLightMainline);
    qDeleteAll(routings);
    qDeleteAll(points);
    qDeleteAll(departures);
    qDeleteAll(arrows);
    {
        QSet<ConnectorArea*> records;
        for (GConnectorArea* area : connectorAreas) {
            if (area->mpConnectorArea)
                records.insert(area->mpConnectorArea);
        }
        qDeleteAll(connectorAreas);
        qDeleteAll(records);
    }
    {
        // Road work zones last: the other zones may refer to them.
        QList<CustomerGraphicsObject*> workZones;
        for (CustomerGraphicsObject* item : customers) {
            if (item->type() == NetItemType::GRoadWorkZoneType)
                workZones.append(item);
            else
                delete item;
        }
        qDeleteAll(workZones);
    }
    qDeleteAll(future);
    // Vehicle detectors ride on links and connectors; detached above, they go
    // here, before their roads.
    qDeleteAll(vehicleDetectors);
    qDeleteAll(laneConnectors);
    qDeleteAll(connectors);
    qDeleteAll(orphanLanes);
    // A link deletes its own lanes.
    qDeleteAll(links);
}

void GraphicsScene::releaseOperInfo()
{
    for (OneOper* oper : qAsConst(mlOneOper))
        mlReleasedOneOper.append(oper);
    mlOneOper.clear();
    QList<ModifiedItem*> entries;
    QSet<ModifiedItem*> seen;
    while (!mlReleasedOneOper.isEmpty()) {
        OneOper* oper = mlReleasedOneOper.first();
        oper->mlRestoredItem += oper->mlModifiedItem;
        oper->mlModifiedItem.clear();
        for (ModifiedItem* entry : qAsConst(oper->mlRestoredItem)) {
            if (entry && !seen.contains(entry)) {
                seen.insert(entry);
                entries.append(entry);
            }
        }
        oper->mlRestoredItem.clear();
        mlReleasedOneOper.removeAll(oper);
        delete oper;
    }
    for (ModifiedItem* entry : qAsConst(entries)) {
        // A saved state is freed as what its item kind and operation kind
        // made it; one of a kind nobody knows is left alone.
        ModifiedItem::deleteBackup(entry->mItemType, entry->mOperType, entry->mpData);
        delete entry;
    }
}

void GraphicsScene::releaseBackupInfo()
{
    for (GraphicsScene* scene : qAsConst(mlBackup)) {
        if (!mlBackupTemp.contains(scene))
            mlBackupTemp.append(scene);
    }
    mlBackup.clear();
    QSet<GraphicsScene*> released;
    while (!mlBackupTemp.isEmpty()) {
        GraphicsScene* scene = mlBackupTemp.takeFirst();
        if (!scene || released.contains(scene))
            continue;
        released.insert(scene);
        scene->init();
        delete scene;
    }
    Net::releaseNet();
}

void GraphicsScene::addRemovedLane(GLane* lane)
{
    // A second lane of the same id (a later rebuild) is parked as well, so
    // that the release frees it; look-ups by id then find the newer one.
    if (lane && !mlParkedGLane.containsItem(lane))
        mlParkedGLane.append(lane);
}

GLane* GraphicsScene::removedLane(long laneId)
{
    return mlParkedGLane.value(laneId);
}
