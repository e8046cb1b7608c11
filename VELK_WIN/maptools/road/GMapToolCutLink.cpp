#include "VELK_WIN/maptools/road/GMapToolCutLink.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QJsonObject>
#include <QtGui/QMouseEvent>

#include <algorithm>

namespace {

constexpr int kCutNoticeTitle = 132;      // "提示信息"
constexpr int kCutFailed = 134;           // "在打断过程中发生错误"
constexpr int kCutNotAllowed = 135;       // other settings on the link
constexpr int kCutErrorTitle = 136;       // "错误信息"
constexpr int kCutNoLinkId = 137;
constexpr int kCutNoNodeId = 138;
constexpr int kCutInconsistent = 139;
constexpr int kCutNoVertexId = 140;
constexpr int kCutNoConnectorId = 141;
constexpr int kCutNotUnique = 142;
constexpr int kCutUndoName = 143;         // "打断路段"
constexpr int kCutShortQuestion = 144;    // short connectors, continue?
// The planned connector length (metres).
constexpr double kCutGapMetres = 30.0;
// Types this fast or faster do not set the recommended length (km/h).
constexpr double kCutSpeedCeiling = 200.0;
// Node id draws before the cut gives up.
constexpr int kCutNodeAttempts = 200;
constexpr double kCutKmhPerMs = 3.6;

// An error box from inside the cut: shown even with pop-ups off.
void cutLinkError(int text)
{
    UiPrompt::Message box;
    box.kind = UiPrompt::Kind::Custom;
    box.title = uiTextTable()[kCutErrorTitle];
    box.text = uiTextTable()[text];
    box.buttons = QMessageBox::Yes;
    box.optional = false;
    UiPrompt::message(box);
}

// A fresh id of the table; false for a failed draw or one of 0 or less.
bool cutLinkDrawId(const QString& table, long& id)
{
    id = 0;
    return DBTools::getIDByTableName(gDB, table, id) && id > 0;
}

} // namespace

GMapToolCutLink::GMapToolCutLink()
    : mGapLength(RoadItemTools::m2p(kCutGapMetres))
{
}

void GMapToolCutLink::activate()
{
    GMapTool::activate();
    if (gpScene)
        gpScene->clearSelection();
    if (gpView)
        gpView->setCursor(mCursor);
}

void GMapToolCutLink::deactivate()
{
    GMapTool::deactivate();
    if (gpScene)
        gpScene->clearSelection();
}

double GMapToolCutLink::recommendedConnectorLength()
{
    double fastest = 0.0;
    for (const VehicleType& type : qAsConst(ghVehicleType)) {
        if (type.maxSpeed < kCutSpeedCeiling)
            fastest = std::max(fastest, type.maxSpeed);
    }
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    const int accuracy = simu ? simu->simuAccuracy() : 0;
    // Without a step rate there is no step to cover.
    return accuracy > 0 ? fastest / kCutKmhPerMs / accuracy : 0.0;
}

void GMapToolCutLink::mouseReleaseEvent(QMouseEvent* event)
{
    const bool popups = UiPrompt::popupsAllowed();
    const double recommended = recommendedConnectorLength();
    if (event->button() != Qt::RightButton || !gpView || !gpScene)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    GLink* link = gpScene->identifyGLink(point);
    if (!link || !link->mpLink)
        return;
    QPointF cutPoint = gGeometryTools.getNearestProofFromPointToGVertexes(point, link->mlGVertex).mProof;
    const QString* texts = uiTextTable();
    if (!link->judgeIfMayCut()) {
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Warning;
        box.title = texts[kCutNoticeTitle];
        box.text = texts[kCutNotAllowed];
        box.optional = false;
        UiPrompt::message(box);
        return;
    }
    const double ds = gGeometryTools.distToFirstPoint(cutPoint, &link->mlCenterPoint);
    const double de = link->mpLink->length - ds;
    const double near = mGapLength * 0.5 + RoadItemTools::m2p(1.0);
    if ((ds < near || de < near) && popups) {
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Warning;
        box.text = texts[kCutShortQuestion].arg(recommended, 0, 'f', 2);
        box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (UiPrompt::message(box) == QMessageBox::Cancel)
            return;
    }
    const double gap = ds < near ? ds : (de < near ? de : mGapLength);
    if (!cutLink(link, cutPoint, gap) && popups)
        UiPrompt::warning(nullptr, texts[kCutNoticeTitle], texts[kCutFailed]);
}

bool GMapToolCutLink::cutLink(GLink* link, QPointF cutPoint, double gap)
{
    if (!link || !link->mpLink || !gpScene)
        return false;
    Link* R = link->mpLink;
    const QList<QPointF> P = link->mlCenterPoint;
    const QList<Vertex*> V = R->mlVertex;
    if (P.size() < 2 || P.size() != V.size())
        return false;

    // Where the gap begins (p1, segment i1) and ends (p2, segment i2).
    const double d = gGeometryTools.distToFirstPoint(cutPoint, &P);
    QPointF p1;
    QPointF p2;
    int i1 = -1;
    int i2 = -1;
    if (d - gap / 2.0 < 0.0 || !gGeometryTools.getPointAndIndexByPointAndDist(P.first(), d - gap / 2.0, P, p1, i1)
        || !gGeometryTools.getPointAndIndexByPointAndDist(cutPoint, gap / 2.0, P, p2, i2))
        return false;

    // Every id first: a cut that cannot get them all changes nothing.
    long newLinkId = 0;
    if (!cutLinkDrawId(QStringLiteral("Link"), newLinkId)) {
        cutLinkError(kCutNoLinkId);
        return false;
    }
    long nodeA = 0;
    long nodeB = 0;
    bool accepted = false;
    for (int attempt = 0; attempt < kCutNodeAttempts && !accepted; ++attempt) {
        if (!cutLinkDrawId(QStringLiteral("Node"), nodeA) || !cutLinkDrawId(QStringLiteral("Node"), nodeB)) {
            cutLinkError(kCutNoNodeId);
            return false;
        }
        accepted = gpScene->checkLinkVertex(R->linkID, nodeB, false) && gpScene->checkLinkVertex(newLinkId, nodeA, true);
    }
    if (!accepted) {
        cutLinkError(kCutInconsistent);
        return false;
    }
    long startVertexId = 0;
    long endVertexId = 0;
    if (!cutLinkDrawId(QStringLiteral("Vertex"), startVertexId)
        || !cutLinkDrawId(QStringLiteral("Vertex"), endVertexId)) {
        cutLinkError(kCutNoVertexId);
        return false;
    }
    long connectorId = 0;
    if (!cutLinkDrawId(QStringLiteral("Connector"), connectorId)) {
        cutLinkError(kCutNoConnectorId);
        return false;
    }
    // The downstream record with lanes of its own (their ids drawn too).
    auto* N = new Link;
    static_cast<_Link&>(*N) = static_cast<const _Link&>(*R);
    N->linkID = newLinkId;
    N->linkName = QString::number(newLinkId);
    N->laneNumber = R->mlLane.size();
    if (!N->createLanes() || N->mlLane.size() != R->mlLane.size()) {
        delete N;
        return false;
    }
    for (int k = 0; k < N->mlLane.size(); ++k) {
        Lane* lane = N->mlLane.at(k);
        const Lane* old = R->mlLane.at(k);
        lane->width = old->width;
        lane->actionType = old->actionType;
        lane->expectTravelDirection = old->expectTravelDirection;
    }
    auto* K = new Connector(connectorId, R, N);
    K->connName = QStringLiteral("%1-%2").arg(R->linkID).arg(newLinkId);
    K->desiredSpeed = 0.0;
    K->limitSpeed = 0.0;
    for (int l = 0; l < R->mlLane.size(); ++l)
        K->mlLaneConnector.append(new LaneConnector(K, R->mlLane.at(l), N->mlLane.at(l)));
    if (!gpScene->checkLaneConnector(K)) {
        cutLinkError(kCutNotUnique);
        delete K;
        delete N;
        return false;
    }

    if (gpView)
        gpView->setCurrentItem(nullptr);

    // Downstream link: from p2 over the old vertices after i2 to the old end node.
    N->mlVertex.append(new Vertex(startVertexId, p2.x(), p2.y()));
    N->mlVertex.last()->z = V.last()->z;
    for (int j = i2 + 1; j < V.size(); ++j)
        N->mlVertex.append(V.at(j));
    // A new record comes with two nodes: the start one becomes node A, the
    // end one gives way to the old link's end node.
    N->mpStartNode->nodeID = nodeA;
    N->mpStartNode->mpVertex = N->mlVertex.first();
    delete N->mpEndNode;
    N->mpEndNode = R->mpEndNode;
    N->calcuLength();
    // Both shapes come from their vertices now, not from the old link's points.
    for (Link* record : {N, R}) {
        record->centerLinePointsJson = QJsonObject();
        record->leftBreakPointsJson = QJsonObject();
        record->rightBreakPointsJson = QJsonObject();
    }
    auto* newLink = new GLink(N, true);
    gpScene->mlGLink.append(newLink);
    gpScene->addItem(newLink);

    // The old link as it was, for undo.
    auto* backup = new Link;
    Net::copyLink(R, backup, nullptr);

    // Upstream link: its vertices up to i1, then a new end at p1.
    QList<Vertex*> gapVertices;
    for (int k = V.size() - 1; k > i1; --k) {
        R->mlVertex.removeAt(k);
        if (!N->mlVertex.contains(V.at(k)))
            gapVertices.append(V.at(k));
    }
    auto* end = new Vertex(endVertexId, p1.x(), p1.y());
    end->z = R->mlVertex.isEmpty() ? 0.0 : R->mlVertex.last()->z;
    R->mlVertex.append(end);
    R->mpEndNode = new Node;
    R->mpEndNode->nodeID = nodeB;
    R->mpEndNode->mpVertex = end;
    // Rebuilt from the trimmed record; the old handles and centre line go.
    link->buildSelf(true);
    link->shape();
    for (GLink* rebuilt : {link, newLink}) {
        const ListHash<GLane*> lanes = rebuilt->mlGLane;
        for (GLane* lane : lanes)
            lane->buildJsonPoints();
        rebuilt->buildJsonPoints();
    }
    // The handles of the gap's vertices are gone: their records can go too.
    qDeleteAll(gapVertices);

    // The old outgoing connectors leave from the new link now.
    for (GConnector* connector : link->mlToGConnector.toList()) {
        link->mlToGConnector.remove(connector);
        connector->mpFromGLink = newLink;
        if (connector->mpConnector)
            connector->mpConnector->mpFromLink = N;
        newLink->mlToGConnector.append(connector);
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
            LaneConnector* record = laneConnector->mpLaneConnector;
            const Lane* oldLane = record ? record->mpFromLane : nullptr;
            const int index = oldLane ? int(oldLane->serialNumber) - 1 : -1;
            if (index < 0 || index >= newLink->mlGLane.count())
                continue;
            laneConnector->mpFromGLane = newLink->mlGLane.at(index);
            record->mpFromLane = N->mlLane.at(index);
        }
        connector->adjust();
    }

    auto* bridge = new GConnector(K, link, newLink);
    bridge->setZValue(link->mlGVertex.size() >= 2 ? link->mlGVertex.last()->zValue() : link->zValue());
    bridge->buildGLaneConnectors();
    gpScene->mlGConnector.append(bridge);
    link->mlToGConnector.append(bridge);
    newLink->mlFromGConnector.append(bridge);
    gpScene->addItem(bridge);
    bridge->adjust();
    link->adjustToConnectorArea(false);
    newLink->adjustFromConnectorArea(true);

    for (Net* net : {gpScene->netSelf(), &gNet}) {
        if (!net->mhLink.contains(N->linkID))
            net->insertLink(N);
        for (Lane* lane : qAsConst(N->mlLane)) {
            if (!net->mhLane.contains(lane->laneID))
                net->insertLane(lane);
        }
        if (!net->mhConnector.contains(K->connID))
            net->insertConnector(K);
    }

    gpScene->appendOper(new OneOper(
        uiTextTable()[kCutUndoName],
        QList<ModifiedItem*>{
            new ModifiedItem{backup, GLink::kType, R->linkID, QPointF(), ModifiedItem::kDataChanged},
            new ModifiedItem{nullptr, GLink::kType, N->linkID, QPointF(), ModifiedItem::kCreated},
            new ModifiedItem{nullptr, GConnector::kType, K->connID, QPointF(), ModifiedItem::kCreated}}));
    if (gpView)
        gpScene->update(gpView->sceneRect());
    gRoutingTools.init();
    return true;
}
