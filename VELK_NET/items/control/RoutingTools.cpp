// RoutingTools: the shortest route between two links and its cache.

#include "VELK_NET/items/control/RoutingTools.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/RoutingToolsLinks.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"

#include <QtCore/QSet>

#include <algorithm>

RoutingTools gRoutingTools;

namespace {

// A cost this little above the best known one is explored again (pixels).
constexpr double kCostTolerance = 0.0001;
// The bound handed to the search is at least this route length (metres).
constexpr double kMinBoundMetres = 3000.0;

QPointF firstVertexPos(GLink* link)
{
    return link && !link->mlGVertex.isEmpty() && link->mlGVertex.first() ? link->mlGVertex.first()->scenePos()
                                                                          : QPointF();
}

QPointF lastVertexPos(GLink* link)
{
    return link && !link->mlGVertex.isEmpty() && link->mlGVertex.last() ? link->mlGVertex.last()->scenePos()
                                                                         : QPointF();
}

// Whether pTo may be reachable from pFrom: false when walking upstream from
// pTo through links with exactly one incoming connector ends at a link without
// any. A walk that meets a fork, reaches pFrom or comes round a cycle cannot
// decide, and the search runs.
bool mayReach(GLink* pFrom, GLink* pTo)
{
    QSet<GLink*> visited;
    GLink* current = pTo;
    while (current != pFrom) {
        if (visited.contains(current))
            return true;
        visited.insert(current);
        const ListHash<GConnector*> incoming = current->mlFromGConnector;
        if (incoming.count() > 1)
            return true;
        GConnector* only = nullptr;
        for (GConnector* connector : incoming) {
            only = connector;
            break;
        }
        if (!only || !only->mpFromGLink)
            return false;
        current = only->mpFromGLink;
    }
    return true;
}

} // namespace

void RoutingTools::init()
{
    mlOneRouting.clear();
    mhBestPart.clear();
}

void RoutingTools::searchShortest(GLink* pFrom, GLink* pTo, QList<OneRouting>& lBest)
{
    if (!pFrom || !pTo || pFrom == pTo || !mayReach(pFrom, pTo))
        return;
    // The search starts from nothing: a route left in the caller's list from
    // an earlier search must not win against the routes of this one.
    lBest.clear();
    // dBound = max(3000 m, straight distance from pFrom's end to pTo's start)  [pixels]
    const double bound = std::max(RoadItemTools::m2p(kMinBoundMetres),
                                  gGeometryTools.distanceTwoPoint(lastVertexPos(pFrom), firstVertexPos(pTo)));
    shortestRouting(QList<GLink*>{pFrom}, pTo, bound, RoutingLinks::storedLength(pFrom), lBest);
}

QList<ILink*> RoutingTools::shortestRouting(ILink* pFrom, ILink* pTo)
{
    QList<ILink*> result;
    QList<OneRouting> best;
    searchShortest(GLink::iToGLink(pFrom), GLink::iToGLink(pTo), best);
    for (const OneRouting& routing : qAsConst(best)) {
        for (GLink* link : routing.mlGLink)
            result.append(link);
    }
    return result;
}

void RoutingTools::shortestRouting(QList<GLink*> lPath, GLink* pTo, double dBound, double dCost,
                                   QList<OneRouting>& lBest)
{
    if (lPath.isEmpty() || !pTo || !lPath.first())
        return;
    // Recursion depth is the path length; beyond the limit the branch is given up.
    if (lPath.size() > kMaxDepth)
        return;
    const long startId = lPath.first()->id();
    if (!mhBestPart.contains(startId))
        mhBestPart.insert(startId, QHash<long, OneRouting>());

    GLink* last = lPath.last();
    if (last == pTo) {
        if (lBest.isEmpty() || dCost < lBest.last().mLength) {
            lBest.clear();
            lBest.append(OneRouting(lPath, dCost));
        }
        return;
    }
    if (!lBest.isEmpty() && dCost >= lBest.last().mLength)
        return;

    // Cache: a link reached more expensively than before from this start is not followed again.
    {
        QHash<long, OneRouting>& row = mhBestPart[startId];
        OneRouting& known = row[last->id()];
        if (known.mlGLink.isEmpty() || dCost < known.mLength) {
            known = OneRouting(lPath, dCost);
        } else if (dCost > known.mLength + kCostTolerance) {
            return;
        }
    }

    QList<GConnector*> candidates;
    {
        const ListHash<GConnector*> outgoing = last->mlToGConnector;
        for (GConnector* connector : outgoing)
            candidates.append(connector);
    }
    if (candidates.size() > 1) {
        const QPointF target = firstVertexPos(pTo);
        // estimate = |end of to-link − start of pTo| + to-link length + connector length  [pixels]
        auto estimate = [&](GConnector* connector) {
            GLink* to = connector ? connector->mpToGLink : nullptr;
            if (!to)
                return 0.0;
            return gGeometryTools.distanceTwoPoint(lastVertexPos(to), target) + to->length(UnitOfMeasure::Default)
                   + connector->length(UnitOfMeasure::Default);
        };
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](GConnector* a, GConnector* b) { return estimate(a) < estimate(b); });
    }

    for (GConnector* connector : qAsConst(candidates)) {
        GLink* next = connector ? connector->mpToGLink : nullptr;
        // A route never visits a link twice, so loops in the network end here.
        if (!next || lPath.contains(next))
            continue;
        QList<GLink*> path = lPath;
        path.append(next);
        shortestRouting(path, pTo, dBound,
                        dCost + connector->length(UnitOfMeasure::Default) + RoutingLinks::storedLength(next), lBest);
    }
}

OneRouting RoutingTools::findRouting(GLink* pFrom, GLink* pTo)
{
    QList<GLink*> collected;
    bool fromSeen = false;
    bool toSeen = false;
    for (const OneRouting& routing : qAsConst(mlOneRouting)) {
        for (GLink* link : routing.mlGLink) {
            if (link == pFrom)
                fromSeen = true;
            if (link == pTo)
                toSeen = true;
            if (fromSeen)
                collected.append(link);
        }
    }
    if (fromSeen && toSeen)
        return OneRouting(collected, 0.0);
    return OneRouting();
}

// --- GRouting's entry for the map tools -------------------------------------------

void GRouting::calcuShortestRouting(GLink* pFrom, GLink* pTo, QList<OneRouting>& lResult)
{
    gRoutingTools.searchShortest(pFrom, pTo, lResult);
}
