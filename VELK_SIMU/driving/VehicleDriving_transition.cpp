// Road transitions: the road after the current one, the lanes of the current
// link that lead on along the vehicle's way, and the lane connector taken
// when the vehicle leaves its lane.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

GLink* VehicleDriving::castRoadToGLink(ISection* road)
{
    if (!road || road->gtype() != GLink::kType)
        return nullptr;
    return GLink::iToGLink(road->castToLink());
}

GConnector* VehicleDriving::castRoadToGConnector(ISection* road)
{
    if (!road || road->gtype() != GConnector::kType)
        return nullptr;
    return GConnector::iToGConnector(road->castToConnector());
}

namespace VehicleDrivingTransition {

// The routing's lane pairs (from-lane id, to-lane id) for a connector.
QList<QPair<long, long>> routingPairs(GRouting* routing, GConnector* connector)
{
    QList<QPair<long, long>> pairs;
    if (!routing || !connector)
        return pairs;
    QReadLocker lock(&routing->mLCStructLock);
    const long key = connector->id();
    for (auto it = routing->mhLCStruct.constFind(key); it != routing->mhLCStruct.constEnd() && it.key() == key; ++it) {
        if (it.value())
            pairs.append(qMakePair<long, long>(it.value()->laneID1, it.value()->laneID2));
    }
    return pairs;
}

bool matchesPair(const QList<QPair<long, long>>& pairs, GLaneConnector* lc)
{
    if (!lc->mpFromGLane || !lc->mpToGLane)
        return false;
    for (const QPair<long, long>& pair : pairs) {
        if (pair.first == lc->mpFromGLane->id() && pair.second == lc->mpToGLane->id())
            return true;
    }
    return false;
}

bool isClosedFor(GLane* lane, long typeCode)
{
    if (!lane || !lane->mpGLink)
        return false;
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    if (const LaneEntry* entry = tables.lane(lane))
        return tables.limitLanes(entry->link, typeCode).contains(entry->number);
    return lane->mpGLink->getLimitLane(typeCode).contains(lane->number());
}

} // namespace VehicleDrivingTransition

void VehicleDriving::nextRoad(RoadAndSegmIndex& position, bool atLinkEnd, bool askPlugin)
{
    using namespace VehicleDrivingTransition;
    if (!position.mpRoad) {
        mpNextRoad = nullptr;
        return;
    }
    CustomerSimulator* hooks = pluginHooks();
    if (hooks && isHookDue(mStepsPerCall.mnBeforeNextRoad)) {
        QGraphicsItem* road = nullptr;
        bool keepOn = true;
        hooks->beforeNextRoad(mpGVehicle, road, keepOn);
        if (!keepOn)
            return;
    }
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    if (position.mpRoad->gtype() != GLink::kType) {
        GLaneConnector* lc = position.mpLaneConnector;
        GConnector* connector = lc ? lc->mpGConnector : nullptr;
        mpNextRoad = connector && connector->mpToGLink ? static_cast<ISection*>(connector->mpToGLink) : nullptr;
        if (mpNextRoad && lc->mpToGLane)
            mLaneNumber = lc->mpToGLane->number();
        return;
    }
    GLink* link = castRoadToGLink(position.mpRoad);
    LinkEntry* entry = tables.link(link);
    if (!link || !entry)
        return;
    const int laneCount = entry->lanes.size();
    auto allLanes = [laneCount]() {
        QList<int> lanes;
        for (int i = 0; i < laneCount; ++i)
            lanes.append(i);
        return lanes;
    };
    // 4. The end of the way.
    if (entry->toConnectors.isEmpty()
        || (mpRouting && mpRouting->mbVehiStopAtEnd && mpRouting->mpEndGLink == link)) {
        mpNextRoad = nullptr;
        mlCandidateLane = allLanes();
        return;
    }
    // 5. The next road, by the first rule that applies.
    if (!mpNextRoad) {
        if (GBusLine* line = mpGVehicle->getGBusLine()) {
            mpNextRoad = line->nextRoad(link);
        } else if (entry->decisionPoint && entry->decisionHasRoutings && entry->decisionPos > mCurrDistanceInRoad) {
            // The decision point is still ahead: no next road yet, every lane.
            if (mpRouting && mpRouting->mpGDecisionPoint)
                mpRouting = nullptr;
            mlCandidateLane = allLanes();
            mLaneNumbersBeforeDeciPoint = allLanes();
            return;
        } else if (mpRouting) {
            mpNextRoad = mpRouting->nextRoad(link);
            if (!mpNextRoad)
                mpRouting = nullptr;
        } else if (entry->decisionPoint && entry->decisionHasRoutings) {
            distributeRouting(entry->decisionPoint, position);
            if (mpRouting && !mpNextRoad)
                mpNextRoad = mpRouting->nextRoad(link);
        } else if (entry->toConnectors.size() == 1) {
            mpNextRoad = entry->toConnectors.first()->connector;
        }
    }
    // 6. The lane-connector fallback near the end of the link.
    if (!mpNextRoad && distToRoadEnd(true) < EngineUnits::m(30.0)
        && (mbFirstVehi || mNeighbor.mrDistFront > mCurrSpeed)) {
        const long typeCode = mpGVehicle->vehicleTypeCode();
        GLane* lane = RunRoadTables::laneOf(entry, mLaneNumber);
        LaneEntry* laneEntry = tables.lane(lane);
        QList<GLaneConnector*> candidates = laneEntry ? laneEntry->diverging : QList<GLaneConnector*>();
        if (askPlugin && hooks) {
            QList<ILaneConnector*> offered;
            for (GLaneConnector* lc : qAsConst(candidates))
                offered.append(lc);
            const QList<ILaneConnector*> answer = hooks->candidateLaneConnectors(mpGVehicle, offered);
            if (!answer.isEmpty()) {
                candidates.clear();
                for (ILaneConnector* lc : answer) {
                    if (GLaneConnector* item = GLaneConnector::iToGLaneConnector(lc))
                        candidates.append(item);
                }
            }
        }
        QList<GLaneConnector*> kept;
        double best = 0.0;
        for (GLaneConnector* lc : qAsConst(candidates)) {
            GLane* to = lc->mpToGLane;
            if (!to || isClosedFor(to, typeCode) || mhRouteLaneConnector.contains(lc->id())
                || (to->mpGLink && mhRouteLink.contains(to->mpGLink->id())))
                continue;
            double d = 0.0;
            gVehicleSupervisor.distanceNearestToStartInLaneConnector(lc, d, true);
            if (d >= best) {
                best = d;
                kept = {lc};
            } else if (std::fabs(d - best) < 0.5) {
                kept.append(lc);
            }
        }
        GLaneConnector* chosenLc = position.mpLaneConnector;
        if (chosenLc && !kept.contains(chosenLc))
            kept.append(chosenLc);
        GLaneConnector* taken = nullptr;
        if (kept.size() == 1)
            taken = kept.first();
        else if (kept.size() > 1)
            taken = kept.contains(chosenLc) ? chosenLc : kept.at(static_cast<int>(getRandomNumber() % kept.size()));
        if (taken) {
            mpNextRoad = taken->mpGConnector;
        } else if (atLinkEnd && !entry->toConnectors.isEmpty()) {
            // Guard: the count is never 0 here, so the draw is no modulo by zero.
            const int pick = static_cast<int>(getRandomNumber() % entry->toConnectors.size());
            mpNextRoad = entry->toConnectors.at(pick)->connector;
        }
    }

    // 7. The target-lane data of the link.
    mlCandidateLane.clear();
    mLaneNumbersBeforeDeciPoint.clear();
    mmRoutePath.clear();
    GConnector* next = castRoadToGConnector(mpNextRoad);
    const QList<QPair<long, long>> pairs = routingPairs(mpRouting, next);
    QList<int> T;
    if (next) {
        for (GLaneConnector* lc : next->mlGLaneConnector) {
            if (!lc->mpFromGLane)
                continue;
            const int from = lc->mpFromGLane->number();
            if (mpRouting) {
                if (!matchesPair(pairs, lc))
                    continue;
            }
            if (!T.contains(from))
                T.append(from);
        }
    } else {
        for (int i = 0; i < laneCount; ++i) {
            if (entry->lanes.at(i) && !entry->lanes.at(i)->diverging.isEmpty())
                T.append(i);
        }
    }
    QMap<GLane*, QList<GLaneConnector*>> A;
    if (next) {
        GLink* D = next->mpToGLink;
        LinkEntry* dEntry = tables.link(D);
        const int dCount = dEntry ? dEntry->lanes.size() : 0;
        QList<int> F;
        if (dEntry && dEntry->toConnectors.isEmpty()) {
            for (int i = 0; i < dCount; ++i)
                F.append(i);
        } else if (dEntry) {
            ISection* afterD = mpRouting ? mpRouting->nextRoad(D) : nullptr;
            GConnector* afterConnector = castRoadToGConnector(afterD);
            const QList<QPair<long, long>> afterPairs = routingPairs(mpRouting, afterConnector);
            for (int i = 0; i < dCount; ++i) {
                const LaneEntry* lane = dEntry->lanes.at(i);
                if (!lane)
                    continue;
                if (!mpRouting || !afterConnector) {
                    if (!lane->diverging.isEmpty())
                        F.append(i);
                } else {
                    for (const QPair<long, long>& pair : afterPairs) {
                        if (pair.first == lane->id) {
                            F.append(i);
                            break;
                        }
                    }
                }
            }
        }
        // Widen by lane changes that the lanes' restrictions allow.
        QList<int> work = F;
        while (!work.isEmpty()) {
            const int n = work.takeFirst();
            for (int step : {1, -1}) {
                const int m = n + step;
                if (m < 0 || m >= dCount || F.contains(m))
                    continue;
                bool blocked = false;
                if (const LaneEntry* lane = dEntry->lanes.at(m)) {
                    const int bit = step > 0 ? _LaneLimitChange::kNoChangeToRight : _LaneLimitChange::kNoChangeToLeft;
                    for (const _LaneLimitChange& restriction : lane->lane->limitChanges()) {
                        if ((restriction.direction & bit)
                            && (restriction.fullLane || (restriction.location <= 30.0 && !restriction.allowForcedChange))) {
                            blocked = true;
                            break;
                        }
                    }
                }
                if (!blocked) {
                    F.append(m);
                    work.append(m);
                }
            }
        }
        QList<int> G;
        for (GLaneConnector* lc : next->mlGLaneConnector) {
            if (!lc->mpToGLane || !lc->mpFromGLane || !F.contains(lc->mpToGLane->number()))
                continue;
            const int from = lc->mpFromGLane->number();
            if (!G.contains(from))
                G.append(from);
            QList<GLaneConnector*>& group = A[lc->mpFromGLane];
            if (!group.contains(lc))
                group.append(lc);
        }
        QList<int> filtered;
        for (int lane : qAsConst(T)) {
            if (G.contains(lane))
                filtered.append(lane);
        }
        T = filtered;
    }
    // Accessibility of the lanes after the connector.
    QList<int> H;
    QList<int> K;
    QMap<GLane*, QList<GLaneConnector*>> B;
    const long typeCode = mpGVehicle->vehicleTypeCode();
    QList<ConnectorEntry*> downstream;
    if (next) {
        if (ConnectorEntry* c = tables.connector(next))
            downstream.append(c);
    } else {
        downstream = entry->toConnectors.toList();
    }
    for (ConnectorEntry* c : qAsConst(downstream)) {
        QList<int> S;
        if (c->to) {
            const QList<int>& closed = gVehicleSupervisor.tables().limitLanes(c->to, typeCode);
            for (int i = 0; i < c->to->lanes.size(); ++i) {
                GLane* lane = RunRoadTables::laneOf(c->to, i);
                if (lane && !closed.contains(i) && judgeLaneAccessByVehiType(lane))
                    S.append(i);
            }
        }
        for (LaneConnectorEntry* lc : c->laneConnectors) {
            if (!lc->from || !lc->to)
                continue;
            if (S.contains(lc->to->number)) {
                if (!H.contains(lc->from->number))
                    H.append(lc->from->number);
                B[lc->from->lane].append(lc->laneConnector);
            }
            if (!S.isEmpty() && !K.contains(lc->from->number))
                K.append(lc->from->number);
        }
    }
    QList<int> accessible;
    for (int lane : qAsConst(T)) {
        if (H.contains(lane))
            accessible.append(lane);
    }
    if (accessible.isEmpty()) {
        for (int lane : qAsConst(T)) {
            if (K.contains(lane))
                accessible.append(lane);
        }
        B.clear();
    }
    std::sort(accessible.begin(), accessible.end());
    accessible.erase(std::unique(accessible.begin(), accessible.end()), accessible.end());
    mlCandidateLane = accessible;
    if (next) {
        mmRoutePath = A;
        for (auto it = B.constBegin(); it != B.constEnd(); ++it) {
            if (!mmRoutePath.contains(it.key())) {
                mmRoutePath.insert(it.key(), it.value());
            } else {
                QList<GLaneConnector*> common;
                for (GLaneConnector* lc : mmRoutePath.value(it.key())) {
                    if (it.value().contains(lc))
                        common.append(lc);
                }
                mmRoutePath.insert(it.key(), common);
            }
        }
    }
}

void VehicleDriving::nextLaneConnector(RoadAndSegmIndex& position, bool lock)
{
    using namespace VehicleDrivingTransition;
    GLink* link = castRoadToGLink(position.mpRoad);
    GConnector* next = castRoadToGConnector(mpNextRoad);
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    LinkEntry* entry = tables.link(link);
    GLane* lane = RunRoadTables::laneOf(entry, mLaneNumber);
    LaneEntry* laneEntry = tables.lane(lane);
    if (!link || !next || !laneEntry)
        return;
    const QList<GLaneConnector*>& outgoing = laneEntry->diverging;
    const QList<GLaneConnector*> allowed = mmRoutePath.value(lane);
    const long typeCode = mpGVehicle->vehicleTypeCode();
    QList<GLaneConnector*> candidates;
    if (mpGVehicle->getGBusLine() && laneEntry->kind == LaneKind::Bus) {
        // A bus on a bus lane continues on a bus lane when the next link has one.
        LinkEntry* toEntry = tables.link(next->mpToGLink);
        bool nextHasBusLane = false;
        if (toEntry) {
            for (LaneEntry* l : toEntry->lanes)
                nextHasBusLane |= l && l->kind == LaneKind::Bus;
        }
        for (GLaneConnector* lc : outgoing) {
            if (lc->mpGConnector != next || (!allowed.isEmpty() && !allowed.contains(lc)))
                continue;
            LaneEntry* to = tables.lane(lc->mpToGLane);
            if (nextHasBusLane && (!to || to->kind != LaneKind::Bus))
                continue;
            candidates.append(lc);
        }
    } else if (!mpRouting || mpGVehicle->getGBusLine()) {
        QList<GLaneConnector*> usable;
        for (GLaneConnector* lc : outgoing) {
            if (allowed.isEmpty() || allowed.contains(lc))
                usable.append(lc);
        }
        if (usable.size() >= 2) {
            for (GLaneConnector* lc : qAsConst(usable)) {
                const bool passed = mhRouteLaneConnector.contains(lc->id())
                                    || (lc->mpToGLane && lc->mpToGLane->mpGLink
                                        && mhRouteLink.contains(lc->mpToGLane->mpGLink->id()));
                if (!passed)
                    candidates.append(lc);
            }
        }
        if (candidates.isEmpty())
            candidates = usable;
    } else {
        const QList<QPair<long, long>> pairs = routingPairs(mpRouting, next);
        for (GLaneConnector* lc : outgoing) {
            if ((allowed.isEmpty() || allowed.contains(lc)) && matchesPair(pairs, lc))
                candidates.append(lc);
        }
    }
    GLaneConnector* chosen = nullptr;
    double best = 0.0;
    for (GLaneConnector* lc : qAsConst(candidates)) {
        if (isClosedFor(lc->mpToGLane, typeCode))
            continue;
        double d = 0.0;
        gVehicleSupervisor.distanceNearestToStartInLaneConnector(lc, d, true);
        if (d >= best) {
            best = d;
            chosen = lc;
        }
    }
    if (!chosen)
        return;
    if (IModelSimu* models = modelHooks()) {
        ILaneConnector* proposal = models->candidateLaneConnector(mpGVehicle, chosen);
        chosen = proposal ? GLaneConnector::iToGLaneConnector(proposal) : nullptr;
    }
    setGLaneConnector(chosen, lock);
}
