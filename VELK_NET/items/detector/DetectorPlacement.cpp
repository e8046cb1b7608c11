#include "VELK_NET/items/detector/DetectorPlacement.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ILink.h"

#include <QtWidgets/QGraphicsItem>

#include <algorithm>
#include <cmath>

namespace DetectorPlacement {

namespace {

// Shorter segments have no usable direction.
constexpr double kMinSegmentLength = 0.0001;

// Unit direction of segment index of line; (0, 0) when it has none.
QPointF segmentDirection(const QList<QPointF>& line, int index)
{
    if (index < 0 || index + 1 >= line.size())
        return QPointF();
    const QPointF d = line.at(index + 1) - line.at(index);
    const double len = std::hypot(d.x(), d.y());
    return len > kMinSegmentLength ? d / len : QPointF();
}

} // namespace

int serialOf(const GLane* lane)
{
    return lane && lane->mpLane ? lane->mpLane->serialNumber : -1;
}

GLane* laneAt(GLink* link, int laneNumber)
{
    if (!link)
        return nullptr;
    return link->mlGLane.at(laneNumber - 1);
}

GLaneConnector* findLaneConnector(GConnector* connector, int fromSerial, int toSerial)
{
    if (!connector)
        return nullptr;
    const QList<GLaneConnector*> laneConnectors = connector->mlGLaneConnector;
    for (GLaneConnector* laneConnector : laneConnectors) {
        if (laneConnector && serialOf(laneConnector->mpFromGLane) == fromSerial
            && serialOf(laneConnector->mpToGLane) == toSerial)
            return laneConnector;
    }
    return nullptr;
}

GLaneConnector* standingLaneConnector(GConnector* connector, int fromSerial, int toSerial)
{
    if (GLaneConnector* current = findLaneConnector(connector, fromSerial, toSerial))
        return current;
    if (!connector || !gpScene)
        return nullptr;
    const QList<GLaneConnector*> removed = gpScene->mlParkedGLaneConnector.toList();
    for (int i = removed.size() - 1; i >= 0; --i) {
        GLaneConnector* laneConnector = removed.at(i);
        if (laneConnector && laneConnector->mpGConnector == connector
            && serialOf(laneConnector->mpFromGLane) == fromSerial && serialOf(laneConnector->mpToGLane) == toSerial)
            return laneConnector;
    }
    return nullptr;
}

ILane* interfaceLane(ILink* link, int laneNumber)
{
    if (!link)
        return nullptr;
    const QList<ILane*> lanes = link->lanes();
    return laneNumber >= 1 && laneNumber <= lanes.size() ? lanes.at(laneNumber - 1) : nullptr;
}

ILaneConnector* interfaceLaneConnector(IConnector* connector, int fromNumber, int toNumber)
{
    if (!connector)
        return nullptr;
    const QList<ILaneConnector*> laneConnectors = connector->laneConnectors();
    for (ILaneConnector* laneConnector : laneConnectors) {
        ILane* from = laneConnector ? laneConnector->fromLane() : nullptr;
        ILane* to = laneConnector ? laneConnector->toLane() : nullptr;
        if (from && to && from->number() == fromNumber - 1 && to->number() == toNumber - 1)
            return laneConnector;
    }
    return nullptr;
}

GLink* asLink(ISection* section)
{
    return dynamic_cast<GLink*>(section);
}

GConnector* asConnector(ISection* section)
{
    return dynamic_cast<GConnector*>(section);
}

GLink* asLink(QGraphicsItem* item)
{
    return item && item->type() == GLink::kType ? static_cast<GLink*>(item) : nullptr;
}

GConnector* asConnector(QGraphicsItem* item)
{
    return item && item->type() == GConnector::kType ? static_cast<GConnector*>(item) : nullptr;
}

QPointF pointAtDistance(const QList<QPointF>& line, double d, int* index)
{
    int found = -1;
    QPointF point;
    if (line.isEmpty() || !gGeometryTools.getPointAndIndexByPointAndDist(line.first(), d, line, point, found)) {
        point = line.isEmpty() ? QPointF() : line.last();
        found = -1;
    }
    if (index)
        *index = found;
    return point;
}

int segmentAtDistance(const QList<QPointF>& line, double d)
{
    int index = -1;
    pointAtDistance(line, d, &index);
    return index;
}

double segmentAngle(QPointF p1, QPointF p2)
{
    const double len = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
    if (len <= kMinSegmentLength)
        return 0.0;
    // a = arccos((y1 - y2) / d) - pi/2, turned by a half turn for falling x.
    double a = std::acos(std::clamp((p1.y() - p2.y()) / len, -1.0, 1.0)) - GeometryTools::kPi / 2.0;
    if (p1.x() > p2.x())
        a = GeometryTools::kTwoPi - a;
    return a * 180.0 / GeometryTools::kPi;
}

QPolygonF crossRect(QPointF centre, QPointF start, QPointF end, double halfAlong, double halfAcross)
{
    const QPointF d = end - start;
    const double len = std::hypot(d.x(), d.y());
    if (len <= kMinSegmentLength)
        return QPolygonF();
    const QPointF u = d / len;
    const QPointF A = centre - u * halfAlong;
    const QPointF B = centre + u * halfAlong;
    QPolygonF ring;
    ring << gGeometryTools.originOffsetPoint(A, B, -halfAcross) << gGeometryTools.destOffsetPoint(A, B, -halfAcross)
         << gGeometryTools.destOffsetPoint(A, B, halfAcross) << gGeometryTools.originOffsetPoint(A, B, halfAcross);
    return ring;
}

QPolygonF bandAcross(QPointF p, const QList<QPointF>& left, const QList<QPointF>& right, double halfAlong,
                     bool useRightIndex)
{
    QPointF leftFoot, rightFoot;
    int i = -1;
    int j = -1;
    gGeometryTools.getNearestProofFromPointToPoints(p, &left, leftFoot, i, 0);
    gGeometryTools.getNearestProofFromPointToPoints(p, &right, rightFoot, j, 0);
    if (useRightIndex)
        i = j;
    // Moving along the border segment rather than towards its end points keeps
    // the band whole when a foot falls on a border point.
    const QPointF uL = segmentDirection(left, i);
    const QPointF uR = segmentDirection(right, j);
    if (uL.isNull() || uR.isNull())
        return QPolygonF();
    QPolygonF ring;
    ring << leftFoot - uL * halfAlong << leftFoot + uL * halfAlong << rightFoot + uR * halfAlong
         << rightFoot - uR * halfAlong;
    ring << ring.first();
    return ring;
}

} // namespace DetectorPlacement
