// Changes of decision points and their flow ratios, of a routing's links and
// of the lane connectors it takes on one connector, and free routings along
// the shortest path between two links.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/records/_DecisionPoint.h"
#include "VelkInterfaces/records/_RoutingFLowRatio.h"

#include <algorithm>

namespace {

// A routing starts above everything it passes.
constexpr double kRoutingZFloor = 1000000.0;
constexpr double kRoutingRaise = 0.001;

} // namespace

IDecisionPoint* NetInterfaceBaseImpl::updateDecipointPoint(_DecisionPoint decisionPoint,
                                                           QList<_RoutingFLowRatio> flowRatios)
{
    const long pointId = decisionPoint.deciPointID;
    GDecisionPoint* point = gpScene ? gpScene->mlGDecisionPoint.value(pointId) : nullptr;
    if (!point || !point->mpDecisionPoint)
        return nullptr;
    bool complete = true;
    // The manager thread reads the flow ratios at every generation: between steps only.
    const bool ran = SimuEditGate::runEdit([&] {
        DecisionPoint* record = point->mpDecisionPoint;
        *record = decisionPoint;
        point->adjust();
        if (flowRatios.isEmpty())
            return;
        qDeleteAll(record->flowRatioIntervals);
        record->flowRatioIntervals.clear();
        std::sort(flowRatios.begin(), flowRatios.end(), [](const _RoutingFLowRatio& a, const _RoutingFLowRatio& b) {
            return a.endDateTime != b.endDateTime ? a.endDateTime < b.endDateTime : a.routingID < b.routingID;
        });
        RoutingFlowByInterval* current = nullptr;
        int startTime = 1;
        for (const _RoutingFLowRatio& given : qAsConst(flowRatios)) {
            const long id = getIDByItemName(QStringLiteral("RoutingFLowRatio"));
            if (id < 1) {
                complete = false;
                return;
            }
            if (!current || given.endDateTime != current->endTime) {
                if (!record->flowRatioIntervals.isEmpty())
                    startTime = record->flowRatioIntervals.last()->endTime + 1;
                current = new RoutingFlowByInterval;
                current->endTime = given.endDateTime;
                record->flowRatioIntervals.append(current);
            }
            auto* ratio = new RoutingFLowRatio;
            *ratio = given;
            ratio->RoutingFLowRatioID = int(id);
            ratio->startDateTime = startTime;
            current->ratios.append(ratio);
        }
    });
    return ran && complete ? point : nullptr;
}

bool NetInterfaceBaseImpl::updateRouting(IRouting* routing, QList<ILink*> links)
{
    GRouting* item = GRouting::iToGRouting(routing);
    if (!item || links.size() < 2)
        return false;
    const QList<ILink*> current = item->getLinks();
    if (current.isEmpty() || !links.first() || links.first()->id() != current.first()->id())
        return false;
    return SimuEditGate::runEdit([&] {
        item->selectGLinkAndGConnector(false);
        item->mlOneRouting.clear();
        item->mlRoad.clear();
        item->mpEndGLink = nullptr;
        item->releaseLCStruct();
        Routing* record = item->getRouting();
        if (record)
            record->linkSequences.clear();

        QList<GLink*> path;
        GLink* previous = GLink::iToGLink(links.first());
        if (!previous)
            return;
        path.append(previous);
        double z = kRoutingZFloor;
        for (int i = 1; i < links.size(); ++i) {
            GLink* next = GLink::iToGLink(links.at(i));
            if (!next)
                break;
            z = std::max({z, previous->zValue(), next->zValue()});
            GConnector* joining = nullptr;
            const ListHash<GConnector*> outgoing = previous->mlToGConnector;
            for (GConnector* connector : outgoing) {
                if (connector->mpToGLink == next) {
                    joining = connector;
                    break;
                }
            }
            // The path ends where the given links stop being connected.
            if (!joining)
                break;
            z = std::max(z, joining->zValue());
            path.append(next);
            previous = next;
        }
        item->setZValue(z + kRoutingRaise);
        item->mlOneRouting.append(OneRouting(path));
        if (record) {
            QList<qint64> ids;
            for (GLink* link : qAsConst(path))
                ids.append(link->id());
            record->linkSequences.append(ids);
        }
        item->buildRoadList();
        item->mpEndGLink = item->mlRoad.isEmpty() ? nullptr : GLink::iToGLink(item->mlRoad.last()->castToLink());
        item->buildLCS();
        item->selectGLinkAndGConnector(true);
    });
}

bool NetInterfaceBaseImpl::updateRoutingLaneConnector(IRouting* routing, IConnector* connector,
                                                      QList<long> fromLaneIds, QList<long> toLaneIds)
{
    GRouting* item = GRouting::iToGRouting(routing);
    GConnector* connectorItem = GConnector::iToGConnector(connector);
    if (!item || !connectorItem || fromLaneIds.isEmpty() || fromLaneIds.size() != toLaneIds.size())
        return false;
    QList<QPair<long, long>> kept;
    for (GLaneConnector* laneConnector : connectorItem->mlGLaneConnector) {
        if (!laneConnector->mpFromGLane || !laneConnector->mpToGLane)
            continue;
        const long from = laneConnector->mpFromGLane->id();
        const long to = laneConnector->mpToGLane->id();
        for (int i = 0; i < fromLaneIds.size(); ++i) {
            if (fromLaneIds.at(i) == from && toLaneIds.at(i) == to) {
                kept.append({from, to});
                break;
            }
        }
    }
    if (kept.isEmpty())
        return false;
    const long key = connectorItem->id();
    return SimuEditGate::runEdit([&] {
        {
            QWriteLocker lock(&item->mLCStructLock);
            const QList<LCStruct*> old = item->mhLCStruct.values(key);
            item->mhLCStruct.remove(key);
            qDeleteAll(old);
        }
        for (const auto& pair : qAsConst(kept)) {
            QWriteLocker lock(&item->mLCStructLock);
            bool stored = false;
            for (LCStruct* existing : item->mhLCStruct.values(key)) {
                if (existing->laneID1 == pair.first && existing->laneID2 == pair.second)
                    stored = true;
            }
            if (!stored)
                item->mhLCStruct.insert(key, new LCStruct(int(pair.first), int(pair.second)));
        }
        item->markChanged();
    });
}

IRouting* NetInterfaceBaseImpl::shortestRouting(ILink* from, ILink* to)
{
    RoutingTools tools;
    const QList<ILink*> links = tools.shortestRouting(from, to);
    if (links.isEmpty())
        return nullptr;
    return createRouting(links);
}
