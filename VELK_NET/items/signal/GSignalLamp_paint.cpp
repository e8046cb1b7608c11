// GSignalLamp: placement on the lane object, outline, drawing and dragging.

#include "VELK_NET/items/signal/GSignalLamp.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// Bar across a lane connector, whatever the widths of the lanes it joins.
constexpr double kLaneConnectorBarMetres = 3.5;
// Bar length along the lane and lamp disc radius, metres.
constexpr double kBarLengthMetres = 1.0;
constexpr double kDiscRadiusMetres = 0.5;
constexpr double kLabelMetres = 1.0;
constexpr int kLabelWeight = 75;

QPen outlinePen(const QColor& colour)
{
    // Width 0: a cosmetic one-pixel line at any zoom.
    return QPen(QBrush(colour), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

QList<QPointF> GSignalLamp::laneObjectPoints() const
{
    if (GLane* onLane = lane()) {
        const QList<QPointF>* points = onLane->centerPoints();
        return points ? *points : QList<QPointF>();
    }
    if (GLaneConnector* onConnector = laneConnector())
        return onConnector->mlCenterPoint;
    return QList<QPointF>();
}

double GSignalLamp::barWidthMetres() const
{
    if (GLane* onLane = lane())
        return onLane->mpLane ? onLane->mpLane->width : 0.0;
    return kLaneConnectorBarMetres;
}

void GSignalLamp::locate(QPointF fallback, QPointF target)
{
    QList<QPointF> line = laneObjectPoints();
    QPointF foot;
    int index = -1;
    gGeometryTools.getNearestProofFromPointToPoints(target, &line, foot, index, 0);
    if (index >= 0 && index + 1 < line.size()
        && gGeometryTools.isBetweenTwoPoint(foot, line.at(index), line.at(index + 1))) {
        mSegmIndex = index;
        const double segment = gGeometryTools.distanceTwoPoint(line.at(index), line.at(index + 1));
        // A zero-length segment has no fraction: the lamp stands at its start.
        mSegmRatio = segment > 0.0 ? gGeometryTools.distanceTwoPoint(line.at(index), foot) / segment : 0.0;
        setPos(foot);
    } else {
        setPos(fallback);
    }
    QPointF here = pos();
    mDistToEnd = gGeometryTools.distToLastPoint(here, &line);
}

void GSignalLamp::adjust()
{
    // The scene first re-binds the lamps to the current lane items (on a lane
    // not while a batch operation runs); a lamp left without its lane is taken
    // out and not re-placed.
    if (gpScene && mpSignalLamp && mpLaneObject) {
        if (GLaneConnector* onConnector = laneConnector()) {
            if (onConnector->mpGConnector)
                gpScene->removeAndAdjustItemByGLaneConnector(kType, {onConnector->mpGConnector->id()});
        } else if (!(gpView && gpView->isBatchOperation())) {
            gpScene->removeAndAdjustItemByGLane(kType, nullptr);
        }
        if (gpScene->mlParkedGSignalLamp.contains(this))
            return;
    }
    QList<QPointF> line = laneObjectPoints();
    if (line.isEmpty())
        return;

    QPointF target = line.first();
    int index = -1;
    QPointF point;
    // A distance before the start would be extrapolated off the lane object:
    // the lamp then stands at its first point.
    if (GLane* onLane = lane()) {
        const double dist = (onLane->mpLane ? onLane->mpLane->length() : 0.0) - mDistToEnd;
        if (dist >= 0.0 && onLane->getPointAndIndexByDist(dist, point, index)) {
            mSegmIndex = index;
            target = point;
        }
    } else if (GLaneConnector* onConnector = laneConnector()) {
        const double dist = onConnector->length() - mDistToEnd;
        if (dist >= 0.0
            && gGeometryTools.getPointAndIndexByPointAndDist(line.first(), dist, line, point, index)) {
            mSegmIndex = index;
            target = point;
        }
    } else {
        return;
    }

    // The fraction follows the new place, so that the outline stays on the lamp.
    if (mSegmIndex >= 0 && mSegmIndex + 1 < line.size()) {
        const QPointF a = line.at(mSegmIndex);
        const double segment = gGeometryTools.distanceTwoPoint(a, line.at(mSegmIndex + 1));
        mSegmRatio = segment > 0.0 ? std::min(1.0, gGeometryTools.distanceTwoPoint(a, target) / segment) : 0.0;
    }
    if (mpSignalLamp) {
        mpSignalLamp->x = target.x();
        mpSignalLamp->y = target.y();
    }
    setPos(target);
}

bool GSignalLamp::segmentAngle(const QList<QPointF>& line, int index, double& degrees)
{
    if (index < 0 || index + 1 >= line.size())
        return false;
    const QPointF p1 = line.at(index);
    const QPointF p2 = line.at(index + 1);
    const double d = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
    if (!(d > 0.0))
        return false;
    // a = acos((y1 - y2) / d) - pi/2; turned to 2 pi - a when the segment runs west  [rad]
    const double cosine = std::max(-1.0, std::min(1.0, (p1.y() - p2.y()) / d));
    double a = std::acos(cosine) - GeometryTools::kPi / 2.0;
    if (p1.x() > p2.x())
        a = GeometryTools::kTwoPi - a;
    degrees = a * 180.0 / GeometryTools::kPi;
    return true;
}

QPolygonF GSignalLamp::barPolygon(double degrees) const
{
    const double scale = RoadItemTools::netScale();
    const double halfLength = 0.5 * kBarLengthMetres / scale;
    const double halfWidth = 0.5 * barWidthMetres() / scale;
    const QPolygonF bar({QPointF(-halfLength, -halfWidth), QPointF(halfLength, -halfWidth),
                         QPointF(halfLength, halfWidth), QPointF(-halfLength, halfWidth)});
    return QTransform().rotate(degrees).map(bar);
}

QPainterPath GSignalLamp::shape() const
{
    QPainterPath path;
    const QList<QPointF> line = laneObjectPoints();
    if (mSegmIndex >= line.size())
        return path;
    // The bar lies across the lane object, as the outline of polygon() does.
    double degrees = mAngle;
    segmentAngle(line, mSegmIndex, degrees);
    path.addPolygon(barPolygon(degrees));
    path.closeSubpath();
    return path;
}

QRectF GSignalLamp::boundingRect() const
{
    const double radius = kDiscRadiusMetres / RoadItemTools::netScale();
    return shape().boundingRect().united(QRectF(-radius, -radius, 2.0 * radius, 2.0 * radius));
}

QPolygonF GSignalLamp::polygon()
{
    const QList<QPointF> line = laneObjectPoints();
    if (!segmentAngle(line, mSegmIndex, mAngle))
        return QPolygonF();
    const QPointF p1 = line.at(mSegmIndex);
    const QPointF p2 = line.at(mSegmIndex + 1);
    const QPointF at = p1 + mSegmRatio * (p2 - p1);
    return barPolygon(mAngle).translated(at);
}

void GSignalLamp::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& display = gNetDisplayConfig;
    const bool simulating = display.mbSimuRunning;
    if (simulating && !display.mbSL_Simu_DispOrNot)
        return;
    const QList<QPointF> line = laneObjectPoints();
    if (!segmentAngle(line, mSegmIndex, mAngle))
        return;

    const QColor colour = lampColor();
    QColor fill;
    if (simulating)
        fill = colour;
    else if (isSelected() || mbInSelectedPhase)
        fill = mbHighlightGreen ? QColor(Qt::green) : QColor(Qt::yellow);
    else
        fill = mbHighlightGreen ? QColor(Qt::green) : QColor(Qt::gray);

    painter->save();
    painter->setPen(outlinePen(Qt::black));
    painter->setBrush(fill);
    painter->drawPolygon(barPolygon(mAngle));

    const double scale = RoadItemTools::netScale();
    const double r = kDiscRadiusMetres / scale;
    QRadialGradient gradient(QPointF(-r / 2.0, -r / 2.0), r);
    gradient.setColorAt(0.0, simulating ? colour : QColor(Qt::gray));
    gradient.setColorAt(1.0, simulating ? colour : QColor(Qt::darkGray));
    painter->setPen(outlinePen(colour));
    painter->setBrush(gradient);
    painter->drawEllipse(QPointF(0.0, 0.0), r, r);

    if (display.mbSL_Id_DispOrNot && !simulating) {
        QFont font(QStringLiteral("宋体"));
        font.setPointSizeF(kLabelMetres / scale);
        font.setWeight(kLabelWeight);
        QPainterPath text;
        text.addText(QPointF(0.0, 0.0), font, QString::number(id()));
        text.translate(-text.boundingRect().center());
        painter->setPen(Qt::NoPen);
        painter->fillPath(text, QBrush(Qt::white));
    }
    painter->restore();
}

void GSignalLamp::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mPressPos = pos();
    mPressScenePos = event->scenePos();
    if (cacheMode() != QGraphicsItem::NoCache)
        setCacheMode(QGraphicsItem::NoCache);
    update();
    QGraphicsObject::mousePressEvent(event);
}

void GSignalLamp::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if ((flags() & QGraphicsItem::ItemIsMovable) && event->scenePos() != mPressScenePos) {
        locate(mPressPos, event->scenePos());
        if (mpSignalLamp) {
            mpSignalLamp->x = pos().x();
            mpSignalLamp->y = pos().y();
        }
    }
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}
