#include "VELK_NET/items/zones/ZoneExportTools.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/geometry/Geometry3dTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/ISection.h"

#include <cmath>

namespace ZoneExportTools {

namespace {
// Added to the plane y of the band's points (scene units).
constexpr float kBandLift = 0.001f;
} // namespace

bool onLink(ISection* road)
{
    return road && road->gtype() == NetItemType::GLinkType;
}

GeometryBaseInfo band(ISection* road, const QList<QVector3D>& centre, const QList<QVector3D>& left,
                      const QList<QVector3D>& right, double a, double b)
{
    GeometryBaseInfo mesh;
    // Zones on connectors have no band; nor has a zone without lines.
    if (!onLink(road) || centre.size() < 2)
        return mesh;
    Geometry3dTools tools;
    QList<QVector3D> leftPart;
    QList<QVector3D> rightPart;
    tools.calcSegmmentByCenterLineBorderLineAndDist(centre, left, right, a, b, leftPart, rightPart);
    const int n = std::min(leftPart.size(), rightPart.size());
    if (n < 2)
        return mesh;
    for (int k = 0; k < n; ++k) {
        QVector3D l = leftPart.at(k);
        QVector3D r = rightPart.at(k);
        l.setY(l.y() + kBandLift);
        r.setY(r.y() + kBandLift);
        mesh.vertexes.append(l);
        mesh.vertexes.append(r);
    }
    for (int k = 0; k + 1 < n; ++k) {
        const float v = float(2 * k);
        mesh.triangles.append(QVector3D(v, v + 1.0f, v + 2.0f));
        mesh.triangles.append(QVector3D(v + 1.0f, v + 2.0f, v + 3.0f));
    }
    return mesh;
}

bool pointAt(const QList<QVector3D>& line, double d, QVector3D& point, int* segment)
{
    if (segment)
        *segment = -1;
    if (line.isEmpty())
        return false;
    int index = -1;
    const bool found = gGeometryTools.getVect3DAndIndexByPointAndDist(line.first(), d, line, point, index);
    if (segment)
        *segment = found ? index : -1;
    return found;
}

QVector3D euler(QVector3D p, QVector3D q)
{
    Geometry3dTools tools;
    return tools.calcEuler(p, q);
}

QJsonObject viewPoint(const QVector3D& v)
{
    return QJsonObject{{QStringLiteral("x"), double(v.x())},
                       {QStringLiteral("y"), double(v.z())},
                       {QStringLiteral("z"), double(v.y())}};
}

QString general6(double value)
{
    return QString::number(value, 'g', 6);
}

double roadLength(ISection* road)
{
    if (GLink* link = ZoneFootprint::linkOf(road))
        return link->mpLink ? link->mpLink->length : 0.0;
    GConnector* connector = ZoneFootprint::connectorOf(road);
    if (!connector || connector->mlGLaneConnector.isEmpty() || !connector->mlGLaneConnector.first())
        return 0.0;
    return connector->mlGLaneConnector.first()->length();
}

Placement centreAndDirection(const QList<QVector3D>& left, const QList<QVector3D>& right, double a, double b)
{
    QVector3D P1(0.0f, 0.0f, 0.0f);
    QVector3D P2(0.0f, 0.0f, 0.0f);
    QVector3D P3(0.0f, 0.0f, 0.0f);
    const bool found1 = pointAt(left, a, P1);
    const bool found2 = pointAt(right, b, P2);
    if (found1 && found2)
        pointAt(left, b, P3);
    Placement placement;
    // Per coordinate in single precision.
    placement.centre = QVector3D((P1.x() + P2.x()) / 2.0f, (P1.y() + P2.y()) / 2.0f, (P1.z() + P2.z()) / 2.0f);
    placement.euler = euler(P1, P3);
    return placement;
}

QJsonArray cones(ISection* road, int firstLane, int lastLane, const QList<QVector3D>& centre,
                 const QList<QVector3D>& left, const QList<QVector3D>& right, double location, double length)
{
    QJsonArray result;
    const double g = RoadItemTools::m2p(2.0);
    if (!(g > 0.0))
        return result;
    // No cone stands at the zone's end.
    const int n = int(std::floor(length / g));
    GLink* link = ZoneFootprint::linkOf(road);
    const bool reachesLeftEdge = link && lastLane >= link->laneCount() - 1;
    for (int k = 0; k < n; ++k) {
        const double d = location + k * g;
        if (k == 0) {
            QVector3D cone(0.0f, 0.0f, 0.0f);
            pointAt(centre, d, cone);
            result.append(viewPoint(cone));
        }
        if (firstLane > 0) {
            QVector3D cone(0.0f, 0.0f, 0.0f);
            pointAt(right, d, cone);
            result.append(viewPoint(cone));
        }
        if (!reachesLeftEdge) {
            QVector3D cone(0.0f, 0.0f, 0.0f);
            pointAt(left, d, cone);
            result.append(viewPoint(cone));
        }
    }
    return result;
}

QJsonObject baseInfo(const QList<QPointF>& outline, long id, ISection* road, double distance, double length,
                     qint64 startTimeMs, double limitSpeed)
{
    const double s = RoadItemTools::netScale();
    QJsonArray points;
    for (const QPointF& p : outline) {
        points.append(QJsonObject{{QStringLiteral("x"), QString::number(p.x(), 'f', 4)},
                                  {QStringLiteral("y"), QString::number(p.y(), 'f', 4)}});
    }
    QJsonObject json;
    json.insert(QStringLiteral("pointArray"), points);
    json.insert(QStringLiteral("pointCnt"), QString::number(outline.size()));
    json.insert(QStringLiteral("id"), QString::number(id));
    json.insert(QStringLiteral("roadid"), QString::number(road ? road->id() : -1));
    json.insert(QStringLiteral("roadtype"), onLink(road) ? QStringLiteral("L") : QStringLiteral("C"));
    // The difference is rounded to single precision before it is scaled.
    json.insert(QStringLiteral("distance"), general6(double(float(distance)) * s));
    json.insert(QStringLiteral("length"), general6(length * s));
    json.insert(QStringLiteral("time"), QString::number(startTimeMs / 1000));
    // km/h
    if (limitSpeed >= 0.0)
        json.insert(QStringLiteral("limitSpeed"), general6(limitSpeed * s * 3.6));
    return json;
}

} // namespace ZoneExportTools
