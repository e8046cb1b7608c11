#include "VELK_NET/items/zones/AccidentZoneInfo.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/ZoneExportTools.h"

#include <QtCore/QJsonArray>

namespace {

// The accident's stretch is centred on its stored location (single precision).
void accidentStretch(const AccidentZone& record, double& a, double& b)
{
    a = double(record.location - record.zoneLength / 2.0f);
    b = double(record.location + record.zoneLength / 2.0f);
}

} // namespace

QList<QPointF> AccidentZoneInfo::baseGeometry(GAccidentZone* zone)
{
    if (!zone)
        return {};
    const QPolygonF polygon = zone->boundingPolygon();
    return QList<QPointF>(polygon.cbegin(), polygon.cend());
}

QJsonObject AccidentZoneInfo::baseGeometryInfoToJsonObj(GAccidentZone* zone)
{
    if (!zone || !zone->mpAccidentZone)
        return {};
    const AccidentZone& record = *zone->mpAccidentZone;
    const double road = ZoneExportTools::roadLength(zone->road());
    return ZoneExportTools::baseInfo(baseGeometry(zone), record.accidentZoneId, zone->road(), road - record.location,
                                     record.zoneLength, zone->mStartTimeMs);
}

GeometryBaseInfo AccidentZoneInfo::calcGeometryBaseInfo(GAccidentZone* zone)
{
    if (!zone || !zone->mpAccidentZone)
        return {};
    const ZoneExportTools::Lines lines = ZoneExportTools::linesOf(zone);
    double a = 0.0;
    double b = 0.0;
    accidentStretch(*zone->mpAccidentZone, a, b);
    return ZoneExportTools::band(zone->road(), lines.centre, lines.left, lines.right, a, b);
}

QJsonObject AccidentZoneInfo::simpleInfoToJsonObj(GAccidentZone* zone)
{
    if (!zone || !zone->mpAccidentZone)
        return {};
    const AccidentZone& record = *zone->mpAccidentZone;
    QJsonObject json = calcGeometryBaseInfo(zone).toJson();
    const ZoneExportTools::Lines lines = ZoneExportTools::linesOf(zone);
    double a = 0.0;
    double b = 0.0;
    accidentStretch(record, a, b);
    const ZoneExportTools::Placement placement = ZoneExportTools::centreAndDirection(lines.left, lines.right, a, b);
    json.insert(QStringLiteral("id"), QString::number(record.accidentZoneId));
    json.insert(QStringLiteral("name"), record.name);
    json.insert(QStringLiteral("length"), double(record.zoneLength));
    json.insert(QStringLiteral("laneCount"), record.lanes.size());
    json.insert(QStringLiteral("duration"), QString::number(record.duration()));
    json.insert(QStringLiteral("centerV3"), ZoneExportTools::viewPoint(placement.centre));
    // The accident writes its angles as they are.
    json.insert(QStringLiteral("euler"), QJsonObject{{QStringLiteral("x"), 0},
                                                     {QStringLiteral("y"), double(placement.euler.y())},
                                                     {QStringLiteral("z"), double(placement.euler.z())}});
    json.insert(QStringLiteral("startTime"), record.startTime);
    json.insert(QStringLiteral("endTime"), record.mDuration);
    return json;
}
