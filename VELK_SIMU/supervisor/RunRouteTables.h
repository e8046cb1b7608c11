#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QVector>

#include <atomic>
#include <deque>

class GRouting;
class ISection;
class RunRoadTables;
struct ConnectorEntry;
struct LaneConnectorEntry;
struct LaneEntry;
struct LinkEntry;

// What a routing decides on one link of its road list that a connector
// follows: that connector and, by lane number, the lane connector a vehicle
// on the lane goes on to (null where none starts there).
struct RouteLinkChoice
{
    const ConnectorEntry* next = nullptr;
    QVector<LaneConnectorEntry*> byLaneNumber;
};

// One routing as the run read it, with the change stamp it was read at.
// Links appear once, at their first place in the road list.
struct RouteEntry
{
    quint64 stamp = 0;
    QVector<const LinkEntry*> links;
    QVector<RouteLinkChoice> choices;   // parallel to links
};

// The routings' downstream choices, read once at run start instead of their
// lane-pair hashes under a lock at every step. A routing changed during the
// run (its change stamp moved) is read again at its next use; the entry read
// before stays valid until the run ends, so a worker still holding it reads
// no freed memory. Routings made during the run are not held: they are
// answered from the routing itself, as every routing was before.
class VELK_SIMU_EXPORT RunRouteTables
{
public:
    RunRouteTables() = default;
    RunRouteTables(const RunRouteTables&) = delete;
    RunRouteTables& operator=(const RunRouteTables&) = delete;

    // Reads every routing of the scene; `roads` must be built and outlive the run.
    void build(const RunRoadTables& roads);
    void clear();

    // The lane connector a vehicle on `lane` following `routing` (null for
    // none) goes on to: of those starting on the lane's number in the
    // connector the routing takes next, the last one ending on the same
    // number, else the first; among them the routing's lane pairs first.
    // Without a routing or a connector next: the lane's diverging ones, by
    // the same rule. Null when none.
    LaneConnectorEntry* downstream(const LaneEntry* lane, GRouting* routing) const;

private:
    struct Slot
    {
        std::atomic<const RouteEntry*> entry{nullptr};
    };
    // The routing's entry at its current stamp; null for a routing the run does not hold.
    const RouteEntry* current(GRouting* routing) const;
    // Reads the routing into a new entry (under mReadLock).
    const RouteEntry* read(GRouting* routing) const;

    const RunRoadTables* mpRoads = nullptr;
    QHash<const GRouting*, Slot*> mhSlot;
    std::deque<Slot> mSlots;
    mutable std::deque<RouteEntry> mEntries;   // every entry read during the run
    mutable QMutex mReadLock;
};
