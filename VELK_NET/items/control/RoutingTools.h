#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VELK_NET/items/control/GRouting.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>

class GLink;
class ILink;

// The shortest chain of links between two links: a depth-first
// branch-and-bound over the link graph, candidates tried by an estimated
// remaining distance, with a cache of the best known cost (scene pixels) to
// reach each link from a start link. The cache stays valid until the network
// changes; whoever changes links or connectors calls init(). GUI thread only.
class VELK_NET_EXPORT RoutingTools
{
public:
    // Deepest path the search follows (links); longer routes are not found.
    static constexpr int kMaxDepth = 4096;

    // Empties the stored routings and the cache.
    void init();

    // The links of the shortest route from pFrom to pTo inclusive, in driving
    // order; empty when none or when pFrom equals pTo.
    QList<ILink*> shortestRouting(ILink* pFrom, ILink* pTo);
    // One search step: extends lPath towards pTo at cost dCost. dBound is
    // handed down unchanged and limits nothing. lBest keeps at most one route.
    void shortestRouting(QList<GLink*> lPath, GLink* pTo, double dBound, double dCost,
                         QList<OneRouting>& lBest);
    // The links of the stored routings from the first occurrence of pFrom on,
    // when pTo occurs too; an empty OneRouting otherwise.
    OneRouting findRouting(GLink* pFrom, GLink* pTo);

    // Pre-check and search from pFrom to pTo into lBest (left untouched when
    // pFrom equals pTo or pTo cannot be reached).
    void searchShortest(GLink* pFrom, GLink* pTo, QList<OneRouting>& lBest);

    QList<OneRouting> mlOneRouting;
    QMap<long, QHash<long, OneRouting>> mhBestPart;
};

extern VELK_NET_EXPORT RoutingTools gRoutingTools;
