#include "VELK_NET/items/road/GLinkCenterLine.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/area/GEdge.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>

namespace {
constexpr double kLinePen = 0.2;      // metres
constexpr double kWideLinePen = 0.3;  // metres, also the arrow outline
constexpr int kTextBusLineName = 14;  // "线路 名称:%1"
constexpr int kTextBusLineCount = 15; // "线路 条数:%1"
constexpr int kLabelWeight = 75;      // bold

// Bus lines are known through the link seams; unset entries: nothing is
// selected, named or identified.
QGraphicsItem* busLineItem(GBusLine* line)
{
    QGraphicsItem* (*item)(GBusLine*) = linkSeams().busLineItem;
    return item ? item(line) : nullptr;
}

bool busLineSelected(GBusLine* line)
{
    QGraphicsItem* lineItem = busLineItem(line);
    return lineItem && lineItem->isSelected();
}

bool isViewItem(GBusLine* line, QGraphicsItem* viewItem)
{
    return viewItem && busLineItem(line) == viewItem;
}

long busLineId(GBusLine* line)
{
    long (*id)(GBusLine*) = linkSeams().busLineId;
    return id ? id(line) : -1;
}

// Record id of the bus line whose item is `item`, -1 when none is.
long busLineIdOfItem(QGraphicsItem* item)
{
    if (!gpScene)
        return -1;
    for (GBusLine* line : qAsConst(gpScene->mlGBusLine)) {
        if (busLineItem(line) == item)
            return busLineId(line);
    }
    return -1;
}

} // namespace

GLinkCenterLine::GLinkCenterLine(GLink* link)
    : QGraphicsObject(link)
    , mpGLink(link)
{
    setFlag(ItemSendsGeometryChanges);
    setCacheMode(DeviceCoordinateCache);
}

GLinkCenterLine::~GLinkCenterLine()
{
    setCacheMode(NoCache);
    mpGLink = nullptr;
}

void GLinkCenterLine::adjust()
{
    if (!mpGLink || mpGLink->mlGVertex.size() < 2)
        return;
    setZValue(mpGLink->zValue());
    mlLinePoint.clear();
    mpGLink->getPointList(mlLinePoint);
    prepareGeometryChange();
    update();
}

void GLinkCenterLine::cusSetCacheMode()
{
    const bool running = gNetDisplayConfig.mbSimuRunning;
    setFlag(ItemSendsGeometryChanges, !running);
    setCacheMode(running ? NoCache : DeviceCoordinateCache);
    mbCacheOn = !running;
}

QRectF GLinkCenterLine::boundingRect() const
{
    if (gNetDisplayConfig.mbLink_HideOrNot || !mpGLink || mpGLink->mlGVertex.size() < 2)
        return QRectF();
    return mpGLink->boundingRect();
}

QPainterPath GLinkCenterLine::shape() const
{
    QPainterPath path;
    if (gNetDisplayConfig.mbLink_HideOrNot || !mpGLink || mpGLink->mlGVertex.isEmpty())
        return path;
    const QList<GVertex*>& handles = mpGLink->mlGVertex;
    path.moveTo(handles.first()->pos());
    for (int i = 1; i < handles.size(); ++i)
        path.lineTo(handles.at(i)->pos());
    for (int i = handles.size() - 2; i >= 0; --i)
        path.lineTo(handles.at(i)->pos());
    path.closeSubpath();
    return path;
}

void GLinkCenterLine::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbLink_HideOrNot || !config.mbShowDetail || !mpGLink)
        return;
    if (config.mbLink_MidLine_DispOrNot) {
        CustomerNet* hooks = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
        bool suppressed = false;
        if (hooks) {
            suppressed = hooks->paint(kType, -1, painter);
            suppressed = !hooks->isDrawLinkCenterLine(mpGLink->id()) || suppressed;
        }
        const QList<GVertex*>& handles = mpGLink->mlGVertex;
        if (!suppressed && handles.size() >= 2 && !config.mbSimuRunning) {
            const double s = RoadItemTools::netScale();
            const int style = config.mLink_MidLine_Style;
            const bool known = style >= 0 && style <= 3;
            const QColor colour = style == 2 || style == 3 ? Qt::yellow : Qt::white;
            const Qt::PenStyle line = style == 1 || style == 3 ? Qt::DashLine : Qt::SolidLine;
            painter->save();
            painter->setPen(QPen(QBrush(colour), (known ? kLinePen : kWideLinePen) / s, line, Qt::RoundCap,
                                 Qt::RoundJoin));
            for (int i = 0; i + 1 < handles.size(); ++i)
                painter->drawLine(handles.at(i)->pos(), handles.at(i + 1)->pos());

            // Two handles on one spot give no direction to point in: no arrow.
            const QPolygonF head = GEdge::arrowHead(handles.at(handles.size() - 2)->pos(), handles.last()->pos(),
                                                    mArrowSize / s);
            if (!head.isEmpty()) {
                painter->setPen(QPen(QBrush(Qt::white), kWideLinePen / s, Qt::SolidLine, Qt::RoundCap,
                                     Qt::RoundJoin));
                painter->setBrush(QBrush(colour, Qt::SolidPattern));
                painter->drawPolygon(head, Qt::OddEvenFill);
            }
            painter->restore();
        }
    }
    paintLinkLabel(painter);
}

void GLinkCenterLine::paintLinkLabel(QPainter* painter)
{
    GLink* link = mpGLink;
    QList<GBusLine*> lines;
    bool first = false;
    if (!link->mbOtherRoutingSelected && !link->mbRoutingSelected) {
        QGraphicsItem* current = gpView ? gpView->currentItem() : nullptr;
        bool anySelected = false;
        if (RoadItemTools::busLineToolActive()) {
            lines = link->withGBusLines(first, anySelected);
            if (!lines.isEmpty())
                link->mlGBusLine = lines;
            bool selected = false;
            for (GBusLine* line : qAsConst(lines))
                selected = selected || busLineSelected(line) || isViewItem(line, current);
            link->mbBusLineSelected = selected;
        } else if (current && current->type() == NetItemType::GBusLineType) {
            link->mbBusLineSelected = false;
            lines = link->withGBusLines(first, anySelected);
            link->mlGBusLine.clear();
            const long currentId = busLineIdOfItem(current);
            for (GBusLine* line : qAsConst(lines)) {
                if (currentId == -1 || busLineId(line) != currentId)
                    continue;
                if (busLineSelected(line)) {
                    link->mbBusLineSelected = true;
                    link->mlGBusLine.append(line);
                }
                break;
            }
        }
    }

    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbSimuRunning || !config.mbShowDetail)
        return;
    const double half = link->mpLink ? link->mpLink->length * 0.5 : 0.0;
    if (first) {
        QGraphicsItem* copied = gpView ? gpView->copiedItem() : nullptr;
        GBusLine* counted = nullptr;
        int count = 0;
        for (GBusLine* line : qAsConst(lines)) {
            if (busLineSelected(line) || isViewItem(line, copied)) {
                counted = line;
                ++count;
            }
        }
        const QString* texts = netTextTable();
        QString text;
        if (count == 1) {
            QString (*name)(GBusLine*) = linkSeams().busLineName;
            text = texts[kTextBusLineName].arg(name ? name(counted) : QString());
        } else {
            text = texts[kTextBusLineCount].arg(lines.size());
        }
        drawLabel(painter, Qt::black, half, text);
    } else if (link->mbRoutingShowLabel) {
        drawLabel(painter, Qt::red);
    } else if (config.mbLink_Id_DispOrNot || config.mbLink_Name_DispOrNot) {
        drawLabel(painter, QColor());
    }
}

void GLinkCenterLine::drawLabel(QPainter* painter, QColor color)
{
    if (gNetDisplayConfig.mbShowDetail && mpGLink && mpGLink->mpLink)
        drawLabel(painter, color, mpGLink->mpLink->length * 0.5);
}

void GLinkCenterLine::drawLabel(QPainter* painter, QColor color, double dist)
{
    GLink* link = mpGLink;
    if (CustomerNet* hooks = RoadItemTools::drawingHooks(link->mpCustomerNet)) {
        int kind = 1;
        double size = link->mLabelFontSize;
        hooks->labelNameAndFont(GLink::kType, link->id(), kind, size);
        if (kind == 0)
            return;   // the plug-in hides this link's labels
        link->mLabelKind = kind;
        link->mLabelFontSize = size;
    }
    if (link->mbRoutingShowLabel) {
        drawLabel(painter, color, dist, QString::number(link->id()));
        return;
    }
    const NetDisplayConfig& config = gNetDisplayConfig;
    // Both labels share point and angle: with both on, the name covers the id.
    if (config.mbLink_Id_DispOrNot) {
        link->mLabelFontSize = config.mLink_Id_FontSize;
        drawLabel(painter, QColor(config.mLink_Id_Color), dist, QString::number(link->id()));
    }
    if (config.mbLink_Name_DispOrNot) {
        link->mLabelFontSize = config.mLink_Name_FontSize;
        drawLabel(painter, QColor(config.mLink_Name_Color), dist, link->name());
    }
}

void GLinkCenterLine::drawLabel(QPainter* painter, QColor color, double dist, QString text)
{
    GLink* link = mpGLink;
    const QList<QPointF>& left = link->mlLeftBreakPoint;
    const QList<QPointF>& right = link->mlRightBreakPoint;
    if (left.isEmpty() || right.isEmpty())
        return;
    QPointF A;
    QPointF B;
    int i = -1;
    int j = -1;
    // A label beyond the end of either border is not drawn.
    if (!gGeometryTools.getPointAndIndexByPointAndDist(left.first(), dist, left, A, i)
        || !gGeometryTools.getPointAndIndexByPointAndDist(right.first(), dist, right, B, j))
        return;
    const QPointF M = (A + B) / 2.0;
    const double s = RoadItemTools::netScale();
    QFont font(QString::fromUtf8("宋体"));
    font.setPointSizeF(std::max(link->mLabelFontSize / s, 0.01));   // QFont rejects sizes <= 0
    font.setWeight(kLabelWeight);

    double w = 0.0;
    if (i >= 0 && i + 1 < mlLinePoint.size()) {
        const QPointF& p = mlLinePoint.at(i);
        const QPointF& q = mlLinePoint.at(i + 1);
        w = gGeometryTools.calcAnge(p, q) - 90.0;
        if (p.x() > q.x())
            w -= 180.0;
    }
    painter->save();
    painter->translate(M);
    painter->rotate(w);
    painter->setPen(color);
    painter->setFont(font);
    const QRectF box = QFontMetricsF(font).boundingRect(text);
    painter->drawText(-box.center(), text);
    painter->restore();
}
