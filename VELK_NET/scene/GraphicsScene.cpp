#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/signal/SignalItemUndo.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/ILaneConnector.h"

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

void GraphicsScene::releaseItems()
{
    sceneClearConnectorMap();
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

// --- soft removal ---------------------------------------------------------------

namespace {

// Rows of the text table naming a removal.
constexpr int kRemoveGuideArrowText = 27;      // "移除导向箭头"
constexpr int kRemoveLampText = 30;            // "移除信号灯"
constexpr int kRemoveDeparturePointText = 31;  // "移除发车点"
constexpr int kRemoveDetectorText = 36;        // "移除检测器"

// Out of the Qt scene, unselected, and from the list of its kind into the
// removed list (once).
template <typename T>
void takeOut(GraphicsScene* scene, T* item, QList<T*>& list, QList<T*>& removed)
{
    scene->removeItem(item);
    item->setSelected(false);
    list.removeAll(item);
    if (!removed.contains(item))
        removed.append(item);
}

void recordRemoval(GraphicsScene* scene, OneOper* oper, bool bRecord, int textRow, int type, long id)
{
    if (!oper) {
        if (!bRecord)
            return;
        oper = new OneOper(netTextTable()[textRow]);
        scene->appendOper(oper);
    }
    oper->mlModifiedItem.append(new ModifiedItem{nullptr, type, id, QPointF(), ModifiedItem::kRemoved});
}

} // namespace

void GraphicsScene::removeGSignalLamp(GSignalLamp* lamp, OneOper* oper, bool bRecord)
{
    if (!lamp)
        return;
    takeOut(this, lamp, mlGSignalLamp, mlRemovedGSignalLamp);
    if (oper || gpScene == this)
        SignalItemUndo::recordRemoval(lamp, oper, bRecord);
    else
        // A scene other than the global one keeps its own undo stack.
        recordRemoval(this, nullptr, bRecord, kRemoveLampText, GSignalLamp::kType, lamp->id());
}

void GraphicsScene::removeGVehicleDetector(GVehicleDetector* detector, OneOper* oper, bool bRecord)
{
    if (!detector)
        return;
    takeOut(this, detector, mlGVehicleDetector, mlRemovedGVehicleDetector);
    if (oper || gpScene == this) {
        SignalItemUndo::recordRemoval(detector, oper, bRecord);
    } else {
        const long id = detector->mpVehicleDetector ? detector->mpVehicleDetector->vehicleDetectorId : 0;
        recordRemoval(this, nullptr, bRecord, kRemoveDetectorText, GVehicleDetector::kType, id);
    }
}

void GraphicsScene::removeGGuideArrow(GGuideArrow* arrow, OneOper* oper, bool bRecord)
{
    if (!arrow)
        return;
    takeOut(this, arrow, mlGGuideArrow, mlRemovedGGuideArrow);
    recordRemoval(this, oper, bRecord, kRemoveGuideArrowText, GGuideArrow::kType, arrow->id());
}

void GraphicsScene::removeGDeparturePoint(GDeparturePoint* departurePoint, OneOper* oper, bool bRecord)
{
    if (!departurePoint)
        return;
    takeOut(this, departurePoint, mlGDeparturePoint, mlRemovedGDeparturePoint);
    recordRemoval(this, oper, bRecord, kRemoveDeparturePointText, GDeparturePoint::kType, departurePoint->id());
}

// --- re-binding items to the current lanes --------------------------------------

namespace {

// The lane with a record id: the one in use, else the removed one kept for undo.
GLane* laneById(GraphicsScene* scene, long laneId)
{
    if (GLane* lane = scene->mlGLane.value(laneId))
        return lane;
    return scene->removedLane(laneId);
}

// The link's lane with the number, null when it has none.
GLane* laneNumbered(GLink* link, int number)
{
    if (!link || number < 0)
        return nullptr;
    const ListHash<GLane*> lanes = link->mlGLane;
    for (GLane* lane : lanes) {
        if (lane && lane->number() == number)
            return lane;
    }
    return nullptr;
}

bool onLaneConnector(const GSignalLamp* lamp)
{
    return lamp->mpSignalLamp && lamp->mpSignalLamp->toLaneID >= 1;
}

} // namespace

void GraphicsScene::removeAndAdjustItemByGLane(int type, GLink* pLink)
{
    if (type != GSignalLamp::kType)
        return;
    const QList<GSignalLamp*> lamps = mlGSignalLamp;
    for (GSignalLamp* lamp : lamps) {
        if (!lamp || !lamp->mpSignalLamp || onLaneConnector(lamp))
            continue;
        GLane* lane = laneById(this, lamp->mpSignalLamp->laneID);
        GLink* link = lane ? lane->mpGLink : nullptr;
        // A lamp whose lane is unknown stands on no link: only the search over
        // every link takes it out.
        if (pLink && (!lane || link != pLink))
            continue;
        GLane* current = lane ? laneNumbered(link, lane->number()) : nullptr;
        if (!current) {
            removeGSignalLamp(lamp, nullptr, false);
            continue;
        }
        lamp->mpLaneObject = current;
        lamp->mpSignalLamp->laneID = int(current->id());
    }
}

void GraphicsScene::removeAndAdjustItemByGLaneConnector(int type, const QVector<long>& lConnectorId)
{
    if (type != GSignalLamp::kType || lConnectorId.isEmpty())
        return;
    const QList<GSignalLamp*> lamps = mlGSignalLamp;
    for (GSignalLamp* lamp : lamps) {
        if (!lamp || !onLaneConnector(lamp))
            continue;
        // The connector joins the links of the two lanes the record names.
        GLane* from = laneById(this, lamp->mpSignalLamp->laneID);
        GLane* to = laneById(this, lamp->mpSignalLamp->toLaneID);
        GConnector* connector = from && to ? findGConnectorByTwoGLink(from->mpGLink, to->mpGLink) : nullptr;
        if (!connector || !lConnectorId.contains(connector->id()))
            continue;
        GLaneConnector* current = nullptr;
        for (GLaneConnector* candidate : qAsConst(connector->mlGLaneConnector)) {
            if (candidate && candidate->mpFromGLane && candidate->mpToGLane
                && candidate->mpFromGLane->number() == from->number()
                && candidate->mpToGLane->number() == to->number()) {
                current = candidate;
                break;
            }
        }
        if (!current) {
            removeGSignalLamp(lamp, nullptr, false);
            continue;
        }
        lamp->mpLaneObject = static_cast<ILaneConnector*>(current);
        lamp->mpSignalLamp->laneID = int(current->mpFromGLane->id());
        lamp->mpSignalLamp->toLaneID = int(current->mpToGLane->id());
    }
}
