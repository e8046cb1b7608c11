// GraphicsScene: read-only checks of freshly drawn ids and of lane-to-lane
// connections against the registered items. True means no conflict.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"

#include <QtCore/QPair>
#include <QtCore/QSet>

namespace GraphicsSceneChecks {

using LanePair = QPair<long, long>;

// Adds the record's lane pairs to the set; false at the first pair already in it.
bool addLanePairs(const Connector* record, QSet<LanePair>& pairs)
{
    for (const LaneConnector* laneConnector : record->mlLaneConnector) {
        if (!laneConnector)
            continue;
        const LanePair pair(laneConnector->mpFromLane ? laneConnector->mpFromLane->laneID : 0,
                            laneConnector->mpToLane ? laneConnector->mpToLane->laneID : 0);
        if (pairs.contains(pair))
            return false;
        pairs.insert(pair);
    }
    return true;
}

} // namespace GraphicsSceneChecks

using namespace GraphicsSceneChecks;

bool GraphicsScene::checkConnector(long connectorId, long fromLinkId, long toLinkId, bool idOnly)
{
    // Connectors are filed under their section id.
    const long key = connectorId + kConnectorSectionIdOffset;
    if (idOnly)
        return !mlGConnector.containsKey(key);
    GConnector* connector = mlGConnector.value(key);
    if (!connector || !connector->mpConnector)
        return true;
    const Connector* record = connector->mpConnector;
    const bool sameLinks = record->mpFromLink && record->mpToLink && record->mpFromLink->linkID == fromLinkId
                           && record->mpToLink->linkID == toLinkId;
    return !sameLinks;
}

bool GraphicsScene::checkLaneConnector(Connector* record)
{
    if (!record)
        return true;
    QSet<LanePair> pairs;
    if (!addLanePairs(record, pairs))
        return false;
    const ListHash<GConnector*> connectors = mlGConnector;
    for (GConnector* connector : connectors) {
        const Connector* other = connector ? connector->mpConnector : nullptr;
        if (!other || other->connID == record->connID)
            continue;
        if (!addLanePairs(other, pairs))
            return false;
    }
    return true;
}

bool GraphicsScene::checkLinkLane(long linkId, long laneId, bool idOnly)
{
    if (idOnly)
        return !mlGLink.containsKey(linkId);
    if (GLink* link = mlGLink.value(linkId)) {
        QSet<long> ids;
        for (const Lane* lane : link->mpLink ? link->mpLink->mlLane : QList<Lane*>()) {
            if (!lane)
                continue;
            if (ids.contains(lane->laneID))
                return false;
            ids.insert(lane->laneID);
        }
        return true;
    }
    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        for (const Lane* lane : link && link->mpLink ? link->mpLink->mlLane : QList<Lane*>()) {
            if (lane && lane->laneID == laneId)
                return false;
        }
    }
    return true;
}

bool GraphicsScene::checkLinkVertex(long linkId, long vertexId, bool idOnly)
{
    if (idOnly)
        return !mlGLink.containsKey(linkId);
    GLink* link = mlGLink.value(linkId);
    if (!link || !link->mpLink)
        return true;
    for (const Vertex* vertex : link->mpLink->mlVertex) {
        if (vertex && vertex->vertexID == vertexId)
            return false;
    }
    return true;
}

bool GraphicsScene::checkNodeVertex(long id, long)
{
    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        const Link* record = link ? link->mpLink : nullptr;
        if (!record)
            continue;
        for (const Node* node : {record->mpStartNode, record->mpEndNode}) {
            if (node && node->nodeID != id && node->mpVertex && node->mpVertex->vertexID == id)
                return false;
        }
    }
    return true;
}
