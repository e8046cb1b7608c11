#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/signal/SignalItemUndo.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/ILaneConnector.h"

#include <QtCore/QSet>
#include <QtWidgets/QGraphicsScene>

GraphicsScene* gpScene = nullptr;

GraphicsScene::GraphicsScene(QObject* parent)
    : QObject(parent)
{
}

GraphicsScene::~GraphicsScene()
{
    releaseItems();
    releaseOperInfo();
    delete mpScene;
    if (gpScene == this)
        gpScene = nullptr;
}

void GraphicsScene::attachView(GraphicsView* view)
{
    if (!mpScene)
        mpScene = new QGraphicsScene;
    if (view)
        view->setScene(mpScene);
}

QRectF GraphicsScene::sceneRect() const
{
    return mpScene ? mpScene->sceneRect() : QRectF();
}

void GraphicsScene::update(const QRectF& rect)
{
    if (mpScene)
        mpScene->update(rect);
}

QList<QGraphicsItem*> GraphicsScene::selectedItems() const
{
    return mpScene ? mpScene->selectedItems() : QList<QGraphicsItem*>();
}

void GraphicsScene::clearSelection()
{
    if (mpScene)
        mpScene->clearSelection();
}

void GraphicsScene::addItemToScene(QGraphicsItem* item)
{
    if (mpScene && item && item->scene() != mpScene)
        mpScene->addItem(item);
}

void GraphicsScene::removeItem(QGraphicsItem* item)
{
    if (mpScene && item && item->scene() == mpScene)
        mpScene->removeItem(item);
}

void GraphicsScene::doSafeRemoveItem(QGraphicsItem* item)
{
    QWriteLocker lock(&mItemLock);
    removeItem(item);
}

void GraphicsScene::addItemToList(GLink* link)
{
    mlGLink.append(link);
}

void GraphicsScene::addItemToList(GLane* lane)
{
    mlGLane.append(lane);
}

void GraphicsScene::addItemToList(GConnector* connector)
{
    // The registry files it in the connector map as well.
    mlGConnector.append(connector);
}

void GraphicsScene::addItemToList(GLaneConnector* laneConnector)
{
    mlGLaneConnector.append(laneConnector);
}

void GraphicsScene::addItemToList(GDecisionPoint* decisionPoint)
{
    mlGDecisionPoint.append(decisionPoint);
}

void GraphicsScene::addItemToList(GRouting* routing)
{
    mlGRouting.append(routing);
}

void GraphicsScene::addItemToList(GDeparturePoint* departurePoint)
{
    if (departurePoint && !mlGDeparturePoint.contains(departurePoint))
        mlGDeparturePoint.append(departurePoint);
}

void GraphicsScene::addItemToList(GSignalLamp* lamp)
{
    if (lamp && !mlGSignalLamp.contains(lamp))
        mlGSignalLamp.append(lamp);
}

void GraphicsScene::addItemToList(GVehicleDetector* detector)
{
    if (detector && !mlGVehicleDetector.contains(detector))
        mlGVehicleDetector.append(detector);
}

void GraphicsScene::addItemToList(GGuideArrow* arrow)
{
    if (arrow && !mlGGuideArrow.contains(arrow))
        mlGGuideArrow.append(arrow);
}

GLink* GraphicsScene::identifyGLink(const QPointF& scenePoint) const
{
    if (mpScene) {
        const QList<QGraphicsItem*> items = mpScene->items(scenePoint);
        for (QGraphicsItem* item : items) {
            if (item->type() == GLink::kType)
                return static_cast<GLink*>(item);
        }
        return nullptr;
    }
    // Without a Qt scene: the highest link whose outline holds the point
    // (the first of the registry among equally high ones).
    GLink* found = nullptr;
    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        if (!link || !link->shape().contains(link->mapFromScene(scenePoint)))
            continue;
        if (!found || link->zValue() > found->zValue())
            found = link;
    }
    return found;
}

GLink* GraphicsScene::findGLinkByLinkID(long id, bool bFullSearch)
{
    if (GLink* link = mlGLink.value(id))
        return link;
    if (!bFullSearch)
        return nullptr;
    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        if (link->id() == id) {
            // Filed again under its id; taken out first so the list keeps it once.
            mlGLink.remove(link);
            mlGLink.append(link);
            return link;
        }
    }
    return nullptr;
}

GConnector* GraphicsScene::findGConnectorByConnID(long id)
{
    const ListHash<GConnector*> connectors = mlGConnector;
    for (GConnector* connector : connectors) {
        if (listHashKeyOf(connector) == id + kConnectorSectionIdOffset)
            return connector;
    }
    return nullptr;
}

GBusStation* GraphicsScene::findGBusStationByID(long id) const
{
    for (GBusStation* station : mlGBusStation) {
        if (station && station->mpBusStation && station->mpBusStation->busStationID == id)
            return station;
    }
    return nullptr;
}

GConnector* GraphicsScene::findGConnectorByTwoGLink(GLink* pFrom, GLink* pTo) const
{
    if (!pFrom || !pTo)
        return nullptr;
    return mhLinkPairConnector.value(qMakePair(int(pFrom->id()), int(pTo->id())), nullptr);
}

QList<GLaneConnector*> GraphicsScene::findGLaneConnectorByFromGLaneAndToGLink(GLane* pLane, GLink* pLink)
{
    QList<GLaneConnector*> result;
    long (*toLinkId)(GLaneConnector*) = netItemSeams().laneConnectorToLinkId;
    if (!pLane || !pLink || !toLinkId)
        return result;
    const long linkId = pLink->id();
    for (GLaneConnector* laneConnector : laneConnectorsFromLane(int(pLane->id()))) {
        if (toLinkId(laneConnector) == linkId)
            result.append(laneConnector);
    }
    return result;
}

void GraphicsScene::addLaneConnectorLookup(GLaneConnector* laneConnector, int fromLaneId, int toLaneId)
{
    if (!laneConnector)
        return;
    {
        QWriteLocker lock(&mFromLaneLookupLock);
        mhLaneConnectorByFromLane.insert(fromLaneId, laneConnector);
    }
    QWriteLocker lock(&mToLaneLookupLock);
    mhLaneConnectorByToLane.insert(toLaneId, laneConnector);
}

void GraphicsScene::clearLaneConnectorLookups()
{
    {
        QWriteLocker lock(&mFromLaneLookupLock);
        mhLaneConnectorByFromLane.clear();
    }
    QWriteLocker lock(&mToLaneLookupLock);
    mhLaneConnectorByToLane.clear();
}

QList<GLaneConnector*> GraphicsScene::laneConnectorsFromLane(int laneId) const
{
    QReadLocker lock(&mFromLaneLookupLock);
    return mhLaneConnectorByFromLane.values(laneId);
}

QList<GLaneConnector*> GraphicsScene::laneConnectorsToLane(int laneId) const
{
    QReadLocker lock(&mToLaneLookupLock);
    return mhLaneConnectorByToLane.values(laneId);
}

namespace {

QList<ILaneConnector*> interfacesOf(const QList<GLaneConnector*>& laneConnectors)
{
    QList<ILaneConnector*> result;
    ILaneConnector* (*entry)(GLaneConnector*) = netItemSeams().laneConnectorInterface;
    if (!entry)
        return result;
    for (GLaneConnector* laneConnector : laneConnectors) {
        if (ILaneConnector* view = entry(laneConnector))
            result.append(view);
    }
    return result;
}

ILaneObject* withRecordId(const QList<ILaneConnector*>& laneConnectors, long id)
{
    for (ILaneConnector* laneConnector : laneConnectors) {
        if (laneConnector->id() == id)
            return laneConnector;
    }
    return nullptr;
}

} // namespace

QList<ILaneConnector*> GraphicsScene::laneConnectorsEndingIn(GLane* lane) const
{
    return lane ? interfacesOf(laneConnectorsToLane(int(lane->id()))) : QList<ILaneConnector*>();
}

QList<ILaneConnector*> GraphicsScene::laneConnectorsStartingFrom(GLane* lane) const
{
    return lane ? interfacesOf(laneConnectorsFromLane(int(lane->id()))) : QList<ILaneConnector*>();
}

ILaneObject* GraphicsScene::laneObjectEndingIn(GLane* lane, long laneConnectorId) const
{
    return laneConnectorId == 0 ? nullptr : withRecordId(laneConnectorsEndingIn(lane), laneConnectorId);
}

ILaneObject* GraphicsScene::laneObjectStartingFrom(GLane* lane, long laneConnectorId) const
{
    return laneConnectorId == 0 ? nullptr : withRecordId(laneConnectorsStartingFrom(lane), laneConnectorId);
}

void GraphicsScene::addRemovedLane(GLane* lane)
{
    if (!lane)
        return;
    QWriteLocker lock(&mRemovedLaneLock);
    const long id = lane->id();
    if (!mhRemovedGLane.contains(id))
        mhRemovedGLane.insert(id, lane);
}

GLane* GraphicsScene::removedLane(long laneId) const
{
    QReadLocker lock(&mRemovedLaneLock);
    return mhRemovedGLane.value(laneId, nullptr);
}

QList<GSignalLamp*> GraphicsScene::lGSignalLampOnLaneObject(ILaneObject* laneObject) const
{
    QList<GSignalLamp*> result;
    bool (*standsOn)(GSignalLamp*, ILaneObject*) = netItemSeams().signalLampStandsOn;
    if (!laneObject || !standsOn)
        return result;
    const QList<GSignalLamp*> lamps = mlGSignalLamp;
    for (GSignalLamp* lamp : lamps) {
        if (standsOn(lamp, laneObject))
            result.append(lamp);
    }
    return result;
}

void GraphicsScene::relocateSignalLampsOn(GLane* lane)
{
    void (*relocate)(GSignalLamp*) = netItemSeams().relocateSignalLamp;
    if (!lane || !relocate)
        return;
    for (GSignalLamp* lamp : lGSignalLampOnLaneObject(lane))
        relocate(lamp);
}

void GraphicsScene::removeCustomerItem(CustomerGraphicsObject* item, OneOper* oper, bool bRecord)
{
    if (!item)
        return;
    removeItem(item);
    item->setSelected(false);
    if (mlCustomerItem.removeAll(item) > 0 && !mlRemovedCustomerItem.contains(item))
        mlRemovedCustomerItem.append(item);
    const int type = item->type();
    if (!oper && bRecord) {
        // Rows of the text table naming the removal of a zone.
        constexpr int kRemoveRoadWork = 39;
        constexpr int kRemoveAccident = 40;
        if (type == NetItemType::GRoadWorkZoneType || type == NetItemType::GAccidentZoneType) {
            oper = new OneOper(netTextTable()[type == NetItemType::GRoadWorkZoneType ? kRemoveRoadWork
                                                                                      : kRemoveAccident]);
            appendOper(oper);
        }
    }
    if (oper)
        oper->mlModifiedItem.append(
            new ModifiedItem{nullptr, type, item->identification(), QPointF(), ModifiedItem::kRemoved});
}

void GraphicsScene::appendOper(OneOper* oper)
{
    if (oper)
        mlOneOper.append(oper);
}

void GraphicsScene::releaseOperInfo()
{
    void (*deleteBackup)(int, void*) = netItemSeams().deleteBackup;
    const QList<OneOper*> opers = mlOneOper + mlUndoneOper;
    mlOneOper.clear();
    mlUndoneOper.clear();
    for (OneOper* oper : opers) {
        const QList<ModifiedItem*> items = oper->mlModifiedItem + oper->mlRestoredItem;
        for (ModifiedItem* item : items) {
            // A backup's type is known only to the kind that made it; without
            // its deleter it is left alone rather than freed as the wrong type.
            if (item->mpBackup && deleteBackup)
                deleteBackup(item->mItemType, item->mpBackup);
            delete item;
        }
        delete oper;
    }
}

void GraphicsScene::init()
{
    releaseOperInfo();
    OneOper::generId = 0;
    if (void (*reset)() = netItemSeams().resetForNewNetwork)
        reset();
}

namespace {

// The items of both lists, each once, and both lists emptied.
template <typename T>
QList<T*> takeDistinct(QList<T*>& listed, QList<T*>& removed)
{
    QList<T*> distinct;
    QSet<T*> seen;
    for (T* item : listed + removed) {
        if (item && !seen.contains(item)) {
            seen.insert(item);
            distinct.append(item);
        }
    }
    listed.clear();
    removed.clear();
    return distinct;
}

// Off the link or connector they ride on first, so that no deletion of a road
// can reach them again.
template <typename T>
void deleteItems(const QList<T*>& items)
{
    for (T* item : items)
        item->setParentItem(nullptr);
    qDeleteAll(items);
}

} // namespace

void GraphicsScene::releaseLeafItems()
{
    // Bus lines list their stations: they go first, and the links forget them.
    QList<GBusLine*> noRemovedLines;
    const QList<GBusLine*> lines = takeDistinct(mlGBusLine, noRemovedLines);
    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        if (link)
            link->mlGBusLine.clear();
    }
    deleteItems(lines);
    deleteItems(takeDistinct(mlGBusStation, mlRemovedGBusStation));
    deleteItems(takeDistinct(mlGReduceSpeedArea, mlRemovedGReduceSpeedArea));

    // The two items of a travel detector share its record, which neither
    // deletes: it goes once, after both.
    const QList<GVehicleTravelDetector*> travel =
        takeDistinct(mlGVehicleTravelDetector, mlRemovedGVehicleTravelDetector);
    QSet<VehicleTravelDetector*> travelRecords;
    for (GVehicleTravelDetector* detector : travel) {
        if (detector->mpVehicleTravelDetector)
            travelRecords.insert(detector->mpVehicleTravelDetector);
    }
    deleteItems(travel);
    qDeleteAll(travelRecords);

    deleteItems(takeDistinct(mlGVehicleQueueCounter, mlRemovedGVehicleQueueCounter));
    deleteItems(takeDistinct(mlGVehicleDrivInfoCollector, mlRemovedGVehicleDrivInfoCollector));
}

void GraphicsScene::releaseItems()
{
    sceneClearConnectorMap();
    // These kinds ride on links and connectors: they go before them.
    releaseLeafItems();
    if (void (*release)(GraphicsScene*) = netItemSeams().releaseSceneItems)
        release(this);

    // Removed lanes first: one still parented to its link leaves the link's
    // children when deleted, so deleting the link afterwards cannot free it twice.
    QList<GLane*> removedLanes;
    {
        QWriteLocker lock(&mRemovedLaneLock);
        removedLanes = mhRemovedGLane.values();
        mhRemovedGLane.clear();
    }
    qDeleteAll(removedLanes);

    // Lanes die with their links.
    const ListHash<GLink*> links = mlGLink;
    mlGLink.clear();
    mlGLane.clear();
    QList<GLink*> uniqueLinks;
    for (GLink* link : links) {
        if (!uniqueLinks.contains(link))
            uniqueLinks.append(link);
    }
    qDeleteAll(uniqueLinks);
    clearLaneConnectorLookups();
}
