// GLaneConnector: drawing of the routing and bus-line fills, the two borders,
// the selection and the centre line with its arrowhead; shape and bounds.
// Pen widths are metres on the ground, divided by the scale.

#include "VELK_NET/items/connector/GLaneConnector.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/items/connector/GLaneConnectorSeams.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPathStroker>
#include <QtWidgets/QAction>

#include <cmath>

namespace {

constexpr double kLinePen = 0.2;          // metres: borders, centre line, selection
constexpr double kArrowStroke = 2.0;      // metres: each stroke of the arrowhead
constexpr double kArrowAngle = 30.0;      // degrees from the reversed last segment
constexpr double kMinSegment = 1e-6;      // pixels: the last segment's length is taken as at least this
const QColor kBusSelected(255, 235, 205, 255);

QPen metresPen(const QColor& colour, double metres)
{
    return QPen(QBrush(colour), metres / RoadItemTools::netScale(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A line style of the display settings: 0 white solid, 1 white dashed,
// 2 yellow solid, 3 yellow dashed. Dashed lines are drawn from the precomputed
// dashes with a solid pen. Other values keep the pen (and dashing) in use.
struct LineStyle {
    QPen pen;
    bool dashed = false;
};

LineStyle styled(int style, const LineStyle& current)
{
    if (style < 0 || style > 3)
        return current;
    return {metresPen(style < 2 ? QColor(Qt::white) : QColor(Qt::yellow), kLinePen), style == 1 || style == 3};
}

void drawPolyline(QPainter* painter, const QList<QPointF>& line)
{
    if (line.size() >= 2)
        painter->drawPolyline(QPolygonF(QVector<QPointF>(line.begin(), line.end())));
}

// Each dash as one straight piece from its first to its last point.
void drawDashes(QPainter* painter, const QList<QList<QPointF>>& dashes)
{
    for (const QList<QPointF>& dash : dashes) {
        if (dash.size() >= 2)
            painter->drawLine(dash.first(), dash.last());
    }
}

void drawLine(QPainter* painter, const LineStyle& style, const QList<QPointF>& line,
              const QList<QList<QPointF>>& dashes)
{
    painter->setPen(style.pen);
    if (style.dashed)
        drawDashes(painter, dashes);
    else
        drawPolyline(painter, line);
}

bool busLineToolActive()
{
    GuiInterface* app = gpView ? gpView->app() : nullptr;
    if (!app)
        return false;
    QAction* busLine = app->actionBusLine();
    QAction* triggered = app->actionTriggered();
    return (busLine && busLine->isChecked()) || (triggered && triggered == app->actionSelectAllGBusLine());
}

const Link* linkRecordOf(const GLane* lane)
{
    return lane && lane->mpGLink ? lane->mpGLink->mpLink : nullptr;
}

} // namespace

bool GLaneConnector::onSelectedRouting()
{
    bool (*selected)(GRouting*) = laneConnectorSeams().routingSelected;
    if (!gpScene || !selected)
        return false;
    const ListHash<GRouting*> routings = mlGRouting;
    for (GRouting* routing : routings) {
        // A routing the scene no longer holds may be gone: only a held one is asked.
        if (routing && gpScene->mlGRouting.value(listHashKeyOf(routing)) == routing && selected(routing))
            return true;
    }
    return false;
}

bool GLaneConnector::onShownBusLine() const
{
    if (busLineToolActive())
        return true;
    QGraphicsItem* pressed = gpView ? gpView->currentItem() : nullptr;
    if (!pressed || pressed->type() != NetItemType::GBusLineType)
        return false;
    bool (*holds)(QGraphicsItem*, const Link*, const Link*) = laneConnectorSeams().busLineHoldsLinks;
    return holds && holds(pressed, linkRecordOf(mpFromGLane), linkRecordOf(mpToGLane));
}

void GLaneConnector::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbConn_HideOrNot)
        return;
    // With the connector areas hidden the connector cannot be hit: its lane connectors take the selection.
    setFlag(QGraphicsItem::ItemIsSelectable, config.mbConn_Area_HideOrNot);

    if (CustomerNet* hooks = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr) {
        if (hooks->paint(kType, id(), painter) || hooks->paintLaneObject(this, painter))
            return;
    }
    IModelNet* modelNet = gpPubModel ? gpPubModel->modelNet() : nullptr;
    if (modelNet && modelNet->paintLaneObject(this, painter))
        return;

    if (!config.mbSimuRunning) {
        if (onSelectedRouting()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
            painter->drawPath(mShape);
        } else {
            if (onShownBusLine()) {
                painter->setPen(Qt::NoPen);
                if (mbBusLineSelected) {
                    painter->setBrush(QBrush(kBusSelected, Qt::SolidPattern));
                    painter->drawPath(mShape);
                } else if (mbIsBusLine) {
                    painter->setBrush(QBrush(Qt::gray, Qt::SolidPattern));
                    painter->drawPath(mShape);
                }
            }
            painter->setBrush(Qt::NoBrush);
            if (!isSelected() || config.mbConn_Area_HideOrNot) {
                LineStyle style{metresPen(Qt::red, kLinePen), false};
                if (config.mbConn_LeftLine_DispOrNot) {
                    style = styled(config.mConn_LeftLine_Style, style);
                    drawLine(painter, style, mlLeftBreakPoint, mlLeftLaneLine);
                }
                if (config.mbConn_RightLine_DispOrNot) {
                    style = styled(config.mConn_RightLine_Style, style);
                    drawLine(painter, style, mlRightBreakPoint, mlRightLaneLine);
                }
            } else {
                painter->setPen(metresPen(Qt::red, kLinePen));
                drawPolyline(painter, mlLeftBreakPoint);
                drawPolyline(painter, mlRightBreakPoint);
            }
        }
    }

    if (!config.mbShowDetail || !config.mbConn_MidLine_DispOrNot || mlCenterLinePoint.size() < 2)
        return;
    LineStyle style = styled(config.mConn_MidLine_Style, LineStyle{metresPen(Qt::white, kLinePen), false});
    if (isSelected() && config.mbConn_Area_HideOrNot)
        style.pen.setColor(Qt::red);
    drawLine(painter, style, mlCenterLinePoint, mlCenterLaneLine);

    // Arrowhead: two strokes back from the end, each 30° off the reversed last segment.
    const QPointF end = mlCenterLinePoint.last();
    const QPointF before = mlCenterLinePoint.at(mlCenterLinePoint.size() - 2);
    const QPointF back = before - end;
    const double length = std::max(std::hypot(back.x(), back.y()), kMinSegment);
    const QPointF unit = back / length;
    const double stroke = RoadItemTools::m2p(kArrowStroke);
    const double turn = kArrowAngle * M_PI / 180.0;
    const auto rotated = [&](double angle) {
        return QPointF(unit.x() * std::cos(angle) - unit.y() * std::sin(angle),
                       unit.x() * std::sin(angle) + unit.y() * std::cos(angle));
    };
    painter->setPen(style.pen);
    painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter->drawLine(end, end + rotated(turn) * stroke);
    painter->drawLine(end, end + rotated(-turn) * stroke);
}

QPainterPath GLaneConnector::shape() const
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbConn_HideOrNot)
        return QPainterPath();
    if (config.mbConn_Area_HideOrNot) {
        if (mlCenterLinePoint.isEmpty())
            return QPainterPath();
        QPainterPath centre;
        centre.addPolygon(QPolygonF(QVector<QPointF>(mlCenterLinePoint.begin(), mlCenterLinePoint.end())));
        QPainterPathStroker stroker;
        stroker.setWidth(RoadItemTools::m2p(kLinePen));
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        return stroker.createStroke(centre);
    }
    return mShape;
}

QRectF GLaneConnector::boundingRect() const
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbConn_HideOrNot)
        return QRectF();
    if (config.mbConn_Area_HideOrNot) {
        const double margin = RoadItemTools::m2p(kLinePen);
        return shape().boundingRect().adjusted(-margin, -margin, margin, margin);
    }
    return mRect;
}

void GLaneConnector::paintRoadArea(QPainter* painter, QList<QPointF>& left, QList<QPointF>& right, QColor color)
{
    Q_UNUSED(color);
    QPolygonF outline;
    for (const QPointF& p : right)
        outline.append(p);
    for (int i = left.size() - 1; i >= 0; --i)
        outline.append(left.at(i));
    if (gNetDisplayConfig.mbSimuRunning) {
        painter->drawPolygon(outline);
        return;
    }
    bool filled = false;
    if (onSelectedRouting()) {
        painter->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
        painter->drawPolygon(outline);
        painter->drawPolygon(outline);
        filled = true;
    } else if (onShownBusLine()) {
        if (mbBusLineSelected) {
            painter->setBrush(QBrush(kBusSelected, Qt::SolidPattern));
            painter->drawPolygon(outline);
            filled = true;
        } else if (mbIsBusLine) {
            painter->setBrush(QBrush(Qt::gray, Qt::SolidPattern));
            painter->drawPolygon(outline);
            filled = true;
        }
    }
    if (isSelected()) {
        painter->setPen(metresPen(Qt::red, kLinePen));
        drawPolyline(painter, left);
        drawPolyline(painter, right);
    }
    if (!filled)
        painter->drawPolygon(outline);
}
