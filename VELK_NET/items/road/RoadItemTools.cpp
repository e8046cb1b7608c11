#include "VELK_NET/items/road/RoadItemTools.h"

#include "VELK_NET/items/road/DrawPermission.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/SegmData.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/views/ILaneObject.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QAction>

std::atomic<bool> gbIsPermittedToDraw{false};

namespace RoadItemTools {

double netScale()
{
    const Configuration* config = gNet.config();
    return UnitConversion::usableScale(config ? config->scale : 1.0);
}

double m2p(double metres)
{
    return metres / netScale();
}

QList<QVector3D> readPoints(const QJsonObject& object)
{
    QList<QVector3D> points;
    const QJsonArray data = object.value(QStringLiteral("data")).toArray();
    for (const QJsonValue& element : data) {
        const QJsonObject point = element.toObject();
        points.append(QVector3D(float(point.value(QStringLiteral("x")).toDouble()),
                                float(point.value(QStringLiteral("y")).toDouble()),
                                float(point.value(QStringLiteral("z")).toDouble())));
    }
    return points;
}

int pointCount(const QJsonObject& object)
{
    return object.value(QStringLiteral("data")).toArray().size();
}

QJsonObject toJson(const QList<QVector3D>& points)
{
    QJsonArray data;
    for (const QVector3D& p : points) {
        QJsonObject point;
        point.insert(QStringLiteral("x"), double(p.x()));
        point.insert(QStringLiteral("y"), double(p.y()));
        point.insert(QStringLiteral("z"), double(p.z()));
        data.append(point);
    }
    QJsonObject object;
    object.insert(QStringLiteral("data"), data);
    return object;
}

QList<QPointF> scaled(const QList<QPointF>& points, double factor)
{
    if (factor == 1.0)
        return points;
    QList<QPointF> result;
    result.reserve(points.size());
    for (const QPointF& p : points)
        result.append(p * factor);
    return result;
}

QList<QVector3D> scaled(const QList<QVector3D>& points, double factor)
{
    if (factor == 1.0)
        return points;
    QList<QVector3D> result;
    result.reserve(points.size());
    for (const QVector3D& p : points)
        result.append(p * float(factor));
    return result;
}

QList<QPointF> plane(const QList<QVector3D>& points)
{
    QList<QPointF> result;
    result.reserve(points.size());
    for (const QVector3D& p : points)
        result.append(p.toPointF());
    return result;
}

double distFromStart(const QList<QPointF>& points, const QList<SegmData>& segments, QPointF p,
                     int segIndex, bool useIndex, bool* placed)
{
    if (placed)
        *placed = true;
    if (useIndex && segIndex >= 0 && segIndex < segments.size()) {
        const SegmData& segment = segments.at(segIndex);
        return gGeometryTools.distanceTwoPoint(p, segment.startPoint) + segment.startDist;
    }
    QPointF foot;
    int index = -1;
    gGeometryTools.getNearestProofFromPointToPoints(p, &points, foot, index, segIndex);
    if (index < 0 || index >= segments.size()) {
        if (placed)
            *placed = false;
        return 0.0;
    }
    const SegmData& segment = segments.at(index);
    return gGeometryTools.distanceTwoPoint(foot, segment.startPoint) + segment.startDist;
}

double distFromStart(const QList<QPointF>& points, const QList<SegmData>& segments, QPointF p, int segIndex,
                     bool useIndex, UnitOfMeasure unit)
{
    const double f = withLM(unit);
    return distFromStart(points, segments, p / f, segIndex, useIndex) * f;
}

double distToStart(const QList<QPointF>& points, const QList<SegmData>& segments, QPointF p, UnitOfMeasure unit)
{
    const double f = withLM(unit);
    bool placed = false;
    const double dist = distFromStart(points, segments, p / f, 0, false, &placed);
    return placed ? dist * f : -1.0;
}

bool pointAndIndexAt(const QList<QPointF>& points, double dist, QPointF& point, int& index, UnitOfMeasure unit)
{
    const double f = withLM(unit);
    if (points.size() < 2)
        return false;
    QPointF walked;
    int walkedIndex = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(points.first(), dist / f, points, walked, walkedIndex))
        return false;
    point = walked * f;
    index = walkedIndex;
    return true;
}

namespace {

// The border point across from foot, which lies on centre segment index.
// A zero-length centre segment gives ratio 0: the segment's first border point.
QVector3D acrossFrom(const QList<QPointF>& centre, const QList<QVector3D>& border, int index, QPointF foot)
{
    const double toStart = gGeometryTools.distanceTwoPoint(centre.at(index), foot);
    const double toEnd = gGeometryTools.distanceTwoPoint(foot, centre.at(index + 1));
    const double r = toStart + toEnd > 0.0 ? toStart / (toStart + toEnd) : 0.0;
    const QVector3D a = border.at(index);
    const QVector3D b = border.at(index + 1);
    return a + float(r) * (b - a);
}

} // namespace

QList<QVector3D> borderPiece(const QList<QPointF>& centre, const QList<QVector3D>& border, QPointF from, QPointF to,
                             UnitOfMeasure unit)
{
    const double f = withLM(unit);
    QPointF f1;
    QPointF f2;
    int b = -1;
    int e = -1;
    gGeometryTools.getNearestProofFromPointToPoints(from / f, &centre, f1, b, 0);
    gGeometryTools.getNearestProofFromPointToPoints(to / f, &centre, f2, e, 0);
    // A border stored with another point count gives nothing rather than a
    // wrong piece or a read past its end.
    if (b < 0 || e < 0 || b + 1 >= border.size() || e + 1 >= border.size())
        return QList<QVector3D>();
    QList<QVector3D> result;
    result.append(acrossFrom(centre, border, b, f1));
    for (int i = b + 1; i <= e; ++i)
        result.append(border.at(i));
    result.append(acrossFrom(centre, border, e, f2));
    return scaled(result, f);
}

bool pointByDist(ILaneObject& object, double dist, QPointF& point, UnitOfMeasure unit)
{
    if (dist < 0.0)
        return false;
    if (object.length(unit) < dist)
        return false;
    int scratch = -1;
    return object.getPointAndIndexByDist(dist, point, scratch, unit);
}

double resetSegmentLengths(const QList<QPointF>& points, double*& lengths, int& count)
{
    delete[] lengths;
    lengths = nullptr;
    count = points.size();
    double total = 0.0;
    if (count == 0)
        return total;
    lengths = new double[count]();
    for (int i = 0; i + 1 < count; ++i) {
        lengths[i] = gGeometryTools.distanceTwoPoint(points.at(i), points.at(i + 1));
        total += lengths[i];
    }
    return total;
}

double segmentLength(const double* lengths, int count, int index)
{
    if (!lengths || index < 0 || index > count - 2)
        return 0.0;
    return lengths[index];
}

bool busLineToolActive()
{
    GuiInterface* app = gpView ? gpView->app() : nullptr;
    if (!app)
        return false;
    QAction* busLine = app->actionBusLine();
    QAction* triggered = app->actionTriggered();
    return (busLine && busLine->isChecked()) || (triggered && triggered == app->actionSelectAllGBusLine());
}

CustomerNet* drawingHooks(CustomerNet* hooks)
{
    return gbIsPermittedToDraw.load(std::memory_order_relaxed) ? hooks : nullptr;
}

} // namespace RoadItemTools
