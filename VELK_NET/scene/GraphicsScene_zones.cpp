// GraphicsScene: the customer items of the road-event zones, their finders
// and removal, and the zones' passes after a run.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GLogoItem.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

namespace GraphicsSceneZones {

// The item as a zone of class T; by class, not by type() alone, since a
// plug-in item may claim a zone's kind.
template <typename T>
T* asZone(CustomerGraphicsObject* item)
{
    return item && item->type() == T::kType ? dynamic_cast<T*>(item) : nullptr;
}

// The item of the kind whose id() is id: the first match of each list, a
// match in a later list replacing one in an earlier list.
template <typename T>
T* findById(const QList<QList<CustomerGraphicsObject*>>& lists, long id)
{
    T* found = nullptr;
    for (const QList<CustomerGraphicsObject*>& list : lists) {
        for (CustomerGraphicsObject* item : list) {
            T* zone = asZone<T>(item);
            if (zone && zone->id() == id) {
                found = zone;
                break;
            }
        }
    }
    return found;
}

// The first parked item of the kind whose id() is id; null when none.
template <typename T>
T* parkedById(const QList<CustomerGraphicsObject*>& parked, long id)
{
    for (CustomerGraphicsObject* item : parked) {
        T* zone = asZone<T>(item);
        if (zone && zone->id() == id)
            return zone;
    }
    return nullptr;
}

// The same, taken out of the list.
template <typename T>
T* takeParked(QList<CustomerGraphicsObject*>& parked, long id)
{
    T* zone = parkedById<T>(parked, id);
    if (zone)
        parked.removeAll(zone);
    return zone;
}

// The parked zone back among the customer items and shown; the road index
// follows when the relations are built again.
template <typename T>
T* restoreZone(GraphicsScene* scene, long id)
{
    T* zone = takeParked<T>(scene->mlParkedCustomerItem, id);
    if (!zone)
        return nullptr;
    scene->mlCustomerItem.append(zone);
    scene->addItem(zone);
    zone->setVisible(true);
    if (gpView)
        scene->update(gpView->sceneRect());
    return zone;
}

// Road work zones and accident zones that start after the run's start.
bool startsLater(CustomerGraphicsObject* item)
{
    if (GRoadWorkZone* zone = asZone<GRoadWorkZone>(item))
        return zone->mpRoadWorkZone && zone->mpRoadWorkZone->startTime > 0;
    if (GAccidentZone* zone = asZone<GAccidentZone>(item))
        return zone->mpAccidentZone && zone->mpAccidentZone->startTime > 0;
    return false;
}

// The next item to free: reconstructions before the zones they refer to,
// zones before their signs (a zone frees its own).
CustomerGraphicsObject* nextToRelease(GraphicsScene* scene)
{
    const QList<CustomerGraphicsObject*> all =
        scene->mlCustomerItem + scene->mlFutureCustomerItem + scene->mlParkedCustomerItem;
    for (int type : {GReconstruction::kType, -1}) {
        for (CustomerGraphicsObject* item : all) {
            if (item && (item->type() == type || (type < 0 && item->type() != GLogoItem::kType)))
                return item;
        }
    }
    return all.isEmpty() ? nullptr : all.first();
}

void releaseCustomerItems(GraphicsScene* scene)
{
    if (scene) {
        // Freeing one item may free others (a zone its signs, a reconstruction
        // its hidden road work zone); each leaves the lists as it goes, so the
        // lists are read anew every time.
        while (CustomerGraphicsObject* item = nextToRelease(scene)) {
            scene->forgetCustomerItem(item);
            item->setParentItem(nullptr);
            delete item;
        }
        scene->mlCustomerItem.clear();
        scene->mlFutureCustomerItem.clear();
        scene->mlParkedCustomerItem.clear();
    }
}


} // namespace GraphicsSceneZones

void GraphicsScene::forgetCustomerItem(CustomerGraphicsObject* item)
{
    if (!item)
        return;
    mlCustomerItem.removeAll(item);
    mlFutureCustomerItem.removeAll(item);
    mlParkedCustomerItem.removeAll(item);
    removeItem(item);
}

GAccidentZone* GraphicsScene::findGAccidentZoneById(long id)
{
    return GraphicsSceneZones::findById<GAccidentZone>({mlCustomerItem, mlFutureCustomerItem}, id);
}

GRoadWorkZone* GraphicsScene::findGRoadWorkZoneById(long id)
{
    return GraphicsSceneZones::findById<GRoadWorkZone>({mlCustomerItem, mlFutureCustomerItem}, id);
}

GLimitedZone* GraphicsScene::findGLimitedZoneById(long id)
{
    return GraphicsSceneZones::findById<GLimitedZone>({mlCustomerItem}, id);
}

GReconstruction* GraphicsScene::findGReconstructionById(long id)
{
    return GraphicsSceneZones::findById<GReconstruction>({mlCustomerItem}, id);
}

void GraphicsScene::removeGAccidentZone(GAccidentZone* zone, OneOper* oper, bool bRecord)
{
    removeCustomerItem(zone, oper, bRecord);
}

void GraphicsScene::removeGRoadWorkZone(GRoadWorkZone* zone, OneOper* oper, bool bRecord)
{
    removeCustomerItem(zone, oper, bRecord);
}

void GraphicsScene::removeGLimitedZone(GLimitedZone* zone)
{
    removeCustomerItem(zone, nullptr, false);
}

void GraphicsScene::removeGReconstruction(GReconstruction* reconstruction, OneOper* oper, bool bRecord)
{
    if (!reconstruction)
        return;
    reconstruction->revert(true);
    removeCustomerItem(reconstruction, oper, bRecord);
}

void GraphicsScene::returnCustomerItem(CustomerGraphicsObject* item)
{
    if (!item)
        return;
    mlParkedCustomerItem.removeAll(item);
    addCustomerItem(item);
}

GRoadWorkZone* GraphicsScene::restoreGRoadWorkZone(long id)
{
    return GraphicsSceneZones::restoreZone<GRoadWorkZone>(this, id);
}

GAccidentZone* GraphicsScene::restoreGAccidentZone(long id)
{
    return GraphicsSceneZones::restoreZone<GAccidentZone>(this, id);
}

GReconstruction* GraphicsScene::restoreGReconstruction(long id)
{
    GReconstruction* reconstruction = GraphicsSceneZones::parkedById<GReconstruction>(mlParkedCustomerItem, id);
    if (!reconstruction)
        return nullptr;
    const long limitedId = reconstruction->limitedZoneId();
    if (limitedId < 1)
        return nullptr;
    GLimitedZone* limited = GraphicsSceneZones::parkedById<GLimitedZone>(mlParkedCustomerItem, limitedId);
    // Without its limited zone the reconstruction cannot borrow: both stay parked.
    if (!limited)
        return nullptr;
    mlParkedCustomerItem.removeAll(reconstruction);
    mlParkedCustomerItem.removeAll(limited);
    mlCustomerItem.append(reconstruction);
    mlCustomerItem.append(limited);
    reconstruction->mpGLimitedZone = limited;
    reconstruction->borrowLanes(false);
    addItem(reconstruction);
    // Shown again with it: it left the Qt scene when it was parked.
    addItem(limited);
    reconstruction->setVisible(true);
    limited->setVisible(true);
    if (gpView)
        update(gpView->sceneRect());
    return reconstruction;
}

void GraphicsScene::initFutureCustormerItem()
{
    const QList<CustomerGraphicsObject*> items = mlCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        if (!GraphicsSceneZones::startsLater(item))
            continue;
        removeCustomerItem(item, nullptr, false);
        addFutureCustomerItem(item);
    }
}

void GraphicsScene::restoreFutureCustormerItem()
{
    initFutureCustormerItem();
    const QList<CustomerGraphicsObject*> waiting = mlFutureCustomerItem;
    for (CustomerGraphicsObject* item : waiting) {
        mlFutureCustomerItem.removeAll(item);
        if (!item)
            continue;
        returnCustomerItem(item);
        item->setVisible(true);
        // Drawn faded: the zone only starts later in a run.
        item->setOpacity(0.5);
    }
}

void GraphicsScene::restoreRoadWorkZone()
{
    const QList<CustomerGraphicsObject*> removed = mlCustomerItemRemovedInSimu;
    for (CustomerGraphicsObject* item : removed) {
        if (item && item->type() == GRoadWorkZone::kType)
            returnCustomerItem(item);
    }
}

void GraphicsScene::restoreAccidentZone()
{
    const QList<CustomerGraphicsObject*> removed = mlCustomerItemRemovedInSimu;
    for (CustomerGraphicsObject* item : removed) {
        if (item && item->type() == GAccidentZone::kType)
            returnCustomerItem(item);
    }
    const QList<CustomerGraphicsObject*> items = mlCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        GAccidentZone* zone = GraphicsSceneZones::asZone<GAccidentZone>(item);
        AccidentZone* record = zone ? zone->mpAccidentZone : nullptr;
        if (!record || record->intervals.size() <= 1)
            continue;
        emit zone->sigSwitchAccidentZoneInterval(0);
        const AccidentZoneInterval* first = record->intervals.first();
        const AccidentZoneInterval* last = record->intervals.last();
        if (first && last) {
            record->startTime = first->mStartTime;
            record->mDuration = last->mEndTime - first->mStartTime;
        }
    }
}

void GraphicsScene::restoreReconstruction()
{
    const QList<CustomerGraphicsObject*> items = mlCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        GReconstruction* reconstruction = GraphicsSceneZones::asZone<GReconstruction>(item);
        if (!reconstruction)
            continue;
        if (!reconstruction->mbPassagewayClosed.load(std::memory_order_acquire)
            && !reconstruction->mbRevertedInSimu.load(std::memory_order_acquire))
            continue;
        reconstruction->revert(false);
        if (reconstruction->mpGRoadWorkZone)
            returnCustomerItem(reconstruction->mpGRoadWorkZone);
        if (reconstruction->mpGLimitedZone)
            returnCustomerItem(reconstruction->mpGLimitedZone);
        reconstruction->borrowLanes(false);
        reconstruction->setVisible(true);
        if (reconstruction->mpGLimitedZone)
            reconstruction->mpGLimitedZone->setVisible(true);
    }
}

void GraphicsScene::releaseItemInSimu()
{
    mlCustomerItemRemovedInSimu.clear();
    GraphicsScene* live = gpScene ? gpScene : this;
    const QList<CustomerGraphicsObject*> items = live->mlCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        bool leaves = false;
        if (GRoadWorkZone* zone = GraphicsSceneZones::asZone<GRoadWorkZone>(item))
            leaves = zone->mbCreatedInRun && zone->mpRoadWorkZone && zone->mpRoadWorkZone->startTime > 0;
        else if (GAccidentZone* zone = GraphicsSceneZones::asZone<GAccidentZone>(item))
            leaves = !zone->mbRestoreAfterSimu;
        if (leaves)
            live->removeCustomerItem(item, nullptr, false);
    }
}

void GraphicsScene::releaseZoneItems()
{
    GraphicsSceneZones::releaseCustomerItems(this);
}
