// GReduceSpeedArea: outline, bounds and drawing with the id label.

#include "VELK_NET/items/control/GReduceSpeedArea.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <algorithm>

namespace {

constexpr int kTextLabel = 50;                 // "限%1"
const QColor kOutlineColour(QStringLiteral("#cdcd00"));
constexpr double kPenMetres = 0.2;
constexpr double kFontMetres = 3.0;
constexpr int kFontWeight = 75;

QPointF vertexPoint(const GVertex* handle)
{
    if (handle->mpVertex)
        return QPointF(handle->mpVertex->x, handle->mpVertex->y);
    return handle->pos();
}

// Border point k when the border has it.
void appendPoint(QPolygonF& polygon, const QList<QPointF>& border, int k)
{
    if (k >= 0 && k < border.size())
        polygon.append(border.at(k));
}

} // namespace

QPainterPath GReduceSpeedArea::shape() const
{
    QPainterPath path;
    if (!mpStartVertex || !mpEndVertex)
        return path;
    const QList<QPointF>* left = nullptr;
    const QList<QPointF>* right = nullptr;
    GLaneConnector* onConnector = nullptr;
    if (GLane* onLane = lane()) {
        left = &onLane->mlLeftBreakPoint;
        right = &onLane->mlRightBreakPoint;
    } else if ((onConnector = laneConnector())) {
        left = &onConnector->mlLeftBreakPoint;
        right = &onConnector->mlRightBreakPoint;
    } else {
        return path;
    }

    const QPointF s = vertexPoint(mpStartVertex);
    const QPointF e = vertexPoint(mpEndVertex);
    QPointF l1, r1, l2, r2;
    int unused = -1;
    int i = -1;
    int j = -1;
    // The right border's segment indices serve for both borders.
    gGeometryTools.getNearestProofFromPointToPoints(s, left, l1, unused, 0);
    gGeometryTools.getNearestProofFromPointToPoints(s, right, r1, i, 0);
    gGeometryTools.getNearestProofFromPointToPoints(e, left, l2, unused, 0);
    gGeometryTools.getNearestProofFromPointToPoints(e, right, r2, j, 0);
    if (onConnector && !(i >= 0 && j < onConnector->mlCenterPoint.size()))
        return path;

    QPolygonF polygon;
    polygon.append(l1);
    for (int k = i + 1; k <= j; ++k)
        appendPoint(polygon, *left, k);
    polygon.append(l2);
    polygon.append(r2);
    for (int k = j; k >= i + 1; --k)
        appendPoint(polygon, *right, k);
    polygon.append(r1);
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QRectF GReduceSpeedArea::boundingRect() const
{
    const double metre = RoadItemTools::m2p(1.0);
    return shape().boundingRect().adjusted(-metre, -metre, 2.0 * metre, 2.0 * metre);
}

QPolygonF GReduceSpeedArea::polygon()
{
    return shape().toFillPolygon(QTransform());
}

void GReduceSpeedArea::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QPen pen(kOutlineColour, RoadItemTools::m2p(kPenMetres), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QBrush brush(Qt::NoBrush);
    QColor labelColour(Qt::white);
    if (gNetDisplayConfig.mbSimuRunning) {
        if (!gNetDisplayConfig.mbRS_Simu_DispOrNot)
            return;
        labelColour = QColor(Qt::gray);
    } else if (isSelected()) {
        pen.setColor(QColor(Qt::yellow));
        brush = QBrush(Qt::yellow, Qt::SolidPattern);
        labelColour = QColor(Qt::red);
    }
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawPath(shape());
    drawLabel(painter, labelColour);
}

void GReduceSpeedArea::drawLabel(QPainter* painter, QColor colour)
{
    const QList<QPointF> points = centrePoints();
    if (points.isEmpty() || !mpReduceSpeedArea)
        return;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(RoadItemTools::m2p(kFontMetres));
    font.setWeight(kFontWeight);
    const QFontMetricsF metrics(font);
    QString text = netTextTable()[kTextLabel].arg(id(), 0, 10, QLatin1Char(' '));
    // A line running right to left: the characters go in reverse and are turned
    // upright below, so the label reads left to right.
    if (points.size() > 1 && points.first().x() > points.last().x())
        std::reverse(text.begin(), text.end());

    double c = mpReduceSpeedArea->location + mpReduceSpeedArea->areaLength / 2.0
               - metrics.horizontalAdvance(text) / 2.0;
    for (const QChar ch : qAsConst(text)) {
        const double w = metrics.horizontalAdvance(ch);
        QPointF q;
        int k = -1;
        // A centre before the first point lies on the backward extension of the first segment.
        if (gGeometryTools.getPointAndIndexByPointAndDist(points.first(), c + w / 2.0, points, q, k)
            && k >= 0 && k + 1 < points.size()) {
            double r = gGeometryTools.calcAnge(points.at(k), points.at(k + 1)) - 90.0;
            if (points.at(k).x() > points.at(k + 1).x())
                r -= 180.0;
            const QString glyph(ch);
            QPainterPath path;
            path.addText(-metrics.boundingRect(glyph).center(), font, glyph);
            painter->save();
            painter->translate(q);
            painter->rotate(r);
            painter->fillPath(path, QBrush(colour, Qt::SolidPattern));
            painter->restore();
        }
        c += w;
    }
}
