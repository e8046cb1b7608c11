#include "VELK_NET/items/zones/LimitedZoneInfo.h"

#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/ZoneExportTools.h"

namespace {

constexpr double kKmhPerMps = 3.6;

} // namespace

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
    QJsonObject json = ZoneExportTools::baseInfo(baseGeometry(zone), record.limitedZoneId, zone->road(),
                                                 road - record.location - record.zoneLength, record.zoneLength, 0);
    json.insert(QStringLiteral("limitSpeed"),
                ZoneExportTools::general6(record.limitSpeed * RoadItemTools::netScale() * kKmhPerMps));
    return json;
}

GeometryBaseInfo LimitedZoneInfo::calcGeometryBaseInfo(GLimitedZone* zone)
{
    if (!zone || !zone->mpLimitedZone)
        return {};
    QList<QVector3D> centre;
    QList<QVector3D> left;
    QList<QVector3D> right;
    zone->calcRoadCenterLeftRightV3List(centre, left, right);
    const double L = zone->mpLimitedZone->location;
    return ZoneExportTools::band(zone->road(), centre, left, right, L, L + zone->mpLimitedZone->zoneLength);
}

QJsonObject LimitedZoneInfo::simpleInfoToJsonObj(GLimitedZone* zone)
{
    if (!zone || !zone->mpLimitedZone)
        return {};
    QList<QVector3D> centre;
    QList<QVector3D> left;
    QList<QVector3D> right;
    zone->calcRoadCenterLeftRightV3List(centre, left, right);
    const double L = zone->mpLimitedZone->location;
    const ZoneExportTools::Placement placement =
        ZoneExportTools::centreAndDirection(left, right, L, L + zone->mpLimitedZone->zoneLength);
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
    QList<QVector3D> centre;
    QList<QVector3D> left;
    QList<QVector3D> right;
    zone->calcRoadCenterLeftRightV3List(centre, left, right);
    const int firstLane = record.lanes.isEmpty() ? 0 : record.lanes.first()->laneNumber;
    const int lastLane = record.lanes.isEmpty() ? 0 : record.lanes.last()->laneNumber;
    const QJsonArray cones = ZoneExportTools::cones(zone->road(), firstLane, lastLane, centre, left, right,
                                                    record.location, record.zoneLength);
    json.insert(QStringLiteral("id"), QString::number(record.limitedZoneId));
    json.insert(QStringLiteral("name"), record.name);
    json.insert(QStringLiteral("duration"), QString::number(record.duration));
    json.insert(QStringLiteral("pyramidCount"), cones.size());
    json.insert(QStringLiteral("pyramids"), cones);
    json.insert(QStringLiteral("engineeringTruck"), simpleInfoToJsonObj(zone));
    return json;
}
