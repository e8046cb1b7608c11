// GLink: drawing of the link area, its border lines and corner marks, and mouse handling.
// Pen widths and mark sizes are metres on the ground, divided by the scale.

#include "VELK_NET/items/road/GLink.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>

namespace {
constexpr double kSelectedPen = 0.8;    // metres
constexpr double kSidePen = 0.2;        // metres
constexpr double kCornerPen = 0.01;     // metres
constexpr double kCornerSquare = 1.5;   // metres
constexpr double kCornerRadius = 0.75;  // metres
// Rows of the text table naming the colour rules.
constexpr int kRuleByType = 6;
constexpr int kRuleBySpeed = 7;
constexpr int kRuleByAvgSpeed = 8;
constexpr int kRuleByQueue = 9;

void drawSegments(QPainter* painter, const QList<QPointF>& line)
{
    for (int i = 0; i + 1 < line.size(); ++i)
        painter->drawLine(line.at(i), line.at(i + 1));
}

} // namespace

QRectF GLink::boundingRect() const
{
    return gNetDisplayConfig.mbLink_HideOrNot ? QRectF() : mRect;
}

QPainterPath GLink::shape() const
{
    return gNetDisplayConfig.mbLink_HideOrNot ? QPainterPath() : mShape;
}

void GLink::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbLink_HideOrNot)
        return;
    CustomerNet* hooks = RoadItemTools::drawingHooks(mpCustomerNet);
    if (hooks && hooks->paint(kType, id(), painter))
        return;

    mColor = Qt::black;
    if (mMeanSpeed > 0.0 && mpLink && mpLink->limitSpeed > 0.0) {
        const double r = mMeanSpeed / mpLink->limitSpeed;
        mColor = QColor(r < 0.25 ? "#8B0000" : r < 0.5 ? "#FFA500" : "#006400");
    }
    if (mbSelectionListMark && isSelected())
        mColor = Qt::yellow;
    if (config.mbLink_DiyColor_DispOrNot && mpLink) {
        const QString& rule = config.mLink_DiyColor_CurrRule;
        const QString* texts = netTextTable();
        if (rule == texts[kRuleByType]) {
            if (config.linkTypeColorObj.contains(mpLink->linkType))
                mColor = QColor(config.linkTypeColorObj.value(mpLink->linkType));
        } else if (rule == texts[kRuleBySpeed]) {
            mColor = QColor(NetDisplayConfig::interpHtmlColor(
                config.linkLimitSpeedColorObj, mpLink->limitSpeed,
                config.mbLink_DiyColor_LimitSpeed_Interpolation_DispOrNot));
        } else if (config.mbSimuRunning && rule == texts[kRuleByAvgSpeed]) {
            mColor = QColor(gNetDisplayConfig.getLinkDiyColorByAvgSpeed(id()));
        } else if (config.mbSimuRunning && rule == texts[kRuleByQueue]) {
            mColor = QColor(gNetDisplayConfig.getLinkDiyColorByQueueLength(id()));
        }
    }

    QColor fill = mColor;
    if (hooks) {
        QColor hooked = mColor;
        if (hooks->linkBrushColor(id(), hooked))
            fill = hooked;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    painter->drawPolygon(polygon());

    judgeWithGRoutingsIsSelected();

    if (!mbSelectionListMark && (isSelected() || (config.mbShowDetail && config.mbLink_SideLine_DispOrNot)))
        paintBorders(painter, hooks);
    if (!mbOtherRoutingSelected && !mbRoutingSelected) {
        QList<GBusLine*> lines;
        bool first = false;
        updateBusLineHighlight(lines, first);
    }
}

void GLink::paintBorders(QPainter* painter, CustomerNet* hooks)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    const double s = RoadItemTools::netScale();
    QPen pen(Qt::NoPen);
    if (isSelected()) {
        if (mbEditable) {
            pen = QPen(QBrush(Qt::red), kSelectedPen / s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        } else {
            // A link under reconstruction cannot stay selected.
            setSelected(false);
            setFlag(ItemIsSelectable, false);
        }
    } else {
        const int style = config.mLink_SideLine_Style;
        const QColor colour = style == 0 || style == 1 ? Qt::white : Qt::yellow;
        const Qt::PenStyle line = style == 1 || style == 3 ? Qt::DashLine : Qt::SolidLine;
        pen = QPen(QBrush(colour), kSidePen / s, line, Qt::RoundCap, Qt::RoundJoin);
    }
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    drawSegments(painter, mlLeftBreakPoint);
    drawSegments(painter, mlRightBreakPoint);

    const bool corners = hooks ? hooks->isDrawLinkCorner(id()) : true;
    if (config.mbSimuRunning || !corners || mlLeftBreakPoint.size() < 2 || mlRightBreakPoint.isEmpty()
        || mlGVertex.size() < 2)
        return;
    painter->setPen(QPen(QBrush(Qt::yellow), kCornerPen / s, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    const int k = int(mlLeftBreakPoint.last().x() - mlLeftBreakPoint.first().x());
    auto square = [&](QPointF centre, GVertex* from, GVertex* to) {
        QPointF a, b, c, d;
        const double slope = gGeometryTools.GetSlopeByTwoPoint(from->pos(), to->pos());
        gGeometryTools.SquareVertexByCenterAndK(centre, kCornerSquare / s, slope, a, b, c, d, k);
        painter->drawPolygon(QPolygonF({a, b, d, c}));
    };
    square(mlLeftBreakPoint.first(), mlGVertex.at(0), mlGVertex.at(1));
    square(mlLeftBreakPoint.last(), mlGVertex.at(mlGVertex.size() - 2), mlGVertex.last());
    const double radius = kCornerRadius / s;
    painter->drawEllipse(mlRightBreakPoint.first(), radius, radius);
    painter->drawEllipse(mlRightBreakPoint.last(), radius, radius);
}

bool GLink::updateBusLineHighlight(QList<GBusLine*>& lines, bool& first)
{
    const GLinkSeams& seams = linkSeams();
    auto selectedOrCurrent = [&seams](GBusLine* line) {
        QGraphicsItem* item = seams.busLineItem ? seams.busLineItem(line) : nullptr;
        return item && (item->isSelected() || (gpView && gpView->currentItem() == item));
    };
    bool anySelected = false;
    if (RoadItemTools::busLineToolActive()) {
        lines = withGBusLines(first, anySelected);
        if (!lines.isEmpty())
            mlGBusLine = lines;
        mbBusLineSelected = std::any_of(lines.cbegin(), lines.cend(), selectedOrCurrent);
        return true;
    }
    QGraphicsItem* current = gpView ? gpView->currentItem() : nullptr;
    if (!current || current->type() != NetItemType::GBusLineType)
        return false;
    mbBusLineSelected = false;
    lines = withGBusLines(first, anySelected);
    mlGBusLine.clear();
    // The pressed line's record id, found through the scene's bus-line list.
    long pressedId = -1;
    if (gpScene && seams.busLineItem && seams.busLineId) {
        for (GBusLine* line : gpScene->mlGBusLine) {
            if (seams.busLineItem(line) == current) {
                pressedId = seams.busLineId(line);
                break;
            }
        }
    }
    for (GBusLine* line : lines) {
        if (pressedId < 0 || !seams.busLineId || seams.busLineId(line) != pressedId)
            continue;
        QGraphicsItem* item = seams.busLineItem ? seams.busLineItem(line) : nullptr;
        if (item && item->isSelected()) {
            mbBusLineSelected = true;
            mlGBusLine.append(line);
        }
        break;
    }
    return true;
}

void GLink::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    update();
    QGraphicsObject::mousePressEvent(event);
}

void GLink::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}

QVariant GLink::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemZValueHasChanged) {
        adjustForZValueHasChanged();
    } else if (change == ItemSelectedHasChanged) {
        for (GVertex* handle : mlGVertex)
            handle->update();
    }
    return QGraphicsObject::itemChange(change, value);
}
