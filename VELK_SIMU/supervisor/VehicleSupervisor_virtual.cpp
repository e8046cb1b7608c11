// The lists of virtual lanes and virtual lane connectors (lateral sub-lanes
// of non-motor vehicles) as the index pass left them, front first, and the
// leader and follower searches on them.
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"

#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/vehicle/GVehicle.h"

#include <QtCore/QDebug>
#include <QtCore/QVarLengthArray>

#include <algorithm>

// Helpers of the plain front search (VehicleSupervisor_search.cpp), shared here.
namespace VehicleSupervisorSearch {
double distToEndHead(GVehicle* v);
double projectOnto(const QList<QPointF>* line, QPointF point);
QPointF positionOf(GVehicle* v);
} // namespace VehicleSupervisorSearch

namespace VehicleSupervisorVirtual {

// Answered for a lane or virtual lane without list; never written.
const QList<GVehicle*> gNoVirtualVehicles;

} // namespace VehicleSupervisorVirtual

const QList<GVehicle*>& VehicleSupervisor::lGVehicleInSameVirtualLane(GLane* lane, VirtualLane* vl) const
{
    const auto lists = mhVirtualLaneGVehicle.constFind(lane);
    if (!lane || !vl || lists == mhVirtualLaneGVehicle.constEnd())
        return VehicleSupervisorVirtual::gNoVirtualVehicles;
    const auto list = lists->constFind(vl);
    return list == lists->constEnd() ? VehicleSupervisorVirtual::gNoVirtualVehicles : *list;
}

QList<GVehicle*>& VehicleSupervisor::lGVehicleInSameVirtualGLC(GLaneConnector* lc, VirtualLaneConnector* vlc)
{
    // An entry for a lane connector made after init() is created empty here.
    return mhVirtualLCGVehicle[lc][vlc];
}

namespace VehicleSupervisorVirtual {

double virtualDistOf(GVehicle* v)
{
    return v->driver()->mCurrDistanceInRoad;
}

double virtualRearOf(GVehicle* v)
{
    return virtualDistOf(v) - v->length(UnitOfMeasure::Default) / 2.0;
}

// A vehicle inside a bay bus station is passed over, except as the leader of
// a vehicle heading for the same station.
bool virtualBayRejects(GVehicle* candidate, GVehicle* searcher, bool front)
{
    if (!candidate->driver()->mbInBusBay)
        return false;
    if (!front)
        return true;
    GBusStation* station = searcher->driver()->mpBusStation;
    return !(station && station == candidate->driver()->mpBusStation.load());
}

void virtualSortFrontFirst(QList<GVehicle*>& list)
{
    std::sort(list.begin(), list.end(), [](GVehicle* a, GVehicle* b) {
        const double da = virtualDistOf(a);
        const double db = virtualDistOf(b);
        return da != db ? da > db : a->id() < b->id();
    });
}

// The nearest vehicle ahead of `dist` in a list ordered front first.
GVehicle* virtualNearestAhead(const QList<GVehicle*>& list, double dist, GVehicle* searcher)
{
    GVehicle* found = nullptr;
    for (GVehicle* candidate : list) {
        if (virtualDistOf(candidate) <= dist)
            break;
        if (candidate != searcher && !virtualBayRejects(candidate, searcher, true))
            found = candidate;
    }
    return found;
}

// Merging lists: the vehicle nearest its road end last.
void virtualSortByRoadEndDesc(QList<GVehicle*>& list)
{
    std::sort(list.begin(), list.end(), [](GVehicle* a, GVehicle* b) {
        const double da = VehicleSupervisorSearch::distToEndHead(a);
        const double db = VehicleSupervisorSearch::distToEndHead(b);
        return da != db ? da > db : a->id() < b->id();
    });
}

// The merge candidate of a merging list M: its only vehicle when that is
// another one, else the first whose head is nearer its road end than the
// searcher's.
GVehicle* virtualMergeCandidate(const QList<GVehicle*>& M, GVehicle* searcher)
{
    if (M.isEmpty())
        return nullptr;
    if (M.size() == 1)
        return M.first() != searcher ? M.first() : nullptr;
    const double ownEnd = VehicleSupervisorSearch::distToEndHead(searcher);
    for (GVehicle* m : M) {
        if (m != searcher && VehicleSupervisorSearch::distToEndHead(m) < ownEnd)
            return m;
    }
    return nullptr;
}

// The rear-most vehicle (smallest rear) of the last entries of some lists.
GVehicle* virtualRearMost(const QList<const QList<GVehicle*>*>& lists, GVehicle* searcher)
{
    GVehicle* found = nullptr;
    for (const QList<GVehicle*>* list : lists) {
        if (!list || list->isEmpty() || list->last() == searcher)
            continue;
        GVehicle* candidate = list->last();
        if (!found || virtualRearOf(candidate) < virtualRearOf(found))
            found = candidate;
    }
    return found;
}

} // namespace VehicleSupervisorVirtual

GVehicle* VehicleSupervisor::calcVirtualFrontGVehicleByRange(VirtualLane* vl, VirtualLaneConnector* vlc, double dist,
                                                             GVehicle* vehicle, double range, double& gap,
                                                             bool ownLaneObj)
{
    using namespace VehicleSupervisorVirtual;
    using VehicleSupervisorSearch::positionOf;
    using VehicleSupervisorSearch::projectOnto;
    if (!vehicle || !vehicle->driver())
        return nullptr;
    VehicleDriving* driver = vehicle->driver();
    const RoadAndSegmIndex position = driver->roadAndSegm();
    const bool onLink = position.mpRoad && position.mpRoad->gtype() == GLink::kType;
    GLane* lane = onLink ? position.mpLane : nullptr;
    GLaneConnector* lc = onLink ? nullptr : position.mpLaneConnector;
    if (onLink && (!lane || !vl))
        return nullptr;
    if (!onLink && (!lc || !vlc))
        return nullptr;
    const bool motor = driver->isMotor();
    const int index = vehicle->mnIndexInVirtual;

    // L: the list searched; M: vehicles merging into the same lane nearby.
    QList<GVehicle*> L;
    QList<GVehicle*> M;
    bool diverging = false;
    GVehicle* leader = nullptr;
    if (lane) {
        const QList<GVehicle*>& own = lGVehicleInSameVirtualLane(lane, vl);
        if (ownLaneObj && motor) {
            // A motor vehicle occupies its virtual lane and both neighbours.
            const int v = vl->mNumber;
            if (v > 0)
                L += lGVehicleInSameVirtualLane(lane, lane->virtualLane(v - 1));
            if (v + 1 < lane->virtualLaneCount())
                L += lGVehicleInSameVirtualLane(lane, lane->virtualLane(v + 1));
            if (index >= 1)
                L += own;
            L.removeAll(vehicle);
            virtualSortFrontFirst(L);
        } else if (ownLaneObj && index >= 1 && index <= own.size()) {
            for (int i = index - 1; i >= 0 && !leader; --i) {
                GVehicle* f = own.at(i);
                if (f != vehicle && !virtualBayRejects(f, vehicle, true))
                    leader = f;
            }
        } else {
            L = own;
        }
    } else {
        const QList<GVehicle*>& own = lGVehicleInSameVirtualGLC(lc, vlc);
        L = own;
        // Fills `out` with the overlap list of `vlc` and, for a motor vehicle,
        // those of its two neighbours (without the searcher); true when any
        // call answered, `ownAnswered` when the one for `vlc` did.
        auto overlapLists = [&](bool merging, QList<GVehicle*>& out, bool& ownAnswered) {
            ownAnswered = merging ? lGVehicleOnVirtualGLCMergingOverlap(lc, vlc, out, true)
                                  : lGVehicleOnVirtualGLCDivergingOverlap(lc, vlc, out, true);
            bool any = ownAnswered;
            if (motor) {
                for (VirtualLaneConnector* side : {vlc->mpNeighbor1, vlc->mpNeighbor2}) {
                    QList<GVehicle*> T;
                    const bool found = side
                                       && (merging ? lGVehicleOnVirtualGLCMergingOverlap(lc, side, T, false)
                                                   : lGVehicleOnVirtualGLCDivergingOverlap(lc, side, T, false));
                    if (found) {
                        T.removeAll(vehicle);
                        out += T;
                        any = true;
                    }
                }
            }
            return any;
        };
        if (ownLaneObj && ((!lc->mhDivergeOverlap.isEmpty() && dist < lc->mDivergeOverlapLength)
                           || (lc->mpFromGLane && lc->mpFromGLane->virtualLaneCount() <= 0))) {
            // Vehicles of diverging virtual lane connectors still in the shared stretch.
            QList<GVehicle*> D;
            bool ownAnswered = false;
            if (overlapLists(false, D, ownAnswered)) {
                diverging = true;
                // Only a neighbour's overlap answered: the own list still holds
                // the vehicles straight ahead, so it stays in the search.
                if (!ownAnswered)
                    D += own;
                L = D;
                L.removeAll(vehicle);
                virtualSortFrontFirst(L);
            }
        }
        bool merging = false;
        if (ownLaneObj && (!lc->mhMergeOverlap.isEmpty() || (lc->mpToGLane && lc->mpToGLane->virtualLaneCount() <= 0))) {
            // Vehicles of merging virtual lane connectors near the shared end.
            bool ownAnswered = false;
            if (overlapLists(true, M, ownAnswered)) {
                merging = true;
                virtualSortByRoadEndDesc(M);
            }
        }
        if (!diverging && !merging && ownLaneObj && motor) {
            for (VirtualLaneConnector* side : {vlc->mpNeighbor1, vlc->mpNeighbor2}) {
                if (side)
                    L += lGVehicleInSameVirtualGLC(lc, side);
            }
            L.removeAll(vehicle);
            virtualSortFrontFirst(L);
        } else if (!diverging && !merging && ownLaneObj && index >= 1 && index <= own.size()) {
            leader = own.at(index - 1);
            if (leader == vehicle)
                leader = nullptr;
        }
    }
    if (leader) {
        gap = virtualDistOf(leader) - dist;
        return leader;
    }
    GVehicle* laneLeader = virtualNearestAhead(L, dist, vehicle);
    if (GVehicle* merge = virtualMergeCandidate(M, vehicle)) {
        if (laneLeader) {
            // Both measured along the centre line of the lane connector.
            const QList<QPointF>* line = &lc->mlCenterPoint;
            const double pm = projectOnto(line, positionOf(merge));
            const bool onVlc = laneLeader->driver()->roadAndSegm().mpVirtualLaneConnector == vlc;
            const double pl =
                (!diverging || onVlc) ? virtualDistOf(laneLeader) : projectOnto(line, positionOf(laneLeader));
            const double mergeHalf = merge->length(UnitOfMeasure::Default) / 2.0;
            const double leaderHalf = laneLeader->length(UnitOfMeasure::Default) / 2.0;
            if (pm > 0.0 && pl > 0.0 && pm - mergeHalf < pl - leaderHalf) {
                gap = pm - dist;
                return merge;
            }
        } else {
            gap = driver->distToRoadEnd(false) - merge->driver()->distToRoadEnd(false);
            return merge;
        }
    }
    if (laneLeader) {
        gap = virtualDistOf(laneLeader) - dist;
        return laneLeader;
    }

    // Downstream, one road at most.
    const double length = lane ? lane->length() : lc->length();
    const double rest = length - dist;
    const double remaining = range - rest;
    if (remaining <= 0.0)
        return nullptr;
    if (lane) {
        GVehicle* candidate = nullptr;
        LaneEntry* entry = mTables.laneOfObject(lane);
        GLaneConnector* next = entry ? downstreamLaneConnector(entry, vehicle) : nullptr;
        if (!next)
            return nullptr;
        if (next->mlVirtualLaneConnector.isEmpty()) {
            qDebug().noquote() << QStringLiteral("Link:%0, Lane: %1, Vehi: %2, choosedGC: %3, from virtual lane to "
                                                 "normal laneconnector.")
                                      .arg(entry->link ? entry->link->id : 0)
                                      .arg(lane->id())
                                      .arg(vehicle->id())
                                      .arg(next->mpGConnector ? next->mpGConnector->id() : 0);
            return nullptr;
        }
        const int nf = next->mpFromGLane ? next->mpFromGLane->virtualLaneCount() : 0;
        const int nt = next->mpToGLane ? next->mpToGLane->virtualLaneCount() : 0;
        VirtualLaneConnector* chosen = nullptr;
        for (VirtualLaneConnector* candidateVlc : next->mlVirtualLaneConnector) {
            if (candidateVlc->mFromNumber != vl->mNumber)
                continue;
            chosen = candidateVlc;
            // Where the lane widens the last one, else the first.
            if (!(nf > 0 && nt > 0 && nf < nt))
                break;
        }
        if (!chosen)
            return nullptr;
        // The rear-most vehicle of the chosen virtual lane connector; a motor
        // vehicle, riding across three, also looks at its two neighbours.
        QList<const QList<GVehicle*>*> lists{&lGVehicleInSameVirtualGLC(next, chosen)};
        QVarLengthArray<int, 3> startNumbers{chosen->mFromNumber};
        QVarLengthArray<int, 3> targetNumbers{chosen->mToNumber};
        if (ownLaneObj && motor) {
            for (VirtualLaneConnector* side : {chosen->mpNeighbor1, chosen->mpNeighbor2}) {
                if (!side)
                    continue;
                lists.append(&lGVehicleInSameVirtualGLC(next, side));
                startNumbers.append(side->mFromNumber);
                targetNumbers.append(side->mToNumber);
            }
        }
        candidate = virtualRearMost(lists, vehicle);
        bool candidateOnNext = candidate != nullptr;
        GVehicle* merge = nullptr;
        if (ownLaneObj) {
            auto listed = [](const QVarLengthArray<int, 3>& numbers, int number) {
                return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
            };
            // Diverging siblings: their rear-most vehicle still inside the
            // stretch shared with the chosen lane connector stands in the way.
            if (!next->mhDivergeOverlap.isEmpty() && next->mpFromGLane) {
                for (GLaneConnector* other : mmDivergingLC.value(next->mpFromGLane->id())) {
                    if (other == next)
                        continue;
                    const double overlap = other->mhDivergeOverlap.value(next, -1.0);
                    for (VirtualLaneConnector* otherVlc : other->mlVirtualLaneConnector) {
                        if (!listed(startNumbers, otherVlc->mFromNumber))
                            continue;
                        const QList<GVehicle*>& list = lGVehicleInSameVirtualGLC(other, otherVlc);
                        GVehicle* rearMost = list.isEmpty() ? nullptr : list.last();
                        if (rearMost && rearMost != vehicle && virtualRearOf(rearMost) <= overlap
                            && (!candidate || virtualRearOf(rearMost) < virtualRearOf(candidate))) {
                            candidate = rearMost;
                            candidateOnNext = false;
                        }
                        if (!motor)
                            break;
                    }
                }
            }
            // Merging siblings (and, into a lane without virtual lanes, the
            // chosen one's own fan): the last vehicle within the merging
            // stretch whose head is nearer the common end than ours will be.
            GLane* to = next->mpToGLane;
            if (to && (!next->mhMergeOverlap.isEmpty() || to->virtualLaneCount() <= 0)) {
                const double reach = next->length() + rest - vehicle->length(UnitOfMeasure::Default) / 2.0;
                double mergeEnd = 0.0;
                for (GLaneConnector* other : mmMergingLC.value(to->id())) {
                    if (other == next && to->virtualLaneCount() > 0)
                        continue;
                    const double ov = other == next ? next->mVirtualSeparateDist : other->mhMergeOverlap.value(next, 0.0);
                    for (VirtualLaneConnector* otherVlc : other->mlVirtualLaneConnector) {
                        if ((other == next && otherVlc == chosen) || !listed(targetNumbers, otherVlc->mToNumber))
                            continue;
                        const QList<GVehicle*>& list = lGVehicleInSameVirtualGLC(other, otherVlc);
                        int firstBeyond = -1;
                        for (int i = 0; i < list.size(); ++i) {
                            if (VehicleSupervisorSearch::distToEndHead(list.at(i)) > ov) {
                                firstBeyond = i;
                                break;
                            }
                        }
                        GVehicle* m = nullptr;
                        if (firstBeyond < 0 && !list.isEmpty())
                            m = list.last();
                        else if (firstBeyond > 0)
                            m = list.at(firstBeyond - 1);
                        if (m && m != vehicle) {
                            const double end = VehicleSupervisorSearch::distToEndHead(m);
                            if (end < reach && (!merge || end < mergeEnd)) {
                                merge = m;
                                mergeEnd = end;
                            }
                        }
                        if (!motor)
                            break;
                    }
                }
            }
        }
        const QList<QPointF>* nextLine = &next->mlCenterPoint;
        GVehicle* taken = merge ? merge : candidate;
        if (merge && candidate) {
            // Both placed along the chosen lane connector; a merging vehicle
            // not yet beside it is placed on its from-lane (negative).
            double w = projectOnto(nextLine, positionOf(merge));
            if (w <= 0.0 && next->mpFromGLane) {
                const double fromLength = next->mpFromGLane->length();
                const double d = projectOnto(&next->mpFromGLane->mlCenterPoint, positionOf(merge));
                if (d > 0.0 && d < fromLength)
                    w = d - fromLength;
            }
            const double p = candidateOnNext ? virtualDistOf(candidate) : projectOnto(nextLine, positionOf(candidate));
            taken = w < p ? merge : candidate;
        }
        if (!taken || virtualBayRejects(taken, vehicle, true))
            return nullptr;
        // Its distance along the chosen lane connector; without a projection
        // its snapshot once it drives on a link, else its distance in road.
        double takenDist = projectOnto(nextLine, positionOf(taken));
        if (takenDist <= 0.0)
            takenDist = taken->driver()->roadAndSegm().mpLink ? taken->driver()->mSnapDistanceInRoad.load()
                                                              : virtualDistOf(taken);
        if (remaining > takenDist) {
            gap = rest + takenDist;
            return taken;
        }
        return nullptr;
    }

    GLane* to = lc->mpToGLane;
    if (!to)
        return nullptr;
    if (to->virtualLaneCount() <= 0) {
        const NearestGVehicle nearest = mhLaneNearestToStart.value(to->id());
        if (!nearest.mpGVehicle || nearest.mpGVehicle == vehicle)
            return nullptr;
        gap = rest + nearest.mDist;
        return nearest.mpGVehicle;
    }
    const int target = vlc->mToNumber;
    QList<const QList<GVehicle*>*> lists{&lGVehicleInSameVirtualLane(to, to->virtualLane(target))};
    if (motor) {
        lists.append(&lGVehicleInSameVirtualLane(to, to->virtualLane(target - 1)));
        lists.append(&lGVehicleInSameVirtualLane(to, to->virtualLane(target + 1)));
    }
    GVehicle* candidate = virtualRearMost(lists, vehicle);
    if (!candidate)
        return nullptr;
    gap = rest + virtualDistOf(candidate);
    return candidate;
}

GVehicle* VehicleSupervisor::calcVirtualRearGVehicleByRange(VirtualLane* vl, VirtualLaneConnector* vlc, double dist,
                                                            GVehicle* vehicle, double range, double& gap,
                                                            bool ownLaneObj)
{
    using namespace VehicleSupervisorVirtual;
    if (!vehicle || !vehicle->driver())
        return nullptr;
    VehicleDriving* driver = vehicle->driver();
    const RoadAndSegmIndex position = driver->roadAndSegm();
    const bool onLink = position.mpRoad && position.mpRoad->gtype() == GLink::kType;
    GLane* lane = onLink ? position.mpLane : nullptr;
    GLaneConnector* lc = onLink ? nullptr : position.mpLaneConnector;
    if (onLink && (!lane || !vl))
        return nullptr;
    if (!onLink && (!lc || !vlc))
        return nullptr;
    const QList<GVehicle*> empty;
    const QList<GVehicle*>& list = lane ? lGVehicleInSameVirtualLane(lane, vl) : lGVehicleInSameVirtualGLC(lc, vlc);
    int start = list.size();
    if (ownLaneObj) {
        if (vehicle->mnIndexInVirtual >= 0)
            start = vehicle->mnIndexInVirtual + 1;
    } else {
        start = 0;
        while (start < list.size() && virtualDistOf(list.at(start)) >= dist)
            ++start;
    }
    for (int i = start; i < list.size(); ++i) {
        GVehicle* follower = list.at(i);
        if (follower == vehicle || virtualBayRejects(follower, vehicle, false))
            continue;
        gap = dist - virtualDistOf(follower);
        if (gap > range)
            return nullptr;
        return follower;
    }
    if (!lane)
        return nullptr;

    // Upstream: the lane connectors ending on this lane.
    const QList<GLaneConnector*> merging = mmMergingLC.value(lane->id());
    if (merging.isEmpty())
        return nullptr;
    GLaneConnector* from = nullptr;
    for (GLaneConnector* candidate : merging) {
        if (candidate->mpFromGLane && candidate->mpFromGLane->number() == lane->number())
            from = candidate;
    }
    if (!from)
        from = merging.first();
    for (VirtualLaneConnector* candidateVlc : from->mlVirtualLaneConnector) {
        if (candidateVlc->mToNumber != vl->mNumber)
            continue;
        const QList<GVehicle*>& upstream = lGVehicleInSameVirtualGLC(from, candidateVlc);
        if (upstream.isEmpty() || upstream.first() == vehicle)
            return nullptr;
        GVehicle* follower = upstream.first();
        const double behind = from->length() - virtualDistOf(follower);
        if (range - dist > behind) {
            gap = behind + dist;
            return follower;
        }
        return nullptr;
    }
    return nullptr;
}

bool VehicleSupervisor::lGVehicleOnVirtualGLCDivergingOverlap(GLaneConnector* lc, VirtualLaneConnector* vlc,
                                                              QList<GVehicle*>& out, bool withSiblings)
{
    using namespace VehicleSupervisorVirtual;
    if (!lc || !vlc || !lc->mpFromGLane)
        return false;
    QList<GVehicle*> overlap;
    // Siblings fanning out of a lane without virtual lanes share its start.
    if (withSiblings && lc->mpFromGLane->virtualLaneCount() <= 0) {
        for (VirtualLaneConnector* sibling : lc->mlVirtualLaneConnector) {
            if (sibling == vlc)
                continue;
            for (GVehicle* v : lGVehicleInSameVirtualGLC(lc, sibling)) {
                const double limit = lc->mVirtualSeparateDist + (v->driver()->isMotor() ? EngineUnits::m(10.0) : 0.0);
                if (virtualRearOf(v) <= limit)
                    overlap.append(v);
            }
        }
    }
    for (GLaneConnector* other : mmDivergingLC.value(lc->mpFromGLane->id())) {
        if (other == lc)
            continue;
        const auto b = other->mhDivergeOverlap.constFind(lc);
        if (b == other->mhDivergeOverlap.constEnd())
            continue;
        for (VirtualLaneConnector* candidate : other->mlVirtualLaneConnector) {
            if (candidate->mFromNumber != vlc->mFromNumber)
                continue;
            for (GVehicle* v : lGVehicleInSameVirtualGLC(other, candidate)) {
                const double limit = v->driver()->isMotor() ? b.value() : b.value() - EngineUnits::m(7.0);
                if (virtualRearOf(v) <= limit)
                    overlap.append(v);
            }
            break;
        }
    }
    if (overlap.isEmpty())
        return false;
    overlap += lGVehicleInSameVirtualGLC(lc, vlc);
    out = overlap;
    return true;
}

bool VehicleSupervisor::lGVehicleOnVirtualGLCMergingOverlap(GLaneConnector* lc, VirtualLaneConnector* vlc,
                                                            QList<GVehicle*>& out, bool withSiblings)
{
    using namespace VehicleSupervisorVirtual;
    if (!lc || !vlc || !lc->mpToGLane)
        return false;
    // From the front to the end of its lane connector.
    auto toEnd = [](GLaneConnector* on, GVehicle* v) {
        return on->length() - virtualDistOf(v) - v->length(UnitOfMeasure::Default) / 2.0;
    };
    QList<GVehicle*> overlap;
    if (withSiblings && lc->mpToGLane->virtualLaneCount() <= 0) {
        for (VirtualLaneConnector* sibling : lc->mlVirtualLaneConnector) {
            if (sibling == vlc)
                continue;
            for (GVehicle* v : lGVehicleInSameVirtualGLC(lc, sibling)) {
                const double limit = lc->mVirtualSeparateDist + (v->driver()->isMotor() ? EngineUnits::m(10.0) : 0.0);
                if (toEnd(lc, v) <= limit)
                    overlap.append(v);
            }
        }
    }
    for (GLaneConnector* other : mmMergingLC.value(lc->mpToGLane->id())) {
        if (other == lc)
            continue;
        const auto b = other->mhMergeOverlap.constFind(lc);
        if (b == other->mhMergeOverlap.constEnd())
            continue;
        for (VirtualLaneConnector* candidate : other->mlVirtualLaneConnector) {
            if (candidate->mToNumber != vlc->mToNumber)
                continue;
            for (GVehicle* v : lGVehicleInSameVirtualGLC(other, candidate)) {
                const double limit = v->driver()->isMotor() ? b.value() : b.value() - EngineUnits::m(7.0);
                if (toEnd(other, v) <= limit)
                    overlap.append(v);
            }
            break;
        }
    }
    if (overlap.isEmpty())
        return false;
    overlap += lGVehicleInSameVirtualGLC(lc, vlc);
    out = overlap;
    return true;
}
