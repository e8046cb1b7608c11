// GBusStation: outline (lane strip or bay) and drawing.

#include "VELK_NET/items/bus/GBusStation.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/bus/BusGeometry.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

// Bay depth, and the taper before and after the stop (metres).
constexpr double kBayDepthM = 4.0;
constexpr double kBayTaperM = 10.0;
constexpr double kPenM = 0.2;
constexpr double kSimuPenM = 0.15;
constexpr double kLabelPointSizeM = 3.0;
constexpr int kLabelWeight = 75;

// The point at distance d along the line, held inside the line.
QPointF clampedPointAt(const QList<QPointF>& line, double d)
{
    QList<QPointF> copy = line;
    const double total = gGeometryTools.lengthOfLine(copy);
    const double along = std::min(std::max(d, 0.0), total);
    QPointF point = along >= total ? line.last() : line.first();
    BusGeometry::pointAt(line, along, point);
    return point;
}

} // namespace

QPainterPath GBusStation::shape() const
{
    QPainterPath path;
    if (!mpBusStation || !mpGLane || !mpStartVertex || !mpEndVertex)
        return path;
    const QList<QPointF>& left = mpGLane->mlLeftBreakPoint;
    const QList<QPointF>& right = mpGLane->mlRightBreakPoint;
    if (left.size() < 2 || right.size() < 2)
        return path;
    const QPointF start = mpStartVertex->pos();
    const QPointF end = mpEndVertex->pos();

    QPointF startRight;
    QPointF endRight;
    int i = -1;
    int j = -1;
    if (BusGeometry::footDistance(right, start, startRight, i) < 0.0
        || BusGeometry::footDistance(right, end, endRight, j) < 0.0)
        return path;

    QPolygonF polygon;
    const QString& type = mpBusStation->type;
    if (type == gSpecialWords.getWord(QStringLiteral("路侧式"))) {
        QPointF startLeft;
        QPointF endLeft;
        int unused = -1;
        if (BusGeometry::footDistance(left, start, startLeft, unused) < 0.0
            || BusGeometry::footDistance(left, end, endLeft, unused) < 0.0)
            return path;
        polygon << startLeft;
        for (int k = i + 1; k <= j && k < left.size(); ++k)
            polygon << left.at(k);
        polygon << endLeft << endRight;
        for (int k = std::min(j, int(right.size()) - 1); k >= i + 1; --k)
            polygon << right.at(k);
        polygon << startRight;
    } else if (type == gSpecialWords.getWord(QStringLiteral("港湾式"))) {
        const QList<QPointF> P = BusGeometry::borderStretch(right, start, end);
        if (P.size() < 2)
            return path;
        QList<QPointF> Q;
        gGeometryTools.borderlineBreakPoints(P, RoadItemTools::m2p(kBayDepthM), Q);
        const double taper = RoadItemTools::m2p(kBayTaperM);
        // A taper that would reach past the border ends at the border's end.
        polygon << clampedPointAt(right, mdDistance - taper);
        for (const QPointF& p : P)
            polygon << p;
        polygon << clampedPointAt(right, mdDistance + mpBusStation->length + taper);
        for (int k = Q.size() - 1; k >= 0; --k)
            polygon << Q.at(k);
    } else {
        return path;
    }
    polygon << polygon.first();
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QRectF GBusStation::boundingRect() const
{
    const double m = RoadItemTools::m2p(1.0);
    return shape().boundingRect().adjusted(-m, -m, m, m);
}

void GBusStation::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (!config.mbShowDetail || !mpBusStation)
        return;
    if (CustomerNet* hooks = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr) {
        if (hooks->paint(kType, id(), painter))
            return;
    }

    QPen pen;
    QBrush brush;
    QColor labelColour;
    if (!config.mbSimuRunning) {
        const bool selected = isSelected();
        pen = QPen(selected ? QColor(Qt::yellow) : QColor(Qt::darkGray), RoadItemTools::m2p(kPenM), Qt::SolidLine,
                   Qt::RoundCap, Qt::RoundJoin);
        brush = QBrush(selected ? QColor(Qt::yellow) : QColor(Qt::gray));
        labelColour = selected ? QColor(Qt::red) : QColor(Qt::white);
    } else {
        if (!config.mbBusS_Simu_DispOrNot)
            return;
        pen = QPen(QColor(QStringLiteral("#E0FFFF")), RoadItemTools::m2p(kSimuPenM), Qt::SolidLine, Qt::RoundCap,
                   Qt::RoundJoin);
        brush = QBrush(QColor(QStringLiteral("#EBEBEB")));
        labelColour = QColor(Qt::darkGray);
    }
    painter->save();
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawPath(shape());
    painter->restore();
    drawLabel(painter, labelColour, mdDistance + mpBusStation->length / 2.0, mpBusStation->name);
}

void GBusStation::drawLabel(QPainter* painter, QColor color, double dist, QString text)
{
    if (!mpGLane || text.isEmpty())
        return;
    const QList<QPointF>& line = mpGLane->mlCenterPoint;
    QPointF p;
    int k = -1;
    if (line.size() < 2 || dist < 0.0
        || !gGeometryTools.getPointAndIndexByPointAndDist(line.first(), dist, line, p, k) || k < 0
        || k + 1 >= line.size())
        return;

    const double size = RoadItemTools::m2p(kLabelPointSizeM);
    if (!(size > 0.0))
        return;
    QFont font(QStringLiteral("宋体"), std::max(1, int(size)));
    font.setPointSizeF(size);
    font.setWeight(kLabelWeight);
    QPainterPath textPath;
    textPath.addText(0.0, 0.0, font, text);
    textPath.translate(-textPath.boundingRect().center());

    double r = gGeometryTools.calcAnge(line.at(k), line.at(k + 1)) - 90.0;
    // Never upside down.
    if (line.at(k).x() > line.at(k + 1).x())
        r -= 180.0;
    painter->translate(p);
    painter->rotate(r);
    painter->fillPath(textPath, color);
    painter->rotate(-r);
    painter->translate(-p);
}
