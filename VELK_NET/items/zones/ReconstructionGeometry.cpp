#include "VELK_NET/items/zones/ReconstructionGeometry.h"

#include "VELK_DB/records/zones/OwnedChildren.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/geometry/Geometry3dTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"

namespace ReconstructionGeometry {

namespace {

QList<QPointF> curveWithoutLast(const QList<QPointF>& line)
{
    return line.isEmpty() ? line : line.mid(0, line.size() - 1);
}

QList<QPointF> curveWithoutFirst(const QList<QPointF>& line)
{
    return line.isEmpty() ? line : line.mid(1);
}

// Status of a passageway point: which line of its lane it belongs to.
constexpr int kLeftLine = 0;
constexpr int kCentreLine = 1;
constexpr int kRightLine = 2;

} // namespace

bool pointAlong(const QList<QPointF>& line, double d, QPointF& point, int* segment)
{
    int index = -1;
    const bool found =
        !line.isEmpty() && gGeometryTools.getPointAndIndexByPointAndDist(line.first(), d, line, point, index);
    if (segment)
        *segment = found ? index : -1;
    return found;
}

bool pointAlong3D(const QList<QVector3D>& line, double d, QVector3D& point, int* segment)
{
    int index = -1;
    const bool found =
        !line.isEmpty() && gGeometryTools.getVect3DAndIndexByPointAndDist(line.first(), d, line, point, index);
    if (segment)
        *segment = found ? index : -1;
    return found;
}

QList<QPointF> middleLine(GLink* link, const QList<int>& numbers)
{
    if (numbers.isEmpty())
        return {};
    GLane* lane = ZoneFootprint::laneAt(link, numbers.at(numbers.size() / 2));
    if (!lane)
        return {};
    return numbers.size() % 2 == 1 ? *lane->centerPoints() : lane->mlRightBreakPoint;
}

Path rightBorder(GLink* link, int number)
{
    GLane* lane = ZoneFootprint::laneAt(link, number);
    if (!lane)
        return {};
    return {lane->mlRightBreakPoint, lane->mlRightBreakPoint3D};
}

QMap<QString, QList<QVector3D>> lanePoints(GLane* lane)
{
    return {{QStringLiteral("center"), lane->mlCenterPoint3D},
            {QStringLiteral("left"), lane->mlLeftBreakPoint3D},
            {QStringLiteral("right"), lane->mlRightBreakPoint3D}};
}

Path pathAgainst(GLane* lane, double L, double Z)
{
    Path path;
    const QList<QPointF>& centre = *lane->centerPoints();
    const QList<QVector3D>& centre3D = lane->mlCenterPoint3D;
    QPointF far;
    QPointF near;
    int iFar = -1;
    int iNear = -1;
    if (!pointAlong(centre, L + Z, far, &iFar) || !pointAlong(centre, L, near, &iNear))
        return path;
    QVector3D far3D;
    QVector3D near3D;
    int jFar = -1;
    int jNear = -1;
    if (!pointAlong3D(centre3D, L + Z, far3D, &jFar) || !pointAlong3D(centre3D, L, near3D, &jNear))
        return path;
    path.points.append(far);
    for (int i = iFar; i >= iNear + 1; --i)
        path.points.append(centre.at(i));
    path.points.append(near);
    path.points3D.append(far3D);
    for (int i = jFar; i >= jNear + 1 && i < centre3D.size(); --i)
        path.points3D.append(centre3D.at(i));
    path.points3D.append(near3D);
    return path;
}

Path feetOf(const Path& path, const QList<QPointF>& border, const QList<QVector3D>& border3D)
{
    Path feet;
    for (const QPointF& p : path.points)
        feet.points.append(ZoneFootprint::foot(border, p));
    Geometry3dTools tools;
    for (const QVector3D& p : path.points3D) {
        QVector3D f;
        int ignored = -1;
        tools.getNearestProof3dFromPointToPoints(p, border3D, f, ignored);
        feet.points3D.append(f);
    }
    return feet;
}

void resample(QList<QPointF>& line, int count)
{
    if (count < 2 || line.size() == count || line.size() < 2)
        return;
    QList<QPointF> source = line;
    const double total = gGeometryTools.lengthOfLine(source);
    QList<QPointF> result{source.first()};
    for (int i = 1; i + 1 < count; ++i) {
        QPointF p = source.last();
        pointAlong(source, total * i / (count - 1), p);
        result.append(p);
    }
    result.append(source.last());
    line = result;
}

QList<QVector3D> divertedLine(const QList<QVector3D>& own, int iS, int iE, const QList<QPointF>& entry,
                              const QVector3D& start, const Path& path, const QList<QPointF>& exit,
                              const QVector3D& end)
{
    QList<QVector3D> line;
    for (int i = 0; i <= iS && i < own.size(); ++i)
        line.append(own.at(i));
    // Heights run linearly by plane distance between the curve's ends.
    const QVector3D pathStart = path.points3D.isEmpty() ? start : path.points3D.first();
    const QVector3D pathEnd = path.points3D.isEmpty() ? end : path.points3D.last();
    line.append(GRoadWorkZone::calcV3sOfMiddle(start, pathStart, curveWithoutLast(entry)));
    line.append(path.points3D);
    line.append(GRoadWorkZone::calcV3sOfMiddle(pathEnd, end, curveWithoutFirst(exit)));
    for (int i = iE + 1; i < own.size(); ++i)
        line.append(own.at(i));
    return line;
}

Path edgeLine(const QList<QPointF>& entry, const QVector3D& start, const Path& path, const QList<QPointF>& exit,
              const QVector3D& end)
{
    Path edge;
    edge.points = curveWithoutLast(entry) + path.points + curveWithoutFirst(exit);
    const QVector3D pathStart = path.points3D.isEmpty() ? start : path.points3D.first();
    const QVector3D pathEnd = path.points3D.isEmpty() ? end : path.points3D.last();
    edge.points3D = GRoadWorkZone::calcV3sOfMiddle(start, pathStart, curveWithoutLast(entry)) + path.points3D
                    + GRoadWorkZone::calcV3sOfMiddle(pathEnd, end, curveWithoutFirst(exit));
    return edge;
}

bool samplePassagewayLanePoints(GLink* link, const Reconstruction* record, QList<PassagewayLanePoint*>& points)
{
    points.clear();
    if (!link || !record)
        return false;
    ListHash<GLane*> lanes = link->mlGLane;
    for (int l = 0; l < lanes.count(); ++l) {
        GLane* lane = lanes.at(l);
        const QList<QPair<int, QList<QVector3D>>> lines{{kLeftLine, lane->mlLeftBreakPoint3D},
                                                        {kCentreLine, lane->mlCenterPoint3D},
                                                        {kRightLine, lane->mlRightBreakPoint3D}};
        for (const auto& line : lines) {
            for (int i = 0; i < line.second.size(); ++i) {
                long id = 0;
                // Rows without an id of their own could not be stored: no points at all.
                if (!DBTools::getIDByTableName(gDB, QStringLiteral("PassagewayLanePoint"), id) || id <= 0) {
                    qDeleteAll(points);
                    points.clear();
                    return false;
                }
                auto* point = new PassagewayLanePoint;
                point->passagewayLanePointId = int(id);
                point->reconstructionId = record->reconstructionId;
                point->laneId = int(lane->id());
                point->status = line.first;
                point->x = line.second.at(i).x();
                point->y = line.second.at(i).y();
                point->z = line.second.at(i).z();
                point->number = i;
                points.append(point);
            }
        }
    }
    return true;
}

void replacePassagewayLanePoints(Reconstruction* record, QList<PassagewayLanePoint*>& points)
{
    if (!record) {
        qDeleteAll(points);
        points.clear();
        return;
    }
    OwnedChildren::releaseAll(record->passagewayLanePoints);
    record->passagewayLanePoints = points;
    points.clear();
}

} // namespace ReconstructionGeometry
