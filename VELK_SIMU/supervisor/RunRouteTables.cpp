#include "VELK_SIMU/supervisor/RunRouteTables.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/supervisor/RunRoadTables.h"

#include <QtCore/QReadLocker>
#include <QtCore/QSet>

namespace RunRouteTablesLocal {

// The lane a lane connector starts from (`from`) or ends on, read from its
// run entries; the item is asked only for a lane the tables do not hold.
bool hasEndLane(const LaneConnectorEntry* lc, bool from)
{
    if (from ? lc->from : lc->to)
        return true;
    return (from ? lc->laneConnector->mpFromGLane : lc->laneConnector->mpToGLane) != nullptr;
}

// Only asked when hasEndLane is true.
int endLaneNumber(const LaneConnectorEntry* lc, bool from)
{
    if (const LaneEntry* entry = from ? lc->from : lc->to)
        return entry->number;
    return (from ? lc->laneConnector->mpFromGLane : lc->laneConnector->mpToGLane)->number();
}

long endLaneId(const LaneConnectorEntry* lc, bool from)
{
    if (const LaneEntry* entry = from ? lc->from : lc->to)
        return entry->id;
    return (from ? lc->laneConnector->mpFromGLane : lc->laneConnector->mpToGLane)->id();
}

// The connector entry of `road` when it is a connector: first among those
// leaving `link` (a few entries side by side), else by the road table.
const ConnectorEntry* nextConnectorOf(const RunRoadTables& tables, const LinkEntry* link, ISection* road)
{
    if (!road)
        return nullptr;
    for (const ConnectorEntry* c : link->toConnectors) {
        if (static_cast<ISection*>(c->connector) == road)
            return c;
    }
    return tables.connectorOfRoad(road);
}

// Of a set of candidates: the last one ending on lane number m, else the
// first. Kept as a running choice so that choosing allocates nothing.
struct Choice
{
    LaneConnectorEntry* first = nullptr;
    LaneConnectorEntry* lastOnSameNumber = nullptr;
    void offer(LaneConnectorEntry* lc, bool endsOnSameNumber)
    {
        if (!first)
            first = lc;
        if (endsOnSameNumber)
            lastOnSameNumber = lc;
    }
    LaneConnectorEntry* chosen() const { return lastOnSameNumber ? lastOnSameNumber : first; }
};

// The choice in the connector `next` for lane number m, the routing's lane
// pairs read under its lock.
LaneConnectorEntry* chooseIn(const ConnectorEntry* next, int m, GRouting* routing)
{
    Choice candidates;
    Choice permitted;
    QReadLocker lock(&routing->mLCStructLock);
    const auto pairsBegin = routing->mhLCStruct.constFind(next->id);
    const auto pairsEnd = routing->mhLCStruct.constEnd();
    for (LaneConnectorEntry* lc : next->laneConnectors) {
        if (!hasEndLane(lc, true) || endLaneNumber(lc, true) != m)
            continue;
        const bool withTo = hasEndLane(lc, false);
        const bool sameNumber = withTo && endLaneNumber(lc, false) == m;
        candidates.offer(lc, sameNumber);
        if (!withTo)
            continue;
        const long fromId = endLaneId(lc, true);
        const long toId = endLaneId(lc, false);
        for (auto it = pairsBegin; it != pairsEnd && it.key() == next->id; ++it) {
            const LCStruct* pair = it.value();
            if (pair && pair->laneID1 == fromId && pair->laneID2 == toId) {
                permitted.offer(lc, sameNumber);
                break;
            }
        }
    }
    return permitted.first ? permitted.chosen() : candidates.chosen();
}

LaneConnectorEntry* chooseDiverging(const LaneEntry* lane)
{
    Choice diverging;
    for (LaneConnectorEntry* lc : lane->divergingEntries)
        diverging.offer(lc, hasEndLane(lc, false) && endLaneNumber(lc, false) == lane->number);
    return diverging.chosen();
}

} // namespace RunRouteTablesLocal

void RunRouteTables::clear()
{
    mhSlot.clear();
    mSlots.clear();
    mEntries.clear();
    mpRoads = nullptr;
}

void RunRouteTables::build(const RunRoadTables& roads)
{
    clear();
    mpRoads = &roads;
    if (!gpScene)
        return;
    // The scene's registry and the decision points' own lists (a routing may
    // be in either); each routing once.
    QVector<GRouting*> routings;
    QSet<const GRouting*> seen;
    auto take = [&](GRouting* routing) {
        if (routing && !seen.contains(routing)) {
            seen.insert(routing);
            routings.append(routing);
        }
    };
    const ListHash<GRouting*> registered = gpScene->mlGRouting;
    for (GRouting* routing : registered)
        take(routing);
    const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        if (point) {
            for (GRouting* routing : point->mlGRouting)
                take(routing);
        }
    }
    for (GRouting* routing : qAsConst(routings)) {
        mSlots.emplace_back();
        Slot* slot = &mSlots.back();
        slot->entry.store(read(routing), std::memory_order_relaxed);
        mhSlot.insert(routing, slot);
    }
}

const RouteEntry* RunRouteTables::read(GRouting* routing) const
{
    using namespace RunRouteTablesLocal;
    mEntries.emplace_back();
    RouteEntry& entry = mEntries.back();
    // The stamp before the data: a change while reading moves it again, and
    // the entry is read anew at its next use.
    entry.stamp = routing->changeStamp();
    const QList<ISection*>& roads = routing->mlRoad;
    for (int i = 0; i < roads.size(); ++i) {
        const LinkEntry* link = mpRoads->linkOfRoad(roads.at(i));
        if (!link || static_cast<ISection*>(link->link) != roads.at(i) || entry.links.contains(link))
            continue;
        const ConnectorEntry* next =
            nextConnectorOf(*mpRoads, link, i + 1 < roads.size() ? roads.at(i + 1) : nullptr);
        if (!next) {
            // No connector next: the search takes the diverging ones, as off the routing.
            entry.links.append(link);
            entry.choices.append(RouteLinkChoice());
            continue;
        }
        RouteLinkChoice choice;
        choice.next = next;
        choice.byLaneNumber.resize(link->lanes.size());
        for (int m = 0; m < link->lanes.size(); ++m)
            choice.byLaneNumber[m] = chooseIn(next, m, routing);
        entry.links.append(link);
        entry.choices.append(choice);
    }
    return &entry;
}

const RouteEntry* RunRouteTables::current(GRouting* routing) const
{
    Slot* slot = mhSlot.value(routing, nullptr);
    if (!slot)
        return nullptr;
    const RouteEntry* entry = slot->entry.load(std::memory_order_acquire);
    if (entry->stamp == routing->changeStamp())
        return entry;
    QMutexLocker lock(&mReadLock);
    entry = slot->entry.load(std::memory_order_acquire);
    if (entry->stamp != routing->changeStamp()) {
        entry = read(routing);
        slot->entry.store(entry, std::memory_order_release);
    }
    return entry;
}

LaneConnectorEntry* RunRouteTables::downstream(const LaneEntry* lane, GRouting* routing) const
{
    using namespace RunRouteTablesLocal;
    if (!lane || !lane->link)
        return nullptr;
    if (routing) {
        if (const RouteEntry* entry = mpRoads ? current(routing) : nullptr) {
            const int at = entry->links.indexOf(lane->link);
            if (at < 0)
                return chooseDiverging(lane);
            const RouteLinkChoice& choice = entry->choices.at(at);
            if (!choice.next)
                return chooseDiverging(lane);
            if (lane->number >= 0 && lane->number < choice.byLaneNumber.size())
                return choice.byLaneNumber.at(lane->number);
            return chooseIn(choice.next, lane->number, routing);
        }
        // A routing made during the run: read from the item at every use.
        const ConnectorEntry* next =
            mpRoads ? nextConnectorOf(*mpRoads, lane->link, routing->nextRoad(lane->link->link)) : nullptr;
        if (next)
            return chooseIn(next, lane->number, routing);
    }
    return chooseDiverging(lane);
}
