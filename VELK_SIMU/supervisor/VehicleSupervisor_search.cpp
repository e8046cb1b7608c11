// Front and rear vehicle search on lanes and lane connectors, across at most
// one road boundary; distances between vehicles. Called by every driving
// worker during a step; reads only the lists of the last index pass.
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/vehicle/GVehicle.h"

#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>

namespace VehicleSupervisorSearch {

double distOf(GVehicle* v)
{
    return v->driver()->mCurrDistanceInRoad;
}

double lengthOf(GVehicle* v)
{
    return v->length(UnitOfMeasure::Default);
}

double rearOf(GVehicle* v)
{
    return distOf(v) - lengthOf(v) / 2.0;
}

// The distance a search compares for a listed vehicle: its snapshot when it
// is no longer on the lane object searched (it moved on during the step, or
// it is a lane changer listed on both lanes).
double distOn(GVehicle* v, ILaneObject* laneObj)
{
    return v->laneObj() == laneObj ? distOf(v) : v->driver()->mSnapDistanceInRoad.load();
}

// A vehicle inside a bay bus station is passed over, except as the leader of
// a vehicle heading for the same station.
bool bayRuleRejects(GVehicle* candidate, GVehicle* searcher, bool front)
{
    if (!candidate->driver()->mbInBusBay)
        return false;
    if (!front)
        return true;
    GBusStation* station = searcher->driver()->mpBusStation;
    return !(station && station == candidate->driver()->mpBusStation.load());
}

double distToEndHead(GVehicle* v)
{
    return v->driver()->distToRoadEnd(true);
}

// The centre line of a lane or lane connector (cached by the run tables' build).
const QList<QPointF>* centreOf(const RunRoadTables& tables, ILaneObject* laneObj)
{
    if (LaneEntry* lane = tables.laneOfObject(laneObj))
        return &lane->lane->mlCenterPoint;
    if (LaneConnectorEntry* lc = tables.laneConnectorOfObject(laneObj))
        return &lc->laneConnector->mlCenterPoint;
    return nullptr;
}

// Distance along `line` of the foot of `point`; -1 when no foot is found.
double projectOnto(const QList<QPointF>* line, QPointF point)
{
    if (!line || line->size() < 2)
        return -1.0;
    QPointF foot;
    int index = -1;
    gGeometryTools.getNearestProofFromPointToPoints(point, line, foot, index, 0);
    if (index < 0 || index + 1 >= line->size())
        return -1.0;
    const double along = gGeometryTools.distToFirstPoint(foot, line);
    return along;
}

QPointF positionOf(GVehicle* v)
{
    return QPointF(v->driver()->mX, v->driver()->mY);
}

// Index of the last entry whose compared distance exceeds `dist` (-1 when
// none): the list is ordered front first.
int lastAhead(const QList<GVehicle*>& list, double dist, ILaneObject* laneObj, bool sideLane)
{
    int lo = 0;
    int hi = list.size() - 1;
    int found = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        GVehicle* v = list.at(mid);
        const double d = (sideLane && mid == 0) ? distOn(v, laneObj) : distOf(v);
        if (d > dist) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

// Index of the first entry whose compared distance is below `dist` (size when none).
int firstBehind(const QList<GVehicle*>& list, double dist, ILaneObject* laneObj)
{
    int lo = 0;
    int hi = list.size() - 1;
    int found = list.size();
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        GVehicle* v = list.at(mid);
        const double d = mid == 0 ? distOn(v, laneObj) : distOf(v);
        if (d < dist) {
            found = mid;
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return found;
}

} // namespace VehicleSupervisorSearch

QList<GVehicle*>* VehicleSupervisor::listOf(ILaneObject* laneObj) const
{
    if (LaneEntry* lane = mTables.laneOfObject(laneObj))
        return lane->vehicles;
    if (LaneConnectorEntry* lc = mTables.laneConnectorOfObject(laneObj))
        return lc->vehicles;
    return nullptr;
}

GVehicle* VehicleSupervisor::calcFrontGVehicleByRange(ILaneObject* laneObj, double dist, GVehicle* vehicle,
                                                      double range, double& gap, bool ownLaneObj)
{
    using namespace VehicleSupervisorSearch;
    if (!laneObj || !vehicle || !vehicle->driver())
        return nullptr;
    static const QList<GVehicle*> kNone;
    // Each table is asked once (listOf would ask both again).
    LaneEntry* laneEntry = mTables.laneOfObject(laneObj);
    LaneConnectorEntry* lcEntry = laneEntry ? nullptr : mTables.laneConnectorOfObject(laneObj);
    const QList<GVehicle*>* stored = laneEntry ? laneEntry->vehicles : lcEntry ? lcEntry->vehicles : nullptr;
    const QList<GVehicle*>& own = stored ? *stored : kNone;
    const int index = vehicle->mnIndexInLane;

    // L: the list searched; M: vehicles merging into the same lane nearby.
    QList<GVehicle*> L;
    QList<GVehicle*> M;
    bool useOwnList = true;
    bool divergingFilled = false;
    GVehicle* leader = nullptr;

    if (ownLaneObj && lcEntry) {
        GLaneConnector* lc = lcEntry->laneConnector;
        if (!lc->mhDivergeOverlap.isEmpty() && dist < lc->mDivergeOverlapLength
            && lGVehicleOnGLCDivergingOverlap(lc, L)) {
            divergingFilled = true;
            useOwnList = false;
            std::sort(L.begin(), L.end(), [](GVehicle* a, GVehicle* b) {
                const double da = distOf(a);
                const double db = distOf(b);
                return da != db ? da > db : a->id() < b->id();
            });
        }
        bool mergingFilled = false;
        if (!lc->mhMergeOverlap.isEmpty() && lGVehicleOnGLCMergingOverlap(lc, M)) {
            mergingFilled = true;
            std::sort(M.begin(), M.end(), [](GVehicle* a, GVehicle* b) {
                const double da = distToEndHead(a);
                const double db = distToEndHead(b);
                return da != db ? da > db : a->id() < b->id();
            });
        }
        if (!divergingFilled && !mergingFilled && index > 0 && index <= own.size()) {
            leader = own.at(index - 1);
            if (leader == vehicle)
                leader = nullptr;
        }
    } else if (ownLaneObj && laneEntry && index > 0 && index <= own.size()) {
        for (int i = index - 1; i >= 0; --i) {
            GVehicle* f = own.at(i);
            if (f == vehicle || bayRuleRejects(f, vehicle, true))
                continue;
            leader = f;
            // A lane changer listed out of order: the one just ahead of f with
            // a rear behind f's rear is the real leader.
            if (i > 0) {
                GVehicle* ahead = own.at(i - 1);
                if (ahead != vehicle && rearOf(ahead) < rearOf(f))
                    leader = ahead;
            }
            break;
        }
    }

    if (leader) {
        // Fast path: the stored list position gives the leader at once.
        if (index == 1 && leader->driver()->roadAndSegm().mpRoad != vehicle->driver()->roadAndSegm().mpRoad) {
            ISection* road = vehicle->driver()->roadAndSegm().mpRoad;
            const double roadLength = road ? road->length() : 0.0;
            gap = roadLength - dist + distOf(leader);
        } else {
            gap = distOf(leader) - dist;
        }
        return leader;
    }

    // General search.
    const QList<GVehicle*>& list = useOwnList ? own : L;
    const bool sideLane = !ownLaneObj;
    GVehicle* laneLeader = nullptr;
    for (int i = lastAhead(list, dist, laneObj, sideLane); i >= 0; --i) {
        GVehicle* candidate = list.at(i);
        if (candidate == vehicle || bayRuleRejects(candidate, vehicle, true))
            continue;
        laneLeader = candidate;
        break;
    }

    if (!M.isEmpty()) {
        GVehicle* merge = nullptr;
        if (M.size() == 1 && M.first() != vehicle) {
            merge = M.first();
        } else {
            const double ownEnd = distToEndHead(vehicle);
            for (GVehicle* m : qAsConst(M)) {
                if (m != vehicle && distToEndHead(m) < ownEnd) {
                    merge = m;
                    break;
                }
            }
        }
        if (merge) {
            if (laneLeader) {
                const QList<QPointF>* line = centreOf(mTables, laneObj);
                const double pm = projectOnto(line, positionOf(merge));
                const double pl = (!divergingFilled || laneLeader->laneObj() == laneObj)
                                      ? distOf(laneLeader)
                                      : projectOnto(line, positionOf(laneLeader));
                if (pm > 0.0 && pl > 0.0 && pm - lengthOf(merge) / 2.0 < pl - lengthOf(laneLeader) / 2.0) {
                    gap = pm - dist;
                    return merge;
                }
            } else {
                gap = vehicle->driver()->distToRoadEnd(false) - merge->driver()->distToRoadEnd(false);
                return merge;
            }
        }
    }

    if (laneLeader) {
        gap = (sideLane ? distOn(laneLeader, laneObj) : distOf(laneLeader)) - dist;
        return laneLeader;
    }
    return frontDownstream(laneObj, laneEntry, lcEntry, dist, vehicle, range, gap, ownLaneObj);
}

GLaneConnector* VehicleSupervisor::downstreamLaneConnector(LaneEntry* lane, GVehicle* vehicle) const
{
    if (LaneConnectorEntry* entry = downstreamEntry(lane, vehicle))
        return entry->laneConnector;
    return nullptr;
}

LaneConnectorEntry* VehicleSupervisor::downstreamEntry(LaneEntry* lane, GVehicle* vehicle) const
{
    if (!lane || !lane->link || !vehicle || !vehicle->driver())
        return nullptr;
    return mTables.routes.downstream(lane, vehicle->driver()->mpRouting);
}

GVehicle* VehicleSupervisor::frontDownstream(ILaneObject* laneObj, LaneEntry* lane, LaneConnectorEntry* lc,
                                             double dist, GVehicle* vehicle, double range, double& gap,
                                             bool ownLaneObj)
{
    using namespace VehicleSupervisorSearch;
    const double rest = laneObj->length() - dist;
    const double remaining = range - rest;
    if (remaining <= 0.0)
        return nullptr;

    if (lane) {
        if (!lane->link)
            return nullptr;
        LaneConnectorEntry* chosenEntry = downstreamEntry(lane, vehicle);
        if (!chosenEntry)
            return nullptr;
        GLaneConnector* chosen = chosenEntry->laneConnector;

        NearestGVehicle n = chosenEntry->nearest ? *chosenEntry->nearest : mhLCNearestToStart.value(chosen);
        bool nIsOwnEntry = true;
        GVehicle* mergeCandidate = nullptr;
        double mergeEnd = 0.0;
        if (ownLaneObj) {
            // Vehicles of diverging lane connectors still inside their shared
            // stretch with the chosen one stand in its way too.
            static const QVector<LaneConnectorEntry*> kNoEntries;
            const QVector<LaneConnectorEntry*>& diverging =
                chosenEntry->from ? chosenEntry->from->divergingEntries : kNoEntries;
            for (LaneConnectorEntry* otherEntry : diverging) {
                if (otherEntry == chosenEntry)
                    continue;
                const NearestGVehicle entry =
                    otherEntry->nearest ? *otherEntry->nearest : mhLCNearestToStart.value(otherEntry->laneConnector);
                if (!entry.mpGVehicle)
                    continue;
                const double overlap = otherEntry->laneConnector->mhDivergeOverlap.value(chosen, -1.0);
                if (overlap >= rearOf(entry.mpGVehicle)
                    && (!n.mpGVehicle || distOf(n.mpGVehicle) > distOf(entry.mpGVehicle))) {
                    n = entry;
                    nIsOwnEntry = false;
                }
            }
            const double ownHalf = lengthOf(vehicle) / 2.0;
            const QVector<LaneConnectorEntry*>& merging =
                chosenEntry->to ? chosenEntry->to->mergingEntries : kNoEntries;
            for (LaneConnectorEntry* otherEntry : merging) {
                if (otherEntry == chosenEntry)
                    continue;
                if (!otherEntry->vehicles || otherEntry->vehicles->isEmpty())
                    continue;
                const double ov = otherEntry->laneConnector->mhMergeOverlap.value(chosen, 0.0);
                const QList<GVehicle*>& list = *otherEntry->vehicles;
                int firstBeyond = -1;
                for (int i = 0; i < list.size(); ++i) {
                    if (distToEndHead(list.at(i)) > ov) {
                        firstBeyond = i;
                        break;
                    }
                }
                GVehicle* candidate = nullptr;
                if (firstBeyond < 0)
                    candidate = list.last();
                else if (firstBeyond > 0)
                    candidate = list.at(firstBeyond - 1);
                if (!candidate)
                    continue;
                const double end = distToEndHead(candidate);
                if (end < chosenEntry->length + rest - ownHalf && (!mergeCandidate || end < mergeEnd)) {
                    mergeCandidate = candidate;
                    mergeEnd = end;
                }
            }
        }

        // A vehicle's own distance: its snapshot once it drives on a link.
        auto ownDistance = [](GVehicle* v) {
            return v->driver()->roadAndSegm().mpLink ? v->driver()->mSnapDistanceInRoad.load() : distOf(v);
        };
        GVehicle* taken = nullptr;
        double takenDist = 0.0;
        const QList<QPointF>* chosenLine = &chosen->mlCenterPoint;
        if (mergeCandidate) {
            double w = projectOnto(chosenLine, positionOf(mergeCandidate));
            const bool projected = w > 0.0;
            if (!projected && chosenEntry->from) {
                const double d = projectOnto(&chosenEntry->from->lane->mlCenterPoint, positionOf(mergeCandidate));
                if (d > 0.0 && d < chosenEntry->from->length)
                    w = d - chosenEntry->from->length;
            }
            if (n.mpGVehicle) {
                const double p =
                    nIsOwnEntry ? distOf(n.mpGVehicle) : projectOnto(chosenLine, positionOf(n.mpGVehicle));
                if (w < p) {
                    taken = mergeCandidate;
                    takenDist = w;
                } else {
                    taken = n.mpGVehicle;
                    takenDist = ownDistance(taken);
                }
            } else {
                taken = mergeCandidate;
                takenDist = projected ? w : ownDistance(mergeCandidate);
            }
        } else if (n.mpGVehicle) {
            taken = n.mpGVehicle;
            takenDist = ownDistance(taken);
        }
        if (!taken || bayRuleRejects(taken, vehicle, true))
            return nullptr;
        if (remaining > takenDist) {
            gap = takenDist + rest;
            return taken;
        }
        return nullptr;
    }

    if (lc) {
        // From a lane connector the next road is its to-link: the vehicle
        // nearest to the start of the to-lane, whatever the range.
        if (!lc->to)
            return nullptr;
        const NearestGVehicle entry = mhLaneNearestToStart.value(lc->to->id);
        if (!entry.mpGVehicle)
            return nullptr;
        gap = rest + entry.mDist;
        return entry.mpGVehicle;
    }
    return nullptr;
}

GVehicle* VehicleSupervisor::calcRearGVehicleByRange(ILaneObject* laneObj, double dist, GVehicle* vehicle,
                                                     double range, double& gap, bool ownLaneObj)
{
    using namespace VehicleSupervisorSearch;
    if (!laneObj || !vehicle || !vehicle->driver())
        return nullptr;
    // Each table is asked once (listOf would ask both again).
    LaneEntry* laneEntry = mTables.laneOfObject(laneObj);
    LaneConnectorEntry* lcEntry = laneEntry ? nullptr : mTables.laneConnectorOfObject(laneObj);
    const QList<GVehicle*>* stored = laneEntry ? laneEntry->vehicles : lcEntry ? lcEntry->vehicles : nullptr;
    if (stored && !stored->isEmpty()) {
        const QList<GVehicle*>& list = *stored;
        int start = list.size();
        if (ownLaneObj) {
            const int index = vehicle->mnIndexInLane;
            if (index >= 0 && index + 1 < list.size())
                start = index + 1;
        } else {
            start = firstBehind(list, dist, laneObj);
        }
        for (int i = start; i < list.size(); ++i) {
            GVehicle* candidate = list.at(i);
            if (candidate == vehicle || candidate->driver()->mbInBusBay)
                continue;
            const double d = ownLaneObj ? distOf(candidate) : distOn(candidate, laneObj);
            if (d < dist) {
                gap = dist - d;
                return candidate;
            }
        }
    }
    return rearUpstream(laneEntry, lcEntry, dist, range, gap);
}

GVehicle* VehicleSupervisor::rearUpstream(LaneEntry* lane, LaneConnectorEntry* lc, double dist, double range,
                                          double& gap)
{
    using namespace VehicleSupervisorSearch;
    const double remaining = range - dist;
    if (remaining <= 0.0)
        return nullptr;
    if (lane) {
        LaneConnectorEntry* entry = lane->upstream;
        if (!entry || !entry->vehicles || entry->vehicles->isEmpty())
            return nullptr;
        GVehicle* v = entry->vehicles->first();
        const double connectorLength = entry->connector ? entry->connector->length : entry->length;
        if (remaining > connectorLength - distOf(v)) {
            gap = connectorLength + dist - distOf(v);
            return v;
        }
        return nullptr;
    }
    if (lc) {
        if (!lc->from || !lc->from->vehicles || lc->from->vehicles->isEmpty())
            return nullptr;
        GVehicle* v = lc->from->vehicles->first();
        if (v->driver()->mbInBusBay)
            return nullptr;
        const double linkLength = lc->from->link ? lc->from->link->length : lc->from->length;
        if (remaining > linkLength - distOf(v)) {
            gap = linkLength + dist - distOf(v);
            return v;
        }
    }
    return nullptr;
}

GVehicle* VehicleSupervisor::distanceNearestToStartInLane(GLane* lane, double& dist)
{
    const NearestGVehicle entry = lane ? mhLaneNearestToStart.value(lane->id()) : NearestGVehicle();
    dist = entry.mDist;
    return entry.mpGVehicle;
}

GVehicle* VehicleSupervisor::distanceNearestToStartInLaneConnector(GLaneConnector* lc, double& dist, bool intoToLane)
{
    if (!lc) {
        dist = 0.0;
        return nullptr;
    }
    NearestGVehicle entry = mhLCNearestToStart.value(lc);
    if (!entry.mpGVehicle && intoToLane && lc->length() < EngineUnits::m(300.0) && lc->mpToGLane) {
        entry = mhLaneNearestToStart.value(lc->mpToGLane->id());
        if (entry.mpGVehicle)
            entry.mDist += lc->length();
    }
    dist = entry.mDist;
    return entry.mpGVehicle;
}

double VehicleSupervisor::distanceTwoVehicle(GVehicle* a, GVehicle* b)
{
    if (!a || !b)
        return EngineUnits::m(1000.0);
    QPolygonF first = a->boundingPolygon();
    QPolygonF second = b->boundingPolygon();
    if (!first.intersected(second).isEmpty())
        return 0.0;
    return gGeometryTools.distanceTwoPolygon(&first, &second);
}

double VehicleSupervisor::distanceTwoVehicle(IVehicle* a, IVehicle* b)
{
    GVehicle* first = GVehicle::gvehileByInterface(a);
    GVehicle* second = GVehicle::gvehileByInterface(b);
    if (!first || !second)
        return EngineUnits::m(1000.0);
    return distanceTwoVehicle(first, second);
}

GVehicle* VehicleSupervisor::parallelGVehicle(ILaneObject* laneObj, GVehicle* vehicle)
{
    using namespace VehicleSupervisorSearch;
    if (!laneObj || !vehicle)
        return nullptr;
    const QList<GVehicle*>* list = listOf(laneObj);
    if (!list)
        return nullptr;
    GVehicle* best = nullptr;
    double bestDiff = 0.0;
    const double own = distOf(vehicle);
    for (GVehicle* other : *list) {
        if (other == vehicle)
            continue;
        const double diff = std::fabs(distOf(other) - own);
        if (diff < (lengthOf(other) + lengthOf(vehicle)) / 2.0 && (!best || diff < bestDiff)) {
            best = other;
            bestDiff = diff;
        }
    }
    return best;
}

GVehicle* VehicleSupervisor::vehicleInLaneConnectorToCross(GLaneConnector* other, double crossDist, double& dist,
                                                           bool beyond)
{
    using namespace VehicleSupervisorSearch;
    GVehicle* chosen = nullptr;
    double best = 0.0;
    LaneConnectorEntry* entry = mTables.laneConnector(other);
    if (entry && entry->vehicles) {
        for (GVehicle* v : *entry->vehicles) {
            if (!v->isStarted())
                continue;
            const double d = beyond ? distOf(v) - crossDist : crossDist - distOf(v);
            if (d > 0.0 && (!chosen || d < best)) {
                chosen = v;
                best = d;
            }
        }
    }
    dist = chosen ? best : EngineUnits::m(1000.0);
    return chosen;
}
