// GLink: the link's text labels (id, name, routing id, bus-line label) and the
// bus-line highlight upkeep that goes with them. The centre-line item calls
// paintLinkLabel at the end of its paint. Font sizes are metres on the ground.

#include "VELK_NET/items/road/GLink.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLinkCenterLine.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace {
constexpr int kLineNameText = 14;    // "线路 名称:%1"
constexpr int kLineCountText = 15;   // "线路 条数:%1"
constexpr int kLabelWeight = 75;
} // namespace

void GLink::paintLinkLabel(QPainter* painter)
{
    QList<GBusLine*> lines;
    bool first = false;
    if (!mbOtherRoutingSelected && !mbRoutingSelected)
        updateBusLineHighlight(lines, first);

    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbSimuRunning || !config.mbShowDetail || !mpLink)
        return;
    if (first) {
        const GLinkSeams& seams = linkSeams();
        QGraphicsItem* copied = gpView ? gpView->copiedItem() : nullptr;
        GBusLine* picked = nullptr;
        int counted = 0;
        for (GBusLine* line : lines) {
            QGraphicsItem* item = seams.busLineItem ? seams.busLineItem(line) : nullptr;
            if (item && (item->isSelected() || item == copied)) {
                picked = line;
                ++counted;
            }
        }
        const QString* texts = netTextTable();
        const QString text = counted == 1
                                 ? texts[kLineNameText].arg(seams.busLineName ? seams.busLineName(picked) : QString())
                                 : texts[kLineCountText].arg(lines.size());
        drawLabel(painter, Qt::black, mpLink->length * 0.5, text);
    } else if (mbRoutingShowLabel) {
        drawLabel(painter, Qt::red);
    } else if (config.mbLink_Id_DispOrNot || config.mbLink_Name_DispOrNot) {
        drawLabel(painter, Qt::black);
    }
}

void GLink::drawLabel(QPainter* painter, QColor color)
{
    if (gNetDisplayConfig.mbShowDetail && mpLink)
        drawLabel(painter, color, mpLink->length * 0.5);
}

void GLink::drawLabel(QPainter* painter, QColor color, double dist)
{
    if (CustomerNet* hooks = RoadItemTools::drawingHooks(mpCustomerNet)) {
        int kind = 1;
        double size = mLabelFontSize;
        hooks->labelNameAndFont(kType, id(), kind, size);
        // Kind 0: the plug-in hides this link's labels.
        if (kind == 0)
            return;
        mLabelKind = kind;
        mLabelFontSize = size;
    }
    if (mbRoutingShowLabel) {
        drawLabel(painter, color, dist, QString::number(id()));
        return;
    }
    const NetDisplayConfig& config = gNetDisplayConfig;
    // With both switches on the name is drawn over the id, each in its own colour and size.
    if (config.mbLink_Id_DispOrNot) {
        mLabelFontSize = config.mLink_Id_FontSize;
        drawLabel(painter, QColor(config.mLink_Id_Color), dist, QString::number(id()));
    }
    if (config.mbLink_Name_DispOrNot) {
        mLabelFontSize = config.mLink_Name_FontSize;
        drawLabel(painter, QColor(config.mLink_Name_Color), dist, name());
    }
}

void GLink::drawLabel(QPainter* painter, QColor color, double dist, QString text)
{
    QPointF A;
    QPointF B;
    int i = -1;
    int j = -1;
    if (mlLeftBreakPoint.size() < 2 || mlRightBreakPoint.size() < 2
        || !gGeometryTools.getPointAndIndexByPointAndDist(mlLeftBreakPoint.first(), dist, mlLeftBreakPoint, A, i)
        || !gGeometryTools.getPointAndIndexByPointAndDist(mlRightBreakPoint.first(), dist, mlRightBreakPoint, B, j))
        return;
    const QPointF M = (A + B) / 2.0;
    // A size that is not positive (an unset display setting) draws nothing.
    if (!(mLabelFontSize > 0.0))
        return;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(mLabelFontSize / RoadItemTools::netScale());
    font.setWeight(kLabelWeight);
    // The text follows the centre line and stays upright.
    double angle = 0.0;
    const QList<QPointF> line = mpCenterLine ? mpCenterLine->mlLinePoint : mlCenterPoint;
    if (i >= 0 && i + 1 < line.size()) {
        const QPointF a = line.at(i);
        const QPointF b = line.at(i + 1);
        angle = gGeometryTools.calcAnge(a, b) - 90.0;
        if (a.x() > b.x())
            angle -= 180.0;
    }
    const QRectF bounds = QFontMetricsF(font).boundingRect(text);
    painter->save();
    painter->translate(M);
    painter->rotate(angle);
    painter->setPen(color);
    painter->setFont(font);
    painter->drawText(-bounds.center(), text);
    painter->restore();
}
