#pragma once

// Small look-ups over the link graph shared by the routing sources: the
// connector that leads from one link item to the next, found among the first
// link's outgoing connectors (walked on a copy of that registry). Internal to
// the routing, decision point and routing-tool sources.

#include "VELK_NET/common/ListHash.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_DB/records/road/Link.h"

namespace RoutingLinks {

// The first outgoing connector of `from` whose to-link is `to` (and, when
// fromMustMatch, whose from-link is `from`); null when none or a link is null.
inline GConnector* connectorBetween(GLink* from, GLink* to, bool fromMustMatch = false)
{
    if (!from || !to)
        return nullptr;
    const ListHash<GConnector*> outgoing = from->mlToGConnector;
    for (GConnector* connector : outgoing) {
        if (connector && connector->mpToGLink == to && (!fromMustMatch || connector->mpFromGLink == from))
            return connector;
    }
    return nullptr;
}

// The link record's stored length (scene pixels); 0 without a record.
inline double storedLength(GLink* link)
{
    return link && link->mpLink ? link->mpLink->length : 0.0;
}

} // namespace RoutingLinks
