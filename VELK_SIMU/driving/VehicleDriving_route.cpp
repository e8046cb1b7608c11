// Route choice at decision points and the driver's routing accessors.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "platform/velksupport/VelkGlobal.h"

#include <QtCore/QMap>

#include <algorithm>
#include <cmath>

namespace VehicleDrivingRoute {

// The routing item with that id: the decision point's own first, then the scene's registry.
GRouting* findRouting(GDecisionPoint* point, long id)
{
    for (GRouting* routing : point->mlGRouting) {
        if (routing && routing->id() == id)
            return routing;
    }
    return gpScene ? gpScene->mlGRouting.value(id) : nullptr;
}

} // namespace VehicleDrivingRoute

bool VehicleDriving::isOnRouting()
{
    return mpRouting != nullptr;
}

bool VehicleDriving::isLaneConnectorOnRouting(GLaneConnector* laneConnector)
{
    if (!mpRouting || !laneConnector || !laneConnector->mpGConnector || !laneConnector->mpFromGLane
        || !laneConnector->mpToGLane)
        return false;
    const long from = laneConnector->mpFromGLane->id();
    const long to = laneConnector->mpToGLane->id();
    QReadLocker lock(&mpRouting->mLCStructLock);
    const long key = laneConnector->mpGConnector->id();
    for (auto it = mpRouting->mhLCStruct.constFind(key); it != mpRouting->mhLCStruct.constEnd() && it.key() == key;
         ++it) {
        const LCStruct* pair = it.value();
        if (pair && pair->laneID1 == from && pair->laneID2 == to)
            return true;
    }
    return false;
}

bool VehicleDriving::isHavingDeciPointOnLink()
{
    const RoadAndSegmIndex position = roadAndSegm();
    if (position.mpRoad && position.mpRoad->gtype() == GLink::kType && position.mpLink
        && position.mpLink->mpGDecisionPoint)
        return true;
    return mVehiDrivDistance < 1.0;
}

bool VehicleDriving::setRouting(IRouting* routing)
{
    if (!routing) {
        mpRouting = nullptr;
        mpNextRoad = nullptr;
        return true;
    }
    GRouting* item = GRouting::iToGRouting(routing);
    RoadAndSegmIndex position = roadAndSegm();
    if (!item || !item->contain(position.mpRoad))
        return false;
    mpRouting = item;
    mpNextRoad = nullptr;
    nextRoad(position, false, false);
    return true;
}

void VehicleDriving::distributeRouting(GDecisionPoint* point, RoadAndSegmIndex& position)
{
    using namespace VehicleDrivingRoute;
    if (!point || point->mlGRouting.isEmpty() || !point->mpDecisionPoint)
        return;
    DecisionPoint* record = point->mpDecisionPoint;
    const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    const QList<RoutingFlowByInterval*>& intervals = record->flowRatioIntervals;
    const int n = intervals.size();
    GRouting* chosenRouting = nullptr;
    bool chose = false;

    if (n > 0 && t <= intervals.last()->endTime * 1000.0) {
        // Interval mode: keep the vehicles sent down each routing close to
        // what the ratios ask for, counting what was already sent.
        int current = -1;
        for (int i = 0; i < n; ++i) {
            if (t < intervals.at(i)->endTime * 1000.0) {
                current = i;
                break;
            }
        }
        if (current < 0)
            return;
        QMap<int, double> totalRatio;
        QMap<int, int> sent;
        QMap<int, double> expected;
        bool zeroFlag = false;
        for (int b = 0; b <= current; ++b) {
            const RoutingFlowByInterval* interval = intervals.at(b);
            double S = 0.0;
            int C = 0;
            for (const RoutingFLowRatio* r : interval->ratios) {
                S += r->ratio;
                C += r->vehiCount;
            }
            for (const RoutingFLowRatio* r : interval->ratios) {
                totalRatio[r->routingID] += r->ratio;
                sent[r->routingID] += r->vehiCount;
                if (b == current && r->ratio == 0.0)
                    zeroFlag = true;
            }
            for (const RoutingFLowRatio* r : interval->ratios) {
                if (S > 0.0)
                    expected[r->routingID] += r->ratio / S * C;
                else
                    expected[r->routingID] = 0.0;
            }
        }
        int chosenId = 0;
        bool haveId = false;
        if (zeroFlag) {
            QMap<int, double> deficit;
            for (const Routing* routing : record->routings) {
                const int id = routing->routingID;
                deficit[id] = totalRatio.value(id) != 0.0 && expected.contains(id) ? expected.value(id) - sent.value(id)
                                                                                   : 0.0;
            }
            // Candidates ordered by how far the vehicle is from a lane of the routing.
            QList<QPair<int, int>> candidates;
            ISection* road = position.mpRoad;
            GLink* ownLink = position.mpLink;
            for (GRouting* routing : point->mlGRouting) {
                const int id = static_cast<int>(routing->id());
                if (totalRatio.value(id) == 0.0 || !expected.contains(id))
                    continue;
                int laneDistance = 0;
                ISection* next = routing->nextRoad(road);
                if (next) {
                    GLink* nextLink = castRoadToGLink(next);
                    if (!nextLink) {
                        GConnector* connector = castRoadToGConnector(next);
                        if (!connector)
                            continue;
                        nextLink = connector->mpToGLink;
                    }
                    GConnector* between = nullptr;
                    if (LinkEntry* link = gVehicleSupervisor.tables().link(ownLink)) {
                        for (ConnectorEntry* c : link->toConnectors) {
                            if (c->connector->mpToGLink == nextLink) {
                                between = c->connector;
                                break;
                            }
                        }
                    }
                    if (between) {
                        QReadLocker lock(&routing->mLCStructLock);
                        const QList<LCStruct*> pairs = routing->mhLCStruct.values(between->id());
                        if (!pairs.isEmpty()) {
                            laneDistance = 9999;
                            for (const LCStruct* pair : pairs) {
                                for (GLaneConnector* lc : between->mlGLaneConnector) {
                                    if (!lc->mpFromGLane || lc->mpFromGLane->id() != pair->laneID1)
                                        continue;
                                    laneDistance = std::min(laneDistance, std::abs(lc->mpFromGLane->number() - mLaneNumber));
                                }
                                if (laneDistance == 0)
                                    break;
                            }
                        }
                    }
                }
                candidates.append(qMakePair(id, laneDistance));
            }
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const QPair<int, int>& a, const QPair<int, int>& b) { return a.second < b.second; });
            for (const QPair<int, int>& candidate : qAsConst(candidates)) {
                if (deficit.value(candidate.first) >= -point->mDistributeTolerance) {
                    chosenId = candidate.first;
                    haveId = true;
                    break;
                }
            }
        } else {
            bool positive = false;
            double best = -10000.0;
            for (const Routing* routing : record->routings) {
                const int id = routing->routingID;
                if (totalRatio.value(id) == 0.0 || !expected.contains(id))
                    continue;
                const double diff = expected.value(id) - sent.value(id);
                if (diff > 0.0)
                    positive = true;
                if (diff > best) {
                    best = diff;
                    chosenId = id;
                    haveId = true;
                }
            }
            if (!positive) {
                haveId = false;
                double largest = -10000.0;
                for (const RoutingFLowRatio* r : intervals.at(current)->ratios) {
                    if (r->ratio > largest) {
                        largest = r->ratio;
                        chosenId = r->routingID;
                        haveId = true;
                    }
                }
            }
        }
        if (!haveId) {
            // No id: a random routing (guard: no routing records, no draw).
            const int records = record->routings.size();
            if (records > 0) {
                const int pick = static_cast<int>(getRandomNumber() % records);
                if (pick < point->mlGRouting.size())
                    chosenRouting = point->mlGRouting.at(pick);
            }
            chose = true;
        } else {
            chosenRouting = findRouting(point, chosenId);
            chose = true;
            if (chosenRouting) {
                for (RoutingFLowRatio* r : intervals.at(current)->ratios) {
                    if (r->routingID == chosenId) {
                        ++r->vehiCount;
                        break;
                    }
                }
            }
        }
    } else {
        // Proportion mode: a weighted draw over the routings' proportions.
        double sum = 0.0;
        for (const Routing* routing : record->routings)
            sum += routing->proportion;
        if (sum > 0.0) {
            const long r = getRandomNumber();
            double running = 0.0;
            for (const Routing* routing : record->routings) {
                running += 100.0 / sum * routing->proportion;
                if (!VELK_GLOBAL::isEqual(running, 0.0) && (r % 100) < running) {
                    chosenRouting = findRouting(point, routing->routingID);
                    break;
                }
            }
        }
        chose = true;
    }
    Q_UNUSED(chose);
    mpRouting = chosenRouting;
    if (!chosenRouting)
        return;
    mpNextRoad = chosenRouting->nextRoad(position.mpRoad);
    if (IModelSimu* models = modelHooks())
        models->afterDistriRouting(mpGVehicle, point, chosenRouting);
    if (CustomerSimulator* hooks = pluginHooks())
        hooks->afterDistriRouting(mpGVehicle, point, chosenRouting);
}
