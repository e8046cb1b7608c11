// What links and the scene need of the zone items, filled once at library load:
// the zones follow their link's changes, and the scene frees its customer
// items (the zones, their signs and the reconstructions) when it is emptied.

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GLogoItem.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"

namespace ZoneSeams {

// Release entry of the kinds filled before ours; ours runs first and then calls it.
void (*gPreviousRelease)(GraphicsScene*) = nullptr;

template <typename Entry>
QList<GLinkSeams::ZoneLaneEntry> laneEntriesOf(const QList<Entry*>& lanes)
{
    QList<GLinkSeams::ZoneLaneEntry> entries;
    for (const Entry* lane : lanes) {
        if (lane)
            entries.append({lane->laneNumber, lane->toLaneNumber});
    }
    return entries;
}

template <typename Zone>
Zone* zoneOf(void* item)
{
    return static_cast<Zone*>(static_cast<CustomerGraphicsObject*>(item));
}

// The next item to free: reconstructions before the zones they refer to,
// zones before their signs (a zone frees its own).
CustomerGraphicsObject* nextToRelease(GraphicsScene* scene)
{
    const QList<CustomerGraphicsObject*> all =
        scene->mlCustomerItem + scene->mlFutureCustomerItem + scene->mlRemovedCustomerItem;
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
        scene->mlRemovedCustomerItem.clear();
    }
    if (gPreviousRelease)
        gPreviousRelease(scene);
}

[[maybe_unused]] const bool kSeamsFilled = [] {
    GLinkSeams::AttachedKind accident;
    accident.onLink = [](void* item, GLink* link) {
        const AccidentZone* record = zoneOf<GAccidentZone>(item)->mpAccidentZone;
        return record && link && record->isOnLink() && record->roadId == link->id();
    };
    accident.laneEntries = [](void* item) {
        const AccidentZone* record = zoneOf<GAccidentZone>(item)->mpAccidentZone;
        return record ? laneEntriesOf(record->lanes) : QList<GLinkSeams::ZoneLaneEntry>();
    };
    accident.calcTeminalVertex = [](void* item) { zoneOf<GAccidentZone>(item)->calcTeminalVertex(false); };
    accident.adjust = [](void* item) { zoneOf<GAccidentZone>(item)->adjust(); };
    accident.graphicsItem = [](void* item) -> QGraphicsItem* { return zoneOf<GAccidentZone>(item); };
    linkSeams().attached.insert(GAccidentZone::kType, accident);

    GLinkSeams::AttachedKind limited;
    limited.onLink = [](void* item, GLink* link) {
        const LimitedZone* record = zoneOf<GLimitedZone>(item)->mpLimitedZone;
        return record && link && record->isOnLink() && record->roadId == link->id();
    };
    limited.laneEntries = [](void* item) {
        const LimitedZone* record = zoneOf<GLimitedZone>(item)->mpLimitedZone;
        return record ? laneEntriesOf(record->lanes) : QList<GLinkSeams::ZoneLaneEntry>();
    };
    limited.calcTeminalVertex = [](void* item) { zoneOf<GLimitedZone>(item)->calcTeminalVertex(false); };
    limited.adjust = [](void* item) { zoneOf<GLimitedZone>(item)->adjust(); };
    limited.graphicsItem = [](void* item) -> QGraphicsItem* { return zoneOf<GLimitedZone>(item); };
    linkSeams().attached.insert(GLimitedZone::kType, limited);

    GLinkSeams::AttachedKind roadWork;
    roadWork.onLink = [](void* item, GLink* link) {
        const RoadWorkZone* record = zoneOf<GRoadWorkZone>(item)->mpRoadWorkZone;
        return record && link && record->isOnLink() && record->roadID == link->id();
    };
    roadWork.laneEntries = [](void* item) {
        const RoadWorkZone* record = zoneOf<GRoadWorkZone>(item)->mpRoadWorkZone;
        return record ? laneEntriesOf(record->lanes) : QList<GLinkSeams::ZoneLaneEntry>();
    };
    roadWork.laneObjects = [](void* item) { return &zoneOf<GRoadWorkZone>(item)->mlLaneObject; };
    roadWork.calcTeminalVertex = [](void* item) { zoneOf<GRoadWorkZone>(item)->calcTeminalVertex(false); };
    roadWork.adjust = [](void* item) { zoneOf<GRoadWorkZone>(item)->adjust(); };
    roadWork.graphicsItem = [](void* item) -> QGraphicsItem* { return zoneOf<GRoadWorkZone>(item); };
    linkSeams().attached.insert(GRoadWorkZone::kType, roadWork);

    NetItemSeams& seams = netItemSeams();
    gPreviousRelease = seams.releaseSceneItems;
    seams.releaseSceneItems = &releaseCustomerItems;
    return true;
}();

} // namespace ZoneSeams
