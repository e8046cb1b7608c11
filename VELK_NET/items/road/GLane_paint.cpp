// GLane: drawing of the lane area, bus lane, centre line, lane line, restriction
// lines, virtual-lane separators, stop line and labels. Pen widths are metres on
// the ground, divided by the scale.

#include "VELK_NET/items/road/GLane.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerNet.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>

namespace {
constexpr double kStylePen = 0.15;      // metres: lane line, restriction lines, styled centre line
constexpr double kCentrePen = 0.2;      // metres: default centre line
constexpr double kThinPen = 0.1;        // metres: virtual-lane separators, stop line
constexpr double kNumberOffset = 3.0;   // pixels from the lane end for the lane number
constexpr double kLabelFont = 2.5;      // metres
constexpr int kLabelWeight = 75;
constexpr int kRuleByType = 6;
constexpr int kRuleBySpeed = 7;
const QColor kRouteJoint(243, 152, 0);
const QColor kNavy(0, 0, 128);
const QColor kBusSelected(255, 235, 205);

QPen metresPen(QColor colour, double metres, Qt::PenStyle style, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    return QPen(QBrush(colour), metres / RoadItemTools::netScale(), style, cap, join);
}

// Line styles 0 to 3 of the display settings; other values keep the given pen.
QPen styledPen(int style, const QPen& fallback)
{
    if (style < 0 || style > 3)
        return fallback;
    const QColor colour = style < 2 ? QColor(Qt::white) : QColor(Qt::yellow);
    const Qt::PenStyle line = style == 1 || style == 3 ? Qt::DashLine : Qt::SolidLine;
    return metresPen(colour, kStylePen, line, Qt::SquareCap, Qt::MiterJoin);
}

void drawSegments(QPainter* painter, const QList<QPointF>& line)
{
    for (int i = 0; i + 1 < line.size(); ++i)
        painter->drawLine(line.at(i), line.at(i + 1));
}

} // namespace

void GLane::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbLink_HideOrNot || !mpGLink || !mpLane)
        return;
    QBrush brush(mpGLink->mColor, Qt::SolidPattern);
    QPen pen(Qt::NoPen);
    CustomerNet* hooks = RoadItemTools::drawingHooks(mpCustomerNet);
    if (hooks) {
        hooks->laneBrushAndPen(mpGLink->id(), brush, pen);
        if (hooks->paint(kType, id(), painter) || hooks->paintLaneObject(this, painter))
            return;
    }
    IModelNet* modelNet = gpPubModel ? gpPubModel->modelNet() : nullptr;
    if (modelNet && modelNet->paintLaneObject(this, painter))
        return;
    if (!parentItem())
        return;
    painter->setPen(pen);
    painter->setBrush(brush);
    bool highlight = false;
    const double s = RoadItemTools::netScale();

    if (mpGLink->mbOtherRoutingSelected || mpGLink->mbRoutingSelected) {
        painter->setBrush(mpGLink->mbRoutingJoint ? kRouteJoint : QColor(Qt::yellow));
    } else {
        const bool busTool = RoadItemTools::busLineToolActive();
        const bool busPressed = !busTool && gpView && gpView->currentItem()
                                && gpView->currentItem()->type() == NetItemType::GBusLineType;
        if (busTool || busPressed) {
            highlight = true;
            const bool none = busTool ? mpGLink->withGBusLines().isEmpty() : mpGLink->mlGBusLine.isEmpty();
            if (mpGLink->mbBusLineSelected) {
                painter->setPen(QPen(kNavy, 1, Qt::SolidLine));
                painter->setBrush(kBusSelected);
            } else if (none) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(Qt::black);
            } else {
                painter->setPen(QPen(kNavy, 1, Qt::SolidLine));
                painter->setBrush(Qt::gray);
            }
        }
    }

    if (config.mbLink_DiyWidth_DispOrNot) {
        double w = mpLane->width;
        const QString* texts = netTextTable();
        const QString type = mpGLink->linkType();
        if (config.mLink_DiyWidth_CurrRule == texts[kRuleByType]) {
            if (config.linkTypeWidthObj.contains(type))
                w = config.linkTypeWidthObj.value(type);
        } else if (config.mLink_DiyWidth_CurrRule == texts[kRuleBySpeed]) {
            w = NetDisplayConfig::interpNumber(config.linkLimitSpeedWidthObj, mpGLink->limitSpeed(),
                                               config.mbLink_DiyWidth_LimitSpeed_Interpolation_DispOrNot);
        }
        QList<QPointF> right;
        QList<QPointF> left;
        gGeometryTools.borderlineBreakPoints(mlCenterPoint, w / 2.0 / s, right);
        gGeometryTools.borderlineBreakPoints(mlCenterPoint, -w / 2.0 / s, left);
        paintRoadArea(painter, left, right, mpGLink->mColor, highlight);
    } else {
        paintRoadArea(painter, mlLeftBreakPoint, mlRightBreakPoint, mpGLink->mColor, highlight);
    }

    const QString busLane = gSpecialWords.getWord(QStringLiteral("公交专用道"));
    if (mpLane->actionType == busLane) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::darkGray);
        painter->drawPath(shape());
        drawLabel(painter, Qt::white, length() / 2.0, busLane);
    }

    if (!config.mbSimuRunning) {
        const bool centreAllowed = hooks ? hooks->isDrawLaneCenterLine(id()) : true;
        if (config.mbLane_MidLine_DispOrNot && centreAllowed) {
            const QPen fallback = metresPen(Qt::yellow, kCentrePen, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin);
            painter->setPen(styledPen(config.mLane_MidLine_Style, fallback));
            drawSegments(painter, mlCenterLinePoint);
        }
        const QString serial = QString::number(mpLane->serialNumber);
        if (mbShowStartLaneNumber)
            drawLabel(painter, Qt::yellow, kNumberOffset, serial);
        if (mbShowEndLaneNumber)
            drawLabel(painter, Qt::yellow, length() - kNumberOffset, serial);
    }

    if (!config.mbShowDetail)
        return;
    if (mpLane->serialNumber > 1 && (config.mbLane_LeftLine_DispOrNot || config.mbLane_RightLine_DispOrNot)) {
        QPen line = metresPen(Qt::white, kStylePen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        if (config.mbLane_LeftLine_DispOrNot)
            line = styledPen(config.mLane_LeftLine_Style, line);
        if (config.mbLane_RightLine_DispOrNot)
            line = styledPen(config.mLane_RightLine_Style, line);
        painter->setPen(line);
        for (const QList<QPointF>& dash : mlLaneLine)
            drawSegments(painter, dash);
    }
    painter->setPen(metresPen(Qt::white, kStylePen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    {
        QReadLocker locker(&mLimitChangeLock);
        for (const QList<QPointF>& line : mvLimitChangeBreakPoint)
            drawSegments(painter, line);
    }
    if (config.mbLane_Virtual_DispOrNot && !mlVirtualLane.isEmpty()) {
        painter->setPen(metresPen(Qt::white, kThinPen, Qt::DashLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setOpacity(0.5);
        for (const VirtualLane* virtualLane : mlVirtualLane) {
            if (virtualLane->mNumber == 0)
                continue;
            // Along the virtual lane's right edge.
            const double d = virtualLane->mRightHalfWidth / s;
            const QList<QPointF>& points = virtualLane->mlPoint;
            for (int i = 0; i + 1 < points.size(); ++i)
                painter->drawLine(gGeometryTools.originOffsetPoint(points.at(i), points.at(i + 1), d),
                                  gGeometryTools.destOffsetPoint(points.at(i), points.at(i + 1), d));
        }
    }
    if (config.mbLink_StopLine_DispOrNot && !mlLeftBreakPoint.isEmpty() && !mlRightBreakPoint.isEmpty()) {
        painter->setPen(metresPen(Qt::white, kThinPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->drawLine(mlLeftBreakPoint.last(), mlRightBreakPoint.last());
    }
}

void GLane::paintRoadArea(QPainter* painter, const QList<QPointF>& left, const QList<QPointF>& right,
                          QColor colour, bool highlight)
{
    QPolygonF outline;
    for (const QPointF& p : right)
        outline.append(p);
    for (int i = left.size() - 1; i >= 0; --i)
        outline.append(left.at(i));
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    area.addPolygon(outline);

    QColor fill = colour;
    if (CustomerNet* hooks = RoadItemTools::drawingHooks(mpCustomerNet)) {
        QColor hooked = colour;
        if (hooks->laneBrushColor(id(), hooked))
            fill = hooked;
        else if (hooked = colour, hooks->linkBrushColor(mpGLink->id(), hooked))
            fill = hooked;
    }
    if (gNetDisplayConfig.mbSimuRunning) {
        painter->setBrush(fill);
        painter->drawPath(area);
        return;
    }
    if (mpGLink->mbDeciPointSelected && !mpGLink->mbOtherRoutingSelected) {
        painter->setBrush(colour);
        painter->drawPath(area);
        // The part downstream of the decision point over the plain area.
        if (mpGLink->mbRoutingJoint) {
            painter->setPen(kNavy);
            painter->setBrush(kRouteJoint);
        } else {
            painter->setBrush(Qt::yellow);
        }
        const GLinkSeams& seams = linkSeams();
        GDecisionPoint* point = mpGLink->mpGDecisionPoint;
        GVertex* to = point && seams.decisionPointToVertex ? seams.decisionPointToVertex(point) : nullptr;
        const int i = to ? mpGLink->mlGVertex.indexOf(to) : -1;
        if (i >= 0 && seams.decisionPointDistance && !left.isEmpty() && !right.isEmpty()) {
            const double dist = seams.decisionPointDistance(point);
            QList<QPointF> leftLine = left;
            QList<QPointF> rightLine = right;
            QPolygonF downstream;
            downstream.append(gGeometryTools.pointOnLine(leftLine, dist));
            for (int k = i; k < left.size(); ++k)
                downstream.append(left.at(k));
            for (int k = right.size() - 1; k >= i; --k)
                downstream.append(right.at(k));
            downstream.append(gGeometryTools.pointOnLine(rightLine, dist));
            painter->drawPolygon(downstream, Qt::OddEvenFill);
        }
    } else if (mpGLink->mbOtherRoutingSelected) {
        if (mpGLink->mbRoutingJoint) {
            painter->setPen(kNavy);
            painter->setBrush(kRouteJoint);
        } else {
            painter->setBrush(Qt::yellow);
        }
        painter->drawPath(area);
    } else if (highlight) {
        painter->drawPath(area);
    } else {
        painter->setBrush(fill);
        painter->drawPath(area);
    }
}

void GLane::drawLabel(QPainter* painter, QColor colour, double dist, QString text)
{
    if (!gNetDisplayConfig.mbShowDetail || mlCenterPoint.size() < 2)
        return;
    QPointF p;
    int i = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(mlCenterPoint.first(), dist, mlCenterPoint, p, i)
        || i < 0 || i + 1 >= mlCenterPoint.size())
        return;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(kLabelFont / RoadItemTools::netScale());
    font.setWeight(kLabelWeight);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = QFontMetricsF(font).boundingRect(text);
    path.translate(-bounds.center());
    const QPointF a = mlCenterPoint.at(i);
    const QPointF b = mlCenterPoint.at(i + 1);
    double angle = gGeometryTools.calcAnge(a, b) - 90.0;
    if (a.x() > b.x())
        angle -= 180.0;   // never upside down
    painter->translate(p);
    painter->rotate(angle);
    painter->fillPath(path, QBrush(colour, Qt::SolidPattern));
    painter->rotate(-angle);
    painter->translate(-p);
}
