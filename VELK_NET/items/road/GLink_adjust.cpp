// GLink: recomputation after edits, outline, connector areas and vertex editing.
//
// Items that stand on a link (decision points, lamps, detectors, stations,
// guide arrows, reduced-speed areas, zones) and connectors are re-placed
// through the relation functions of GLink_relations.cpp and linkSeams().

#include "VELK_NET/items/road/GLink.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLinkCenterLine.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

namespace {
// Margin of the bounding rectangle around the link area (metres).
constexpr double kBoundingMargin = 1.0;
} // namespace

void GLink::adjust(bool bFlag)
{
    if (mlGVertex.size() < 2)
        return;
    mlCenterPoint.clear();
    getPointList(mlCenterPoint);
    if (mpLink)
        mpLink->calcuLength();
    if (mlGLane.count() == 0)
        return;
    adjustForPosChanged(bFlag);
    const ListHash<GLane*> lanes = mlGLane;
    for (GLane* lane : lanes)
        lane->adjust();
    calculateCenterVertexZValue();
    calculateLeftBreakPoints();
    calculateRightBreakPoints();
    if (mpCenterLine)
        mpCenterLine->adjust();
    setZValue((mlGVertex.first()->mpVertex->z + mlGVertex.last()->mpVertex->z) * 0.5);
    for (GVertex* handle : mlGVertex)
        handle->setZValue(zValue());
    buildLeftRightCenterPoints();
    adjustDecisionPoint();
    adjustSignalLamp();
    adjustDrivInfoCollecter();
    adjustQueueCounter();
    adjustTravelTetector();
    adjustBusStation();
    adjustGudeArrow();
    adjustCustObjects();
    adjustShapeAndRect();

    // Downstream connectors start at the link's last vertex height.
    if (QGraphicsItem* (*connectorItem)(GConnector*) = linkSeams().connectorItem) {
        const double zLast = mlGVertex.last()->mpVertex->z;
        const ListHash<GConnector*> downstream = mlToGConnector;
        for (GConnector* connector : downstream) {
            if (QGraphicsItem* item = connectorItem(connector))
                item->setZValue(zLast);
        }
    }
    recalcTerminalItems(true);

    const QString shared = gSpecialWords.getWord(QStringLiteral("机非共享车道"));
    const QString sharedShort = gSpecialWords.getWord(QStringLiteral("机非共享"));
    const QString nonMotor = gSpecialWords.getWord(QStringLiteral("非机动车道"));
    mbWithNonMotorLane = false;
    for (GLane* lane : lanes) {
        const QString type = lane->mpLane ? lane->mpLane->actionType : QString();
        if (type == shared || type == sharedShort || type == nonMotor)
            mbWithNonMotorLane = true;
    }
    if (mpLink && !mpLink->mlLane.isEmpty()) {
        mpLink->leftBreakPointsJson = mpLink->mlLane.last()->leftBreakPointsJson;
        mpLink->rightBreakPointsJson = mpLink->mlLane.first()->rightBreakPointsJson;
    }
    prepareGeometryChange();
}

void GLink::adjustForMoving()
{
    if (mlGVertex.size() < 2)
        return;
    mlCenterPoint.clear();
    getPointList(mlCenterPoint);
    if (mpLink)
        mpLink->calcuLength();
    if (mlGLane.count() == 0)
        return;
    const ListHash<GLane*> lanes = mlGLane;
    for (GLane* lane : lanes)
        lane->adjust();
    adjustForPosChanged(false);
    void (*adjustPoint)(GDecisionPoint*) = linkSeams().adjustDecisionPoint;
    if (mpGDecisionPoint && adjustPoint && gpScene && gpScene->mlGDecisionPoint.contains(mpGDecisionPoint))
        adjustPoint(mpGDecisionPoint);
    calculateCenterVertexZValue();
    calculateLeftBreakPoints();
    calculateRightBreakPoints();
    if (mpCenterLine)
        mpCenterLine->adjust();
    buildLeftRightCenterPoints();
    adjustDecisionPoint();
    adjustSignalLamp();
    adjustDrivInfoCollecter();
    adjustQueueCounter();
    adjustTravelTetector();
    adjustGudeArrow();
    adjustCustObjects();
    // Heights, outline, connectors and the stations' full re-placing wait for
    // the adjust that follows the drag.
    recalcTerminalItems(false);
    if (mpLink && !mpLink->mlLane.isEmpty()) {
        mpLink->leftBreakPointsJson = mpLink->mlLane.last()->leftBreakPointsJson;
        mpLink->rightBreakPointsJson = mpLink->mlLane.first()->rightBreakPointsJson;
    }
}

void GLink::adjustShapeAndRect()
{
    const QPolygonF area = polygon();
    QPainterPath path;
    path.addPolygon(area);
    path.closeSubpath();
    mShape = path;
    const double margin = RoadItemTools::m2p(kBoundingMargin);
    mRect = area.boundingRect().normalized().adjusted(-margin, -margin, margin, margin);
}

void GLink::insertGVertex(GVertex* pAfter, GVertex* pNew)
{
    if (!pAfter || !pNew || !mpLink)
        return;
    const int recordIndex = mpLink->mlVertex.indexOf(pAfter->mpVertex);
    if (recordIndex >= 0 && pNew->mpVertex)
        mpLink->mlVertex.insert(recordIndex + 1, pNew->mpVertex);
    const int handleIndex = mlGVertex.indexOf(pAfter);
    if (handleIndex >= 0)
        mlGVertex.insert(handleIndex + 1, pNew);
    mlCenterPoint.clear();
    getPointList(mlCenterPoint);
    bool emptied = false;
    if (!mpLink->centerLinePointsJson.isEmpty()
        && RoadItemTools::pointCount(mpLink->centerLinePointsJson) != mlGVertex.size()) {
        mpLink->centerLinePointsJson = QJsonObject();
        mpLink->leftBreakPointsJson = QJsonObject();
        mpLink->rightBreakPointsJson = QJsonObject();
        emptied = true;
    }
    buildGLanes();
    mlCenterPoint3D.clear();
    for (GVertex* handle : mlGVertex)
        mlCenterPoint3D.append(handle->toVector3D());
    calculateLeftBreakPoints();
    calculateRightBreakPoints();
    if (emptied)
        buildJsonPoints();

    // A decision point whose upstream handle was pAfter takes the new handle on
    // the side (in x) where it lies.
    const GLinkSeams& seams = linkSeams();
    GDecisionPoint* point = withGDeciPoint();
    if (!point || !seams.decisionPointFromVertex || !seams.decisionPointToVertex || !seams.decisionPointItem
        || !seams.setDecisionPointVertices || seams.decisionPointFromVertex(point) != pAfter)
        return;
    QGraphicsItem* item = seams.decisionPointItem(point);
    if (!item)
        return;
    const double x = item->pos().x();
    const bool sameSide = (pAfter->pos().x() < x) == (pNew->pos().x() < x);
    if (sameSide)
        seams.setDecisionPointVertices(point, pNew, seams.decisionPointToVertex(point));
    else
        seams.setDecisionPointVertices(point, pAfter, pNew);
    if (seams.calculateScaleFromToPos)
        seams.calculateScaleFromToPos(point);
}

bool GLink::removeGVertxt(GVertex* pVertex)
{
    if (!pVertex || mlGVertex.size() < 3 || pVertex == mlGVertex.first() || pVertex == mlGVertex.last()
        || !mlGVertex.contains(pVertex))
        return false;
    if (hasAttachedItems(false))
        return false;
    mlGVertex.removeOne(pVertex);
    if (mpLink)
        mpLink->mlVertex.removeOne(pVertex->mpVertex);
    delete pVertex->mpVertex;
    pVertex->setParentItem(nullptr);
    delete pVertex;
    adjust(true);
    buildLeftRightCenterPoints();
    return true;
}
