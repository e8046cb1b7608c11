// GDecisionPoint: the marker triangle, its drawing and outline, and the mouse
// handling that makes a point the last pressed one and drags it along its link.

#include "VELK_NET/items/control/GDecisionPoint.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <cmath>

namespace {

// Marker sides (metres): while adding decision points or adding or deleting routings, else.
constexpr double kLargeSideMetres = 12.0;
constexpr double kSmallSideMetres = 4.0;
constexpr int kAddDecisionPointTool = 65542;
constexpr int kAddRoutingTool = 65746;
constexpr int kDeleteRoutingTool = 65747;
// Pen widths (metres) and the half side of the bounds (metres).
constexpr double kSelectedPenMetres = 0.15;
constexpr double kPenMetres = 0.1;
constexpr double kBoundsHalfMetres = 5.0;
constexpr double kPi = 3.14159265358979323846;

} // namespace

double GDecisionPoint::markerSideMetres()
{
    GMapTool* tool = gpView ? gpView->mapTool() : nullptr;
    if (!tool)
        return kSmallSideMetres;
    const int kind = tool->type();
    return (kind == kAddDecisionPointTool || kind == kAddRoutingTool || kind == kDeleteRoutingTool)
               ? kLargeSideMetres
               : kSmallSideMetres;
}

QPolygonF GDecisionPoint::markerTriangle(const QPointF& point, const QPointF& from, const QPointF& to,
                                         double sideMetres)
{
    const double side = RoadItemTools::m2p(sideMetres);
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    // A segment of no length has no direction: the marker points along +x.
    const double ux = length > 0.0 ? dx / length : 1.0;
    const double uy = length > 0.0 ? dy / length : 0.0;
    // angle = acos(dx / |d|), mirrored to 2π − acos(dx / |d|) for dy ≥ 0 (scene y grows downward)
    double angle = std::acos(std::max(-1.0, std::min(1.0, ux)));
    if (uy >= 0.0)
        angle = 2.0 * kPi - angle;
    const QPointF tip = point + QPointF(ux, uy) * (side / 2.0);
    // corner at angle a: tip + side · (sin a, cos a)
    auto corner = [&](double a) { return tip + QPointF(std::sin(a), std::cos(a)) * side; };
    QPolygonF triangle;
    triangle << tip << corner(angle - kPi / 3.0) << corner(angle - 2.0 * kPi / 3.0);
    return triangle;
}

QRectF GDecisionPoint::boundingRect() const
{
    const double half = RoadItemTools::m2p(kBoundsHalfMetres);
    return QRectF(-half, -half, 2.0 * half, 2.0 * half);
}

QPainterPath GDecisionPoint::shape() const
{
    return mPath;
}

void GDecisionPoint::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (gNetDisplayConfig.mbSimuRunning || !mpDecisionPoint)
        return;
    const QPolygonF triangle = markerTriangle(QPointF(0.0, 0.0), mpDecisionPoint->vertexPos1,
                                              mpDecisionPoint->vertexPos2, markerSideMetres());
    QPainterPath path;
    path.addPolygon(triangle);
    path.closeSubpath();
    mPath = path;

    const bool selected = isSelected();
    QPen pen(Qt::red, RoadItemTools::m2p(selected ? kSelectedPenMetres : kPenMetres), Qt::SolidLine,
             Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(pen);
    painter->setBrush(selected ? Qt::yellow : Qt::white);
    painter->drawPolygon(triangle);
}

QPolygonF GDecisionPoint::polygon()
{
    if (!mpDecisionPoint)
        return QPolygonF();
    return markerTriangle(QPointF(mpDecisionPoint->X, mpDecisionPoint->Y), mpDecisionPoint->vertexPos1,
                          mpDecisionPoint->vertexPos2, markerSideMetres());
}

void GDecisionPoint::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (spGDecisionPoint && spGDecisionPoint != this) {
        for (GRouting* routing : qAsConst(spGDecisionPoint->mlGRouting)) {
            if (routing)
                routing->selectGLinkAndGConnector(false);
        }
    }
    spGDecisionPoint = this;
    mPressPos = pos();
    if (gpScene)
        gpScene->clearSelection();
    setSelected(true);
    update();
    mPressScenePos = event->scenePos();
    QGraphicsObject::mousePressEvent(event);
}

void GDecisionPoint::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (flags() & ItemIsMovable) {
        const QPointF release = event->scenePos();
        bool placed = false;
        if (mpGLink && mpDecisionPoint && gpScene && gpScene->identifyGLink(release) == mpGLink) {
            const Proof proof = gGeometryTools.getNearestProofFromPointToGVertexes(release, mpGLink->mlGVertex);
            if (proof.fromGVertex() && proof.toGVertex() && !(release == mPressScenePos)) {
                mpDecisionPoint->X = proof.mProof.x();
                mpDecisionPoint->Y = proof.mProof.y();
                takeVertices(proof.fromGVertex(), proof.toGVertex());
                setPos(proof.mProof);
                calculateScaleFromToPos();
                placed = true;
            }
        }
        if (!placed)
            setPos(mPressPos);
    }
    update();
    if (gpScene && gpView)
        gpScene->update(gpView->mapToScene(gpView->viewport()->rect()).boundingRect());
    QGraphicsObject::mouseReleaseEvent(event);
}
