#include "VELK_NET/common/ListHashKeys.h"

#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VelkInterfaces/views/ILaneConnector.h"

namespace {

// Key of an item known only through a seam entry; -1 while the entry is unset.
template <typename Item>
long seamKey(long (*entry)(Item*), Item* item)
{
    return entry ? entry(item) : -1;
}

} // namespace

long listHashKeyOf(GLink* item)
{
    return item->sectionId();
}

long listHashKeyOf(GLane* item)
{
    return item->id();
}

long listHashKeyOf(GConnector* item)
{
    return seamKey(netItemSeams().connectorSectionId, item);
}

long listHashKeyOf(GLaneConnector* item)
{
    ILaneConnector* (*entry)(GLaneConnector*) = netItemSeams().laneConnectorInterface;
    ILaneConnector* view = entry ? entry(item) : nullptr;
    return view ? view->id() : -1;
}

long listHashKeyOf(GDecisionPoint* item)
{
    return seamKey(netItemSeams().decisionPointId, item);
}

long listHashKeyOf(GRouting* item)
{
    return seamKey(netItemSeams().routingId, item);
}
