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

    return true;
}();

} // namespace ZoneSeams
