#include "VELK_NET/items/zones/RoadWorkZoneInfo.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/ZoneExportTools.h"

namespace {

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
    return ZoneExportTools::baseInfo(baseGeometry(zone), record.roadWorkZoneId, zone->road(),
                                     road - record.location - record.zoneLength, record.zoneLength,
                                     zone->mStartTimeMs, record.limitSpeed);
}

GeometryBaseInfo RoadWorkZoneInfo::calcGeometryBaseInfo(GRoadWorkZone* zone)
{
    if (!zone || !zone->mpRoadWorkZone)
        return {};
    const ZoneExportTools::Lines lines = ZoneExportTools::linesOf(zone);
    const double L = zone->mpRoadWorkZone->location;
    return ZoneExportTools::band(zone->road(), lines.centre, lines.left, lines.right, L, L + zone->mpRoadWorkZone->zoneLength);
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
    const ZoneExportTools::Lines lines = ZoneExportTools::linesOf(zone);
    if (lines.left.isEmpty() || lines.right.isEmpty())
        return json;
    const ZoneExportTools::Placement placement =
        ZoneExportTools::centreAndDirection(lines.left, lines.right, record.location, record.location + record.zoneLength);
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
    const ZoneExportTools::Lines lines = ZoneExportTools::linesOf(zone);
    if (lines.left.isEmpty() || lines.right.isEmpty())
        return json;
    const int firstLane = record.lanes.isEmpty() ? 0 : record.lanes.first()->laneNumber;
    const int lastLane = record.lanes.isEmpty() ? 0 : record.lanes.last()->laneNumber;
    const QJsonArray cones = ZoneExportTools::cones(zone->road(), firstLane, lastLane, lines.centre, lines.left, lines.right,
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
    if (ZoneExportTools::pointAt(lines.centre, d, truck, &segment) && segment >= 0 && segment + 1 < lines.centre.size())
        euler = ZoneExportTools::euler(lines.centre.at(segment), lines.centre.at(segment + 1));
    QJsonObject truckJson = ZoneExportTools::viewPoint(truck);
    truckJson.insert(QStringLiteral("eulerX"), -0.0);
    truckJson.insert(QStringLiteral("eulerY"), double(-euler.z()));
    truckJson.insert(QStringLiteral("eulerZ"), double(-euler.y()));
    json.insert(QStringLiteral("engineeringTruck"), truckJson);
    return json;
}
