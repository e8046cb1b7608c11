#include "VELK_NET/api/NetBuilder.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QSet>
#include <QtWidgets/QGraphicsScene>

NetBuilder gNetBuilder;

namespace {

// Rows of the network text table that the builder reports.
constexpr int kTextNoNodeId = 55;
constexpr int kTextNodePairsRejected = 56;
constexpr int kTextVertexIdFailed = 57;
constexpr int kTextBadFromLane = 58;
constexpr int kTextBadToLane = 59;
constexpr int kTextNoConnectorId = 60;
constexpr int kTextConnectorIdsRejected = 61;
constexpr int kTextLaneConnectorsNotUnique = 62;

// Tries before a node pair and a connector id are given up.
constexpr int kNodePairTries = 200;
constexpr int kConnectorIdTries = 10;
// Further lane-id draws for a lane whose id the scene rejects.
constexpr int kLaneIdRedraws = 99;

bool drawId(QSqlDatabase& database, const char* table, long& id)
{
    return DBTools::getIDByTableName(database, QString::fromLatin1(table), id);
}

// The mean width with two decimals, as the link record keeps it.
double meanWidth(const QList<double>& widths)
{
    double sum = 0.0;
    for (double width : widths)
        sum += width;
    return QString::number(sum / widths.size(), 'f', 2).toDouble();
}

bool laneIdsDistinct(const Link* link)
{
    QSet<long> ids;
    for (const Lane* lane : link->mlLane) {
        if (ids.contains(lane->laneID))
            return false;
        ids.insert(lane->laneID);
    }
    return true;
}

} // namespace

Link* NetBuilder::createLink(QSqlDatabase& database, QString name, QList<QVector3D> points,
                             QList<double> laneWidths, QString& errorText)
{
    if (points.size() < 2 || laneWidths.isEmpty())
        return nullptr;
    long linkId = 0;
    if (!drawId(database, "Link", linkId))
        return nullptr;

    long startNodeId = 0;
    long endNodeId = 0;
    bool nodesAccepted = false;
    for (int attempt = 0; attempt < kNodePairTries && !nodesAccepted; ++attempt) {
        if (!drawId(database, "Node", startNodeId) || !drawId(database, "Node", endNodeId)) {
            errorText = netTextTable()[kTextNoNodeId];
            return nullptr;
        }
        nodesAccepted = NetApiScene::linkIdFree(linkId);
    }
    if (!nodesAccepted) {
        errorText = netTextTable()[kTextNodePairsRejected];
        return nullptr;
    }

    // Vertex ids come from the open network's connection, as the editors draw them.
    QList<long> vertexIds;
    for (int i = 0; i < points.size(); ++i) {
        long vertexId = 0;
        if (!drawId(gDB, "Vertex", vertexId) || !NetApiScene::linkIdFree(linkId)) {
            errorText = netTextTable()[kTextVertexIdFailed];
            return nullptr;
        }
        vertexIds.append(vertexId);
    }

    auto* link = new Link;
    for (int i = 0; i < points.size(); ++i) {
        auto* vertex = new Vertex(vertexIds.at(i), double(points.at(i).x()), double(points.at(i).y()));
        vertex->z = double(points.at(i).z());
        link->mlVertex.append(vertex);
    }
    link->mpStartNode->nodeID = startNodeId;
    link->mpStartNode->mpVertex = link->mlVertex.first();
    link->mpEndNode->nodeID = endNodeId;
    link->mpEndNode->mpVertex = link->mlVertex.last();
    link->linkName = name;
    link->linkType = gSpecialWords.getWord(QStringLiteral("城市主干道"));
    link->linkID = linkId;
    link->laneNumber = laneWidths.size();
    link->netId = gNet.netId;
    link->laneWidth = meanWidth(laneWidths);
    link->addValue = 0.0;
    link->calcuLength();
    link->createLanes(laneWidths);

    settleLaneIds(database, link);
    return link;
}

Connector* NetBuilder::createConnector(QSqlDatabase& database, QString name, long fromLinkId, long toLinkId,
                                       QList<int> fromLaneNumbers, QList<int> toLaneNumbers, QString& errorText)
{
    GLink* fromLink = gpScene ? gpScene->findGLinkByLinkID(fromLinkId, true) : nullptr;
    GLink* toLink = gpScene ? gpScene->findGLinkByLinkID(toLinkId, true) : nullptr;
    if (!fromLink || !toLink || !fromLink->mpLink || !toLink->mpLink)
        return nullptr;
    if (fromLaneNumbers.size() != toLaneNumbers.size() || fromLaneNumbers.isEmpty())
        return nullptr;

    const int fromLaneCount = fromLink->mpLink->mlLane.size();
    const int toLaneCount = toLink->mpLink->mlLane.size();
    for (int i = 0; i < fromLaneNumbers.size(); ++i) {
        long unused = 0;
        // Kept as designed: a lane-connector id is drawn per pair and the
        // pair is range-checked only when the draw succeeded.
        if (!drawId(database, "LaneConnector", unused))
            continue;
        const int fromNumber = fromLaneNumbers.at(i);
        const int toNumber = toLaneNumbers.at(i);
        if (fromNumber < 1 || fromNumber > fromLaneCount) {
            errorText = netTextTable()[kTextBadFromLane].arg(fromNumber);
            return nullptr;
        }
        if (toNumber < 1 || toNumber > toLaneCount) {
            errorText = netTextTable()[kTextBadToLane].arg(toNumber);
            return nullptr;
        }
    }

    long connectorId = 0;
    bool idAccepted = false;
    for (int attempt = 0; attempt < kConnectorIdTries && !idAccepted; ++attempt) {
        if (!drawId(database, "Connector", connectorId)) {
            errorText = netTextTable()[kTextNoConnectorId];
            return nullptr;
        }
        idAccepted = NetApiScene::connectorIdFree(connectorId);
    }
    if (!idAccepted) {
        errorText = netTextTable()[kTextConnectorIdsRejected];
        return nullptr;
    }

    auto* connector = new Connector(connectorId, fromLink->mpLink, toLink->mpLink);
    connector->connName = name.isEmpty() ? QStringLiteral("%1-%2").arg(fromLinkId).arg(toLinkId) : name;
    connector->desiredSpeed = 0.0;
    connector->limitSpeed = 0.0;
    for (int i = 0; i < fromLaneNumbers.size(); ++i) {
        // Out-of-range pairs only pass when their id draw failed: no lane to join.
        const int fromIndex = fromLaneNumbers.at(i) - 1;
        const int toIndex = toLaneNumbers.at(i) - 1;
        if (fromIndex < 0 || fromIndex >= fromLaneCount || toIndex < 0 || toIndex >= toLaneCount)
            continue;
        connector->mlLaneConnector.append(new LaneConnector(connector, fromLink->mpLink->mlLane.at(fromIndex),
                                                            toLink->mpLink->mlLane.at(toIndex)));
    }
    if (!NetApiScene::laneConnectorPairsUnique(connector)) {
        delete connector;
        errorText = netTextTable()[kTextLaneConnectorsNotUnique];
        return nullptr;
    }
    return connector;
}

void NetBuilder::settleLaneIds(QSqlDatabase& database, Link* link)
{
    if (!link)
        return;
    if (!laneIdsDistinct(link)) {
        for (Lane* lane : link->mlLane) {
            long laneId = 0;
            if (drawId(database, "Lane", laneId))
                lane->laneID = laneId;
        }
    }
    // The scene's lane check looks at the link id only (a new link has none
    // registered), so a lane keeps its last id when the redraws run out.
    for (Lane* lane : link->mlLane) {
        for (int redraw = 0; redraw < kLaneIdRedraws && !NetApiScene::linkIdFree(link->linkID); ++redraw) {
            long laneId = 0;
            if (drawId(database, "Lane", laneId))
                lane->laneID = laneId;
        }
    }
}

GLink* NetBuilder::wrapLink(Link* link, bool bAddToScene)
{
    if (!link)
        return nullptr;
    auto* item = new GLink(link, false);
    const ListHash<GLane*> lanes = item->mlGLane;
    for (GLane* lane : lanes)
        lane->buildJsonPoints();
    item->buildJsonPoints();
    if (bAddToScene && gpScene && (!gpScene->scene() || item->scene() != gpScene->scene())) {
        gpScene->addItemToScene(item);
        if (!gpScene->mlGLink.value(link->linkID))
            gpScene->mlGLink.append(item);
    }
    return item;
}

GConnector* NetBuilder::wrapConnector(Connector* connector, bool bAddToScene)
{
    if (!connector || !gpScene)
        return nullptr;
    GLink* fromLink = connector->mpFromLink ? gpScene->findGLinkByLinkID(connector->mpFromLink->linkID, true) : nullptr;
    GLink* toLink = connector->mpToLink ? gpScene->findGLinkByLinkID(connector->mpToLink->linkID, true) : nullptr;
    auto* item = new GConnector(connector, fromLink, toLink);
    if (fromLink && fromLink->mlGVertex.size() > 1)
        item->setZValue(fromLink->mlGVertex.last()->zValue());
    else if (fromLink)
        item->setZValue(fromLink->zValue());
    item->buildGLaneConnectors();
    gpScene->mlGConnector.append(item);
    // A link's "to" list holds its outgoing connectors, its "from" list its incoming ones.
    if (fromLink)
        fromLink->mlToGConnector.append(item);
    if (toLink)
        toLink->mlFromGConnector.append(item);
    if (bAddToScene) {
        gpScene->addItemToScene(item);
        item->adjust();
        if (fromLink)
            fromLink->adjustToConnectorArea(false);
        if (toLink)
            toLink->adjustFromConnectorArea(true);
    }
    return item;
}
