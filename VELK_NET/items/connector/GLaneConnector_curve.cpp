// GLaneConnector: the curve from the from-lane's end to the to-lane's start,
// its borders, heights, segment table, lane-line dashes, outline and stored
// point sets. Every curve is the corner-cut control polygon of two lane ends,
// with as many points as the connector's own lines.

#include "VELK_NET/items/connector/GLaneConnector.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QJsonValue>
#include <QtCore/QVariant>

namespace {

// Default control distance as a share of the chord between the lane ends.
constexpr double kControlShare = 0.293;
// Precision offered to the plug-in's curve hook, metres.
constexpr double kHookPrecisionMetres = 1.0;
// Lane-line dashes along the three lines, metres.
constexpr double kDashMetres = 2.0;
constexpr double kGapMetres = 1.0;
// Bounding margins around the outline, metres (left/top and right/bottom).
constexpr double kRectMarginNear = 5.0;
constexpr double kRectMarginFar = 10.0;
// The host setting that skips the plug-in's curve hook for centre lines.
const QString kEfficiencyKey = QStringLiteral("__efficiency");

const Connector* connectorRecord(const GConnector* connector)
{
    return connector ? connector->mpConnector : nullptr;
}

bool hasExtSettings(const Connector* record)
{
    return record && (record->ext1 > 0.0 || record->ext2 > 0.0);
}

// d1 = c·ext1, d2 = c·ext2 with ext settings, else d1 = d2 = 0.293·c  [pixels]
void controlDistances(const Connector* record, double chord, double& d1, double& d2)
{
    if (hasExtSettings(record)) {
        d1 = chord * record->ext1;
        d2 = chord * record->ext2;
    } else {
        d1 = d2 = kControlShare * chord;
    }
}

// The plug-in may replace both control distances (the type and id are the connector's).
void applyCurveHook(const Connector* record, double& d1, double& d2)
{
    CustomerNet* hooks = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
    if (!hooks)
        return;
    double a = d1;
    double b = d2;
    double precision = RoadItemTools::m2p(kHookPrecisionMetres);
    if (hooks->curvaturePrecision(GConnector::kType, record ? record->connID : 0, a, b, precision)) {
        d1 = a;
        d2 = b;
    }
}

bool efficiencySkipsHook()
{
    if (!gpVelkInterface)
        return false;
    const QJsonValue value = gpVelkInterface->config().value(kEfficiencyKey);
    if (value.isNull() || value.isUndefined())
        return false;
    return value.toVariant().toInt() > 1;
}

double polylineLength(const QList<QPointF>& line)
{
    double length = 0.0;
    for (int i = 0; i + 1 < line.size(); ++i)
        length += gGeometryTools.distanceTwoPoint(line.at(i), line.at(i + 1));
    return length;
}

// A lane's end point with height: the 3D list's point, or the plain point at height 0
// when the lane has no heights for that line.
QVector3D laneEnd3D(const QList<QVector3D>& line3D, const QList<QPointF>& line, bool last)
{
    if (!line3D.isEmpty())
        return last ? line3D.last() : line3D.first();
    return RoadItemTools::at(last ? line.last() : line.first(), 0.0);
}

QPolygonF outlineOf(const QList<QPointF>& right, const QList<QPointF>& left)
{
    QPolygonF polygon;
    polygon.reserve(right.size() + left.size());
    for (const QPointF& p : right)
        polygon.append(p);
    for (int i = left.size() - 1; i >= 0; --i)
        polygon.append(left.at(i));
    return polygon;
}

} // namespace

bool GLaneConnector::LineEnds::operator==(const LineEnds& o) const
{
    return ok == o.ok && p0 == o.p0 && p1 == o.p1 && p2 == o.p2 && p3 == o.p3 && start == o.start
           && end == o.end && d1 == o.d1 && d2 == o.d2;
}

bool GLaneConnector::CurveInputs::operator==(const CurveInputs& o) const
{
    return from == o.from && to == o.to && hasRecord == o.hasRecord && ext1 == o.ext1 && ext2 == o.ext2
           && connectorCentre == o.connectorCentre && connectorLeft == o.connectorLeft
           && connectorRight == o.connectorRight && scale == o.scale && centre == o.centre && left == o.left
           && right == o.right && storedCentre == o.storedCentre;
}

GLaneConnector::LineEnds GLaneConnector::lineEnds(const QList<QPointF>& from, const QList<QPointF>& to,
                                                  const QList<QVector3D>& from3D, const QList<QVector3D>& to3D) const
{
    LineEnds ends;
    if (from.size() < 2 || to.size() < 2)
        return ends;
    ends.ok = true;
    ends.p0 = from.at(from.size() - 2);
    ends.p1 = from.last();
    ends.p2 = to.first();
    ends.p3 = to.at(1);
    ends.start = laneEnd3D(from3D, from, true);
    ends.end = laneEnd3D(to3D, to, false);
    controlDistances(connectorRecord(mpGConnector), gGeometryTools.distanceTwoPoint(ends.p1, ends.p2), ends.d1,
                     ends.d2);
    return ends;
}

GLaneConnector::LineEnds GLaneConnector::centreEnds()
{
    LineEnds ends;
    if (!mpFromGLane || !mpToGLane)
        return ends;
    if (mpLaneConnector && RoadItemTools::pointCount(mpLaneConnector->centerLinePointsJson) > 0)
        return ends;   // the stored line stands; nothing of the lanes is read
    ends = lineEnds(*mpFromGLane->centerPoints(), *mpToGLane->centerPoints(), mpFromGLane->mlCenterPoint3D,
                    mpToGLane->mlCenterPoint3D);
    if (!ends.ok)
        return ends;
    const Connector* record = connectorRecord(mpGConnector);
    const int n = mpGConnector ? mpGConnector->mlCenterPoint.size() : 0;
    // A straight piece (the links' ends touch) asks no hook.
    if (n != 2 && !efficiencySkipsHook())
        applyCurveHook(record, ends.d1, ends.d2);
    return ends;
}

GLaneConnector::LineEnds GLaneConnector::borderEnds(bool left)
{
    LineEnds ends;
    if (!mpFromGLane || !mpToGLane)
        return ends;
    ends = lineEnds(left ? mpFromGLane->mlLeftBreakPoint : mpFromGLane->mlRightBreakPoint,
                    left ? mpToGLane->mlLeftBreakPoint : mpToGLane->mlRightBreakPoint,
                    left ? mpFromGLane->mlLeftBreakPoint3D : mpFromGLane->mlRightBreakPoint3D,
                    left ? mpToGLane->mlLeftBreakPoint3D : mpToGLane->mlRightBreakPoint3D);
    if (ends.ok)
        applyCurveHook(connectorRecord(mpGConnector), ends.d1, ends.d2);
    return ends;
}

GLaneConnector::CurveInputs GLaneConnector::curveInputs()
{
    CurveInputs inputs;
    inputs.from = mpFromGLane;
    inputs.to = mpToGLane;
    if (mpLaneConnector)
        inputs.storedCentre = mpLaneConnector->centerLinePointsJson;
    if (const Connector* record = connectorRecord(mpGConnector)) {
        inputs.hasRecord = true;
        inputs.ext1 = record->ext1;
        inputs.ext2 = record->ext2;
    }
    if (mpGConnector) {
        inputs.connectorCentre = mpGConnector->mlCenterPoint.size();
        inputs.connectorLeft = mpGConnector->mlLeftBreakPoint.size();
        inputs.connectorRight = mpGConnector->mlRightBreakPoint.size();
    }
    inputs.scale = RoadItemTools::netScale();
    // The hook is asked in the order the lines are computed: centre, left, right.
    inputs.centre = centreEnds();
    inputs.left = borderEnds(true);
    inputs.right = borderEnds(false);
    return inputs;
}

void GLaneConnector::calculateCenterPoints()
{
    mbCurveKnown = false;
    centreLine(centreEnds());
}

void GLaneConnector::centreLine(const LineEnds& ends)
{
    mlCenterPoint.clear();
    mlCenterPoint3D.clear();
    QList<QVector3D> stored;
    if (mpLaneConnector && !mpLaneConnector->centerLinePointsJson.isEmpty())
        stored = RoadItemTools::readPoints(mpLaneConnector->centerLinePointsJson);

    if (!stored.isEmpty()) {
        for (const QVector3D& p : stored) {
            mlCenterPoint.append(p.toPointF());
            mlCenterPoint3D.append(p);
        }
        calculateLength();
        calcSegmLength();
        mlSegmData = SegmData::calcSegmData(mlCenterPoint);
    } else if (ends.ok) {
        const int n = mpGConnector ? mpGConnector->mlCenterPoint.size() : 0;
        if (n == 2) {
            // The links' ends touch: a straight piece.
            mlCenterPoint = {ends.p1, ends.p2};
        } else {
            gGeometryTools.curvature2(ends.p0, ends.p1, ends.p2, ends.p3, ends.d1, ends.d2, mlCenterPoint, n);
        }
        calculateLength();
        calcSegmLength();
        mlSegmData = SegmData::calcSegmData(mlCenterPoint);

        // z_i = a + (b − a)·S_i / L: linear in the distance along the curve.
        const double a = ends.start.z();
        const double b = ends.end.z();
        double travelled = 0.0;
        mlCenterPoint3D.reserve(mlCenterPoint.size());
        for (int i = 0; i < mlCenterPoint.size(); ++i) {
            if (i > 0)
                travelled += gGeometryTools.distanceTwoPoint(mlCenterPoint.at(i - 1), mlCenterPoint.at(i));
            // A curve of length 0 has no direction to spread the rise over: it keeps the from-lane's height.
            const double z = mLength > 0.0 ? a + (b - a) * travelled / mLength : a;
            mlCenterPoint3D.append(RoadItemTools::at(mlCenterPoint.at(i), z));
        }
    }
    mlCenterLinePoint = mlCenterPoint;
    calculateLaneLinePoint(mlCenterPoint, mlCenterLaneLine);
}

void GLaneConnector::calculateLeftBreakPoints()
{
    mbCurveKnown = false;
    borderLine(true, borderEnds(true));
}

void GLaneConnector::calculateRightBreakPoints()
{
    mbCurveKnown = false;
    borderLine(false, borderEnds(false));
}

void GLaneConnector::borderLine(bool left, const LineEnds& ends)
{
    if (left) {
        if (ends.ok)
            computeBorder(true, ends);
        calculateLaneLinePoint(mlLeftBreakPoint, mlLeftLaneLine);
        return;
    }
    if (!ends.ok)
        return;
    computeBorder(false, ends);
    calculateLaneLinePoint(mlRightBreakPoint, mlRightLaneLine);
}

void GLaneConnector::computeBorder(bool left, const LineEnds& ends)
{
    QList<QPointF>& border = left ? mlLeftBreakPoint : mlRightBreakPoint;
    QList<QVector3D>& border3D = left ? mlLeftBreakPoint3D : mlRightBreakPoint3D;

    const Connector* record = connectorRecord(mpGConnector);
    int n = mlCenterPoint.size();
    if (hasExtSettings(record) && mpGConnector)
        n = left ? mpGConnector->mlLeftBreakPoint.size() : mpGConnector->mlRightBreakPoint.size();
    border.clear();
    gGeometryTools.curvature2(ends.p0, ends.p1, ends.p2, ends.p3, ends.d1, ends.d2, border, n);

    // The ends keep the lanes' own 3D points; inner points rise linearly:
    // z_j = v + (w − v)·T_j / T.
    border3D.clear();
    if (border.isEmpty())
        return;
    const double T = polylineLength(border);
    const double v = ends.start.z();
    const double w = ends.end.z();
    border3D.reserve(border.size());
    border3D.append(ends.start);
    double travelled = 0.0;
    for (int j = 1; j + 1 < border.size(); ++j) {
        travelled += gGeometryTools.distanceTwoPoint(border.at(j - 1), border.at(j));
        // A border of length 0 keeps the from-lane's height.
        const double z = T > 0.0 ? v + (w - v) * travelled / T : v;
        border3D.append(RoadItemTools::at(border.at(j), z));
    }
    border3D.append(ends.end);
}

void GLaneConnector::calculateLaneLinePoint(const QList<QPointF>& line, QList<QList<QPointF>>& dashes)
{
    dashes.clear();
    const double D = RoadItemTools::m2p(kDashMetres);
    const double G = RoadItemTools::m2p(kGapMetres);
    const double P = D + G;
    if (line.size() < 2)
        return;
    // r: distance into the next segment where the next dash starts, plus the
    // part of a dash begun earlier that is still to be drawn.
    double r = 0.0;
    for (int i = 0; i + 1 < line.size(); ++i) {
        const QPointF A = line.at(i);
        const QPointF B = line.at(i + 1);
        const double f = gGeometryTools.distanceTwoPoint(A, B);
        const auto dash = [&](double from, double to) {
            dashes.append({gGeometryTools.pointOnLine(A, B, from), gGeometryTools.pointOnLine(A, B, to)});
        };
        if (r > G)
            dash(0.0, qMin(f, r - G));
        if (r > f) {
            r -= f;
            continue;
        }
        const int k = int((f - r) / P);
        for (int j = 0; j < k; ++j)
            dash(r + j * P, r + j * P + D);
        const double q = r + k * P;
        const double rest = f - q;
        if (rest > D) {
            dash(q, q + D);
            r = G - (rest - D);
        } else {
            dash(q, f);
            r = D - rest + G;
        }
    }
}

void GLaneConnector::calculateLength()
{
    mLength = polylineLength(mlCenterPoint);
    if (mpLaneConnector)
        mpLaneConnector->mLength = mLength;
}

void GLaneConnector::calcSegmLength()
{
    // The length itself is calculateLength's.
    RoadItemTools::resetSegmentLengths(mlCenterPoint, mpSegmLength, mSegmCount);
}

void GLaneConnector::computeLines(const CurveInputs& inputs)
{
    centreLine(inputs.centre);
    borderLine(true, inputs.left);
    borderLine(false, inputs.right);
    buildVirtualLaneConnector();
    calculateLength();
    calcSegmLength();
    mlSegmData = SegmData::calcSegmData(mlCenterPoint);
    // Virtual lanes bring their own lines, which the inputs do not hold.
    mbCurveKnown = mpFromGLane && mpToGLane && mpFromGLane->virtualLaneCount() == 0
                   && mpToGLane->virtualLaneCount() == 0;
    if (mbCurveKnown)
        mLastCurveInputs = inputs;
}

void GLaneConnector::adjust()
{
    // The connector adjusts its lane connectors right after making them;
    // when nothing they are made of moved since, the lines stand as they are.
    const CurveInputs inputs = curveInputs();
    if (!mbCurveKnown || !(inputs == mLastCurveInputs))
        computeLines(inputs);
    // Announced before the rectangle changes, so the scene's index drops the old one.
    prepareGeometryChange();
    adjustShapeAndRect();
    calcPolygon();
}

void GLaneConnector::calcuPointsAndLength()
{
    if (!mpFromGLane || !mpToGLane)
        return;
    computeLines(curveInputs());
}

void GLaneConnector::adjustShapeAndRect()
{
    const QPolygonF outline = outlineOf(mlRightBreakPoint, mlLeftBreakPoint);
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    mShape = path;
    const double near = RoadItemTools::m2p(kRectMarginNear);
    const double far = RoadItemTools::m2p(kRectMarginFar);
    mRect = outline.boundingRect().normalized().adjusted(-near, -near, far, far);
}

void GLaneConnector::calcPolygon()
{
    mPolygon = outlineOf(mlRightBreakPoint, mlLeftBreakPoint);
}

void GLaneConnector::buildJsonPoints()
{
    if (!mpLaneConnector)
        return;
    mpLaneConnector->centerLinePointsJson = RoadItemTools::toJson(mlCenterPoint3D);
    mpLaneConnector->leftBreakPointsJson = RoadItemTools::toJson(mlLeftBreakPoint3D);
    mpLaneConnector->rightBreakPointsJson = RoadItemTools::toJson(mlRightBreakPoint3D);
}

void GLaneConnector::reBuildPoints(QMap<QString, QList<QVector3D>> points)
{
    const QList<QVector3D> centre = points.value(QStringLiteral("center"));
    const QList<QVector3D> left = points.value(QStringLiteral("left"));
    const QList<QVector3D> right = points.value(QStringLiteral("right"));
    if (centre.size() < 2 || left.size() < 2 || right.size() < 2)
        return;
    mbCurveKnown = false;
    mlCenterPoint3D = centre;
    mlLeftBreakPoint3D = left;
    mlRightBreakPoint3D = right;
    mlCenterPoint = RoadItemTools::plane(centre);
    mlLeftBreakPoint = RoadItemTools::plane(left);
    mlRightBreakPoint = RoadItemTools::plane(right);
}
