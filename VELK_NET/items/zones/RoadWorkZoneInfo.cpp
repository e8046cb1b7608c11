#include "VELK_NET/items/zones/RoadWorkZoneInfo.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/ZoneExportTools.h"

namespace {

constexpr double kKmhPerMps = 3.6;
// Where the engineering truck stands after the work area's start (metres):
// further in for work areas longer than 25 m.
constexpr double kLongWorkAreaMetres = 25.0;
constexpr double kTruckFarMetres = 15.0;
constexpr double kTruckNearMetres = 5.0;

} // namespace

QList<QPointF> RoadWorkZoneInfo::baseGeometry(GRoadWorkZone* zone)
{
    if (!zone)
        return {};
    const QPolygonF polygon = zone->boundingPolygon();
    return QList<QPointF>(polygon.cbegin(), polygon.cend());
}

QJsonObject RoadWorkZoneInfo::baseGeometryInfoToJsonObj(GRoadWorkZone* zone)
{
    if (!zone || !zone->mpRoadWorkZone)
        return {};
    const RoadWorkZone& record = *zone->mpRoadWorkZone;
    const double road = ZoneExportTools::roadLength(zone->road());
    QJsonObject json = ZoneExportTools::baseInfo(baseGeometry(zone), record.roadWorkZoneId, zone->road(),
                                                 road - record.location - record.zoneLength, record.zoneLength,
                                                 zone->mStartTimeMs);
    json.insert(QStringLiteral("limitSpeed"),
                ZoneExportTools::general6(record.limitSpeed * RoadItemTools::netScale() * kKmhPerMps));
    return json;
}

GeometryBaseInfo RoadWorkZoneInfo::calcGeometryBaseInfo(GRoadWorkZone* zone)
{
    if (!zone || !zone->mpRoadWorkZone)
        return {};
    QList<QVector3D> centre;
    QList<QVector3D> left;
    QList<QVector3D> right;
    zone->calcRoadCenterLeftRightV3List(centre, left, right);
    const double L = zone->mpRoadWorkZone->location;
    return ZoneExportTools::band(zone->road(), centre, left, right, L, L + zone->mpRoadWorkZone->zoneLength);
}

QJsonObject RoadWorkZoneInfo::simpleInfoToJsonObj(GRoadWorkZone* zone)
{
    if (!zone || !zone->mpRoadWorkZone)
        return {};
    const RoadWorkZone& record = *zone->mpRoadWorkZone;
    QJsonObject json;
    json.insert(QStringLiteral("id"), QString::number(record.roadWorkZoneId));
    json.insert(QStringLiteral("name"), record.name);
    json.insert(QStringLiteral("length"), record.zoneLength);
    QList<QVector3D> centre;
    QList<QVector3D> left;
    QList<QVector3D> right;
    zone->calcRoadCenterLeftRightV3List(centre, left, right);
    if (left.isEmpty() || right.isEmpty())
        return json;
    const ZoneExportTools::Placement placement =
        ZoneExportTools::centreAndDirection(left, right, record.location, record.location + record.zoneLength);
    json.insert(QStringLiteral("centerV3"), ZoneExportTools::viewPoint(placement.centre));
    json.insert(QStringLiteral("euler"), QJsonObject{{QStringLiteral("x"), -0.0},
                                                     {QStringLiteral("y"), double(-placement.euler.z())},
                                                     {QStringLiteral("z"), double(-placement.euler.y())}});
    return json;
}

QJsonObject RoadWorkZoneInfo::geometryInfoToJsonObj(GRoadWorkZone* zone)
{
    if (!zone || !zone->mpRoadWorkZone)
        return {};
    const RoadWorkZone& record = *zone->mpRoadWorkZone;
    QJsonObject json = calcGeometryBaseInfo(zone).toJson();
    json.insert(QStringLiteral("id"), QString::number(record.roadWorkZoneId));
    json.insert(QStringLiteral("name"), record.name);
    json.insert(QStringLiteral("duration"), QString::number(record.duration));
    json.insert(QStringLiteral("startTime"), QString::number(record.startTime));
    QList<QVector3D> centre;
    QList<QVector3D> left;
    QList<QVector3D> right;
    zone->calcRoadCenterLeftRightV3List(centre, left, right);
    if (left.isEmpty() || right.isEmpty())
        return json;
    const int firstLane = record.lanes.isEmpty() ? 0 : record.lanes.first()->laneNumber;
    const int lastLane = record.lanes.isEmpty() ? 0 : record.lanes.last()->laneNumber;
    const QJsonArray cones = ZoneExportTools::cones(zone->road(), firstLane, lastLane, centre, left, right,
                                                    record.location, record.zoneLength);
    json.insert(QStringLiteral("pyramidCount"), cones.size());
    json.insert(QStringLiteral("pyramids"), cones);
    // The engineering truck on the centre line, facing along its segment.
    const double d = record.location
                     + RoadItemTools::m2p(record.zoneLength > RoadItemTools::m2p(kLongWorkAreaMetres) ? kTruckFarMetres
                                                                                                       : kTruckNearMetres);
    QVector3D truck(0.0f, 0.0f, 0.0f);
    int segment = -1;
    QVector3D euler(0.0f, 0.0f, 0.0f);
    if (ZoneExportTools::pointAt(centre, d, truck, &segment) && segment >= 0 && segment + 1 < centre.size())
        euler = ZoneExportTools::euler(centre.at(segment), centre.at(segment + 1));
    QJsonObject truckJson = ZoneExportTools::viewPoint(truck);
    truckJson.insert(QStringLiteral("eulerX"), -0.0);
    truckJson.insert(QStringLiteral("eulerY"), double(-euler.z()));
    truckJson.insert(QStringLiteral("eulerZ"), double(-euler.y()));
    json.insert(QStringLiteral("engineeringTruck"), truckJson);
    return json;
}
