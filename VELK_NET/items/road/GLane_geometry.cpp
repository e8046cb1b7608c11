// GLane: centre line, borders, heights, segment table, lane-line dashes and
// the stored point sets. Offsets are measured from the link's vertex polyline,
// positive to the right of the direction of travel.

#include "VELK_NET/items/road/GLane.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtCore/QJsonArray>

#include <cmath>

double GLane::offsetFromLink(double fractionOfOwnWidth) const
{
    const Link* link = mpGLink ? mpGLink->mpLink : nullptr;
    if (!link || !mpLane)
        return 0.0;
    // W/2 - (w1 + ... + w(n-1)) - fraction * wn  [metres]
    double offset = link->width() / 2.0;
    const int n = mpLane->serialNumber;
    for (int k = 0; k < n - 1 && k < link->mlLane.size(); ++k)
        offset -= link->mlLane.at(k)->width;
    return offset - fractionOfOwnWidth * mpLane->width;
}

double GLane::heightAt(int index) const
{
    const Link* link = mpGLink ? mpGLink->mpLink : nullptr;
    if (!link || index < 0 || index >= link->mlVertex.size())
        return 0.0;
    return link->mlVertex.at(index)->z;
}

QList<QPointF> GLane::v3listToPList(const QList<QVector3D>& list)
{
    return RoadItemTools::plane(list);
}

void GLane::calculateCenterPoints()
{
    markGeometryEdited();
    mlCenterPoint.clear();
    mlCenterPoint3D.clear();
    QList<QVector3D> stored;
    if (mpLane && !mpLane->centerLinePointsJson.isEmpty()) {
        stored = RoadItemTools::readPoints(mpLane->centerLinePointsJson);
        const int vertexCount = mpGLink && mpGLink->mpLink ? mpGLink->mpLink->mlVertex.size() : 0;
        if (stored.size() != vertexCount) {
            // The stored line belongs to another shape of the link: all three go.
            stored.clear();
            mpLane->centerLinePointsJson = QJsonObject();
            mpLane->leftBreakPointsJson = QJsonObject();
            mpLane->rightBreakPointsJson = QJsonObject();
        }
    }
    if (!stored.isEmpty()) {
        for (const QVector3D& p : stored) {
            mlCenterPoint.append(p.toPointF());
            mlCenterPoint3D.append(p);
        }
    } else {
        clearCenterPoints();
        QList<QPointF> linkPoints;
        if (mpGLink)
            mpGLink->getPointList(linkPoints);
        QList<QPointF> centre;
        gGeometryTools.borderlineBreakPoints(linkPoints, RoadItemTools::m2p(offsetFromLink(0.5)), centre);
        // Nodes come from the shared pool (its lock), then join the chain (the chain's lock).
        for (const QPointF& p : centre) {
            MemCache::MemNode<QPointF>* node = gPointMemPool.take();
            node->data = p;
            mCenterPointChain.append(node);
        }
        centerPoints();
        for (int j = 0; j < mlCenterPoint.size(); ++j)
            mlCenterPoint3D.append(RoadItemTools::at(mlCenterPoint.at(j), heightAt(j)));
    }
    mlCenterLinePoint = mlCenterPoint;
}

const QList<QPointF>* GLane::centerPoints()
{
    if (mlCenterPoint.isEmpty())
        mlCenterPoint = mCenterPointChain.values<QList<QPointF>>();
    return &mlCenterPoint;
}

void GLane::clearCenterPoints()
{
    markGeometryEdited();
    mCenterPointChain.drain(gPointMemPool);
}

void GLane::calculateLeftBreakPoints()
{
    calculateBorder(true);
}

void GLane::calculateRightBreakPoints()
{
    calculateBorder(false);
    calculateLaneLinePoint();
}

void GLane::calculateBorder(bool left)
{
    QList<QPointF>& border = left ? mlLeftBreakPoint : mlRightBreakPoint;
    QList<QVector3D>& border3D = left ? mlLeftBreakPoint3D : mlRightBreakPoint3D;
    border.clear();
    border3D.clear();
    if (!mpLane)
        return;
    const QJsonObject& stored = left ? mpLane->leftBreakPointsJson : mpLane->rightBreakPointsJson;
    if (stored.isEmpty()) {
        QList<QPointF> linkPoints;
        mpGLink->getPointList(linkPoints);
        gGeometryTools.borderlineBreakPoints(linkPoints, RoadItemTools::m2p(offsetFromLink(left ? 1.0 : 0.0)),
                                             border);
        for (int j = 0; j < border.size(); ++j)
            border3D.append(RoadItemTools::at(border.at(j), heightAt(j)));
        return;
    }
    const QJsonArray data = stored.value(QStringLiteral("data")).toArray();
    for (int i = 0; i < data.size(); ++i) {
        const QJsonObject point = data.at(i).toObject();
        const QPointF p(point.value(QStringLiteral("x")).toDouble(), point.value(QStringLiteral("y")).toDouble());
        const QJsonValue z = point.value(QStringLiteral("z"));
        // An explicit null takes the link's own height; a missing "z" reads as 0.
        const double height = z.isNull() ? heightAt(i) : z.toDouble();
        border.append(p);
        border3D.append(RoadItemTools::at(p, height));
    }
}

void GLane::calculateLaneLinePoint()
{
    mlLaneLine.clear();
    if (!gpView)
        return;
    const double dash = RoadItemTools::m2p(kDashMetres);
    const double gap = RoadItemTools::m2p(kGapMetres);
    const double L = gGeometryTools.lengthOfLine(mlRightBreakPoint);
    if (mlRightBreakPoint.size() < 2 || L <= 0.0)
        return;
    // A lane far longer than any road (a damaged coordinate) gets no dashes:
    // counting them out would not end.
    constexpr double kLaneMostDashes = 1.0e6;
    const double step = dash + gap;
    if (!(step > 0.0) || !std::isfinite(L) || L / step > kLaneMostDashes)
        return;
    QList<double> cumulative;
    cumulative.reserve(mlRightBreakPoint.size());
    cumulative.append(0.0);
    for (int i = 1; i < mlRightBreakPoint.size(); ++i)
        cumulative.append(cumulative.last()
                          + gGeometryTools.distanceTwoPoint(mlRightBreakPoint.at(i - 1), mlRightBreakPoint.at(i)));
    double start = 0.0;
    while (L >= start + dash / 2.0) {
        const double end = L > start + dash ? start + dash : L;
        if (end - start < dash / 2.0)
            break;
        QList<QPointF> piece;
        piece.append(gGeometryTools.pointOnLine(mlRightBreakPoint, start));
        for (int i = 1; i + 1 < mlRightBreakPoint.size(); ++i) {
            if (cumulative.at(i) > start && cumulative.at(i) < end)
                piece.append(mlRightBreakPoint.at(i));
        }
        piece.append(gGeometryTools.pointOnLine(mlRightBreakPoint, end));
        if (piece.size() > 1 && gGeometryTools.distanceTwoPoint(piece.first(), piece.last()) >= dash / 2.0)
            mlLaneLine.append(piece);
        start += dash + gap;
    }
}

void GLane::calcSegmLength()
{
    markGeometryEdited();
    const double total = RoadItemTools::resetSegmentLengths(mlCenterPoint, mpSegmLength, mSegmCount);
    if (mpLane)
        mpLane->mLength = total;
}

double GLane::segmLength(int index) const
{
    return RoadItemTools::segmentLength(mpSegmLength, mSegmCount, index);
}

void GLane::buildJsonPoints()
{
    markGeometryEdited();
    if (!mpLane)
        return;
    mpLane->centerLinePointsJson = RoadItemTools::toJson(mlCenterPoint3D);
    mpLane->leftBreakPointsJson = RoadItemTools::toJson(mlLeftBreakPoint3D);
    mpLane->rightBreakPointsJson = RoadItemTools::toJson(mlRightBreakPoint3D);
}

void GLane::reBuildCenterAndMarginPoints(QMap<QString, QList<QVector3D>> points)
{
    markGeometryEdited();
    const QList<QVector3D> left = points.value(QStringLiteral("left"));
    const QList<QVector3D> center = points.value(QStringLiteral("center"));
    const QList<QVector3D> right = points.value(QStringLiteral("right"));
    if (left.size() <= 1 || left.size() != center.size() || left.size() != right.size())
        return;
    mlCenterPoint3D = center;
    mlLeftBreakPoint3D = left;
    mlRightBreakPoint3D = right;
    mlCenterPoint = v3listToPList(center);
    mlLeftBreakPoint = v3listToPList(left);
    mlRightBreakPoint = v3listToPList(right);
    mlCenterLinePoint = mlCenterPoint;
    if (mpLane) {
        // Width = mean distance between the borders, in metres.
        double sum = 0.0;
        for (int i = 0; i < mlLeftBreakPoint.size(); ++i)
            sum += gGeometryTools.distanceTwoPoint(mlRightBreakPoint.at(i), mlLeftBreakPoint.at(i));
        mpLane->width = sum / mlLeftBreakPoint.size() * RoadItemTools::netScale();
    }
    calcSegmLength();
    mlSegmData = SegmData::calcSegmData(mlCenterPoint);
    buildVirtualLane();
}

QList<QPointF> GLane::centerBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlCenterPoint, withLM(unit));
}

QList<QPointF> GLane::leftBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlLeftBreakPoint, withLM(unit));
}

QList<QPointF> GLane::rightBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlRightBreakPoint, withLM(unit));
}

QList<QVector3D> GLane::centerBreakPoint3Ds(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlCenterPoint3D, withLM(unit));
}

QList<QVector3D> GLane::leftBreakPoint3Ds(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlLeftBreakPoint3D, withLM(unit));
}

QList<QVector3D> GLane::rightBreakPoint3Ds(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlRightBreakPoint3D, withLM(unit));
}
