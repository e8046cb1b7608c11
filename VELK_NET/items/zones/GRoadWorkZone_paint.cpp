// GRoadWorkZone: painting, labels and the area the item may paint.

#include "VELK_NET/items/zones/GRoadWorkZone.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtGui/QPainter>

#include <algorithm>

using ZoneFootprint::LaneEntry;

namespace {

constexpr int kTextWorksId = 80;         // "施:%1"
constexpr int kTextBorrowed = 81;        // "借:%1"
constexpr int kTextWorkArea = 85;        // "施工:作业区"
constexpr int kTextBufferArea = 86;      // "施工:缓冲区"
constexpr int kTextTransitionArea = 87;  // "施工:过渡区"

} // namespace

void GRoadWorkZone::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Zones are detail: drawn only while the view shows at most 2000 m across.
    if (!gNetDisplayConfig.mbShowDetail || !mpRoadWorkZone)
        return;
    // A borrowed zone's closure is drawn by its reconstruction.
    if (!mbBorrowed) {
        const RoadWorkZone& zone = *mpRoadWorkZone;
        const double m = ZoneFootprint::metre();
        if (isSelected()) {
            ZoneFootprint::setOutlinePen(painter, Qt::yellow);
            painter->setBrush(QBrush(Qt::yellow));
            painter->drawPath(mWorkAreaPath);
        } else {
            ZoneFootprint::setOutlinePen(painter, QColor(QStringLiteral("#cdcd00")));
            painter->setBrush(QBrush(Qt::darkGray));
            painter->drawPath(mWorkAreaPath);
            painter->setBrush(QBrush(QColor(QStringLiteral("#A6A6A6"))));
            painter->drawPath(mBufferPath);
        }
        if (!ZoneFootprint::simulationRunning()) {
            const double L = zone.location;
            const double Z = zone.zoneLength;
            const double B = zone.upBufferLength;
            const double T = zone.upTransitionLength;
            const QString* texts = netTextTable();
            if (Z >= 7.0 * m)
                drawLabel(painter, Qt::white, texts[kTextWorkArea], L + Z / 2.0, true);
            if (B >= 7.0 * m)
                drawLabel(painter, Qt::white, texts[kTextBufferArea], L - B / 2.0, zone.dispBufferLogo);
            if (T >= 50.0 * m)
                drawLabel(painter, Qt::white, texts[kTextTransitionArea], L - B - 9.0 * m, zone.dispUpTransitionLogo);
        }
    }
    emit sigShowLogo(gNetDisplayConfig.mbRoadWorkZoneLogo_DispOrNot);
}

double GRoadWorkZone::calcFontSize(QString text) const
{
    const double m = ZoneFootprint::metre();
    const double base = std::max(1.0, 2.0 * m);
    if (!mpRoadWorkZone)
        return base;
    const QString* texts = netTextTable();
    double d = -1.0;
    if (text == texts[kTextWorkArea])
        d = mpRoadWorkZone->zoneLength;
    else if (text == texts[kTextBufferArea])
        d = mpRoadWorkZone->upBufferLength;
    if (d < 0.0)
        return base;
    // Short areas get smaller letters; kept as designed: plain scene units.
    if (d < 13.0)
        return 1.0 * m;
    if (d > 13.0 && d < 20.0)
        return 1.5 * m;
    return base;
}

void GRoadWorkZone::drawLabel(QPainter* painter, QColor colour, QString text, double distance, bool show)
{
    if (!show || !mpRoad || !mpRoadWorkZone)
        return;
    const double size = calcFontSize(text);
    const RoadWorkZone& zone = *mpRoadWorkZone;
    const QString borrowed = netTextTable()[kTextBorrowed];
    if (mbBorrowed)
        text = borrowed.arg(zone.name);
    switch (ZoneFootprint::pluginLabelMode(NetItemType::GRoadWorkZoneType, zone.roadWorkZoneId, size)) {
    case 0:
        text.clear();
        break;
    case 1:
        if (mbBorrowed)
            text = borrowed.arg(zone.roadWorkZoneId);
        break;
    case 2:
        if (mbBorrowed)
            text = borrowed.arg(zone.name);
        break;
    default:
        break;
    }
    // The accident zone's label line: the middle lane's centre (odd count)
    // or right border (even count); on a connector the first lane connector.
    QList<QPointF> line;
    const QList<LaneEntry> entries = ZoneFootprint::entriesOf(zone.lanes);
    if (GLink* link = ZoneFootprint::linkOf(mpRoad)) {
        line = ZoneFootprint::linkReferenceLine(link, entries);
    } else if (!entries.isEmpty()) {
        QList<QPointF> left;
        QList<QPointF> right;
        ZoneFootprint::lines2D(mpRoad, entries, line, left, right);
    }
    if (line.isEmpty())
        return;
    ZoneFootprint::drawLetters(painter, line, text, ZoneFootprint::labelFont(size), colour, distance);
}

QRectF GRoadWorkZone::boundingRect() const
{
    const long zoneId = mpRoadWorkZone ? mpRoadWorkZone->roadWorkZoneId : 0;
    return ZoneFootprint::labelledBounds(shapeContorl().boundingRect(), netTextTable()[kTextWorksId].arg(zoneId),
                                         2.0 * ZoneFootprint::metre());
}

QPainterPath GRoadWorkZone::shape() const
{
    return mWorkAreaPath;
}
