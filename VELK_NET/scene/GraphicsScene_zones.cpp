// GraphicsScene: the customer items of the road-event zones, their finders
// and removal, and the zones' passes after a run.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GLogoItem.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

namespace GraphicsSceneZones {

// The first item of the kind among the lists (in order) whose id() is id.
template <typename T>
T* findById(const QList<QList<CustomerGraphicsObject*>>& lists, long id)
{
    for (const QList<CustomerGraphicsObject*>& list : lists) {
        for (CustomerGraphicsObject* item : list) {
            if (item && item->type() == T::kType && static_cast<T*>(item)->id() == id)
                return static_cast<T*>(item);
        }
    }
    return nullptr;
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

void GraphicsScene::restoreReconstruction()
{
    const QList<CustomerGraphicsObject*> items = mlCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        if (!item || item->type() != GReconstruction::kType)
            continue;
        auto* reconstruction = static_cast<GReconstruction*>(item);
        if (!reconstruction->mbPassagewayClosed.load(std::memory_order_acquire)
            && !reconstruction->mbRevertedInSimu.load(std::memory_order_acquire))
            continue;
        reconstruction->revert(false);
        if (reconstruction->mpGRoadWorkZone)
            addCustomerItem(reconstruction->mpGRoadWorkZone);
        if (reconstruction->mpGLimitedZone)
            addCustomerItem(reconstruction->mpGLimitedZone);
        reconstruction->borrowLanes(false);
        reconstruction->setVisible(true);
        if (reconstruction->mpGLimitedZone)
            reconstruction->mpGLimitedZone->setVisible(true);
    }
}

void GraphicsScene::releaseItemInSimu()
{
    const QList<CustomerGraphicsObject*> items = mlCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        if (!item || item->type() != GRoadWorkZone::kType)
            continue;
        auto* zone = static_cast<GRoadWorkZone*>(item);
        if (zone->mbCreatedInRun && zone->mpRoadWorkZone && zone->mpRoadWorkZone->startTime > 0)
            removeCustomerItem(zone, nullptr, false);
    }
}

void GraphicsScene::releaseZoneItems()
{
    GraphicsSceneZones::releaseCustomerItems(this);
}
