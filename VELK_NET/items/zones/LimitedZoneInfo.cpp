#include "VELK_NET/items/zones/LimitedZoneInfo.h"

#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/ZoneExportTools.h"

QList<QPointF> LimitedZoneInfo::baseGeometry(GLimitedZone* zone)
{
    if (!zone)
        return {};
    const QPolygonF polygon = zone->boundingPolygon();
    return QList<QPointF>(polygon.cbegin(), polygon.cend());
}

QJsonObject LimitedZoneInfo::baseGeometryInfoToJsonObj(GLimitedZone* zone)
{
    if (!zone || !zone->mpLimitedZone)
        return {};
    const LimitedZone& record = *zone->mpLimitedZone;
    const double road = ZoneExportTools::roadLength(zone->road());
    // The limited zone item holds no start time: its time is 0.
    return ZoneExportTools::baseInfo(baseGeometry(zone), record.limitedZoneId, zone->road(),
                                     road - record.location - record.zoneLength, record.zoneLength, 0,
                                     record.limitSpeed);
}

GeometryBaseInfo LimitedZoneInfo::calcGeometryBaseInfo(GLimitedZone* zone)
{
    if (!zone || !zone->mpLimitedZone)
        return {};
    const ZoneExportTools::Lines lines = ZoneExportTools::linesOf(zone);
    const double L = zone->mpLimitedZone->location;
    return ZoneExportTools::band(zone->road(), lines.centre, lines.left, lines.right, L, L + zone->mpLimitedZone->zoneLength);
}

QJsonObject LimitedZoneInfo::simpleInfoToJsonObj(GLimitedZone* zone)
{
    if (!zone || !zone->mpLimitedZone)
        return {};
    const ZoneExportTools::Lines lines = ZoneExportTools::linesOf(zone);
    const double L = zone->mpLimitedZone->location;
    const ZoneExportTools::Placement placement =
        ZoneExportTools::centreAndDirection(lines.left, lines.right, L, L + zone->mpLimitedZone->zoneLength);
    QJsonObject json = ZoneExportTools::viewPoint(placement.centre);
    // In the 3D view's frame: (-0, -yaw, -pitch).
    json.insert(QStringLiteral("eulerX"), -0.0);
    json.insert(QStringLiteral("eulerY"), double(-placement.euler.z()));
    json.insert(QStringLiteral("eulerZ"), double(-placement.euler.y()));
    return json;
}

QJsonObject LimitedZoneInfo::geometryInfoToJsonObj(GLimitedZone* zone)
{
    if (!zone || !zone->mpLimitedZone)
        return {};
    const LimitedZone& record = *zone->mpLimitedZone;
    QJsonObject json = calcGeometryBaseInfo(zone).toJson();
    const ZoneExportTools::Lines lines = ZoneExportTools::linesOf(zone);
    const int firstLane = record.lanes.isEmpty() ? 0 : record.lanes.first()->laneNumber;
    const int lastLane = record.lanes.isEmpty() ? 0 : record.lanes.last()->laneNumber;
    const QJsonArray cones = ZoneExportTools::cones(zone->road(), firstLane, lastLane, lines.centre, lines.left, lines.right,
                                                    record.location, record.zoneLength);
    json.insert(QStringLiteral("id"), QString::number(record.limitedZoneId));
    json.insert(QStringLiteral("name"), record.name);
    json.insert(QStringLiteral("duration"), QString::number(record.duration));
    json.insert(QStringLiteral("pyramidCount"), cones.size());
    json.insert(QStringLiteral("pyramids"), cones);
    json.insert(QStringLiteral("engineeringTruck"), simpleInfoToJsonObj(zone));
    return json;
}
