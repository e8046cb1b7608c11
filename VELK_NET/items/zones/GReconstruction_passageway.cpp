// GReconstruction: where the passageway starts and ends, the stored lane
// geometry of the work link and the diverted lane geometry.

#include "VELK_NET/items/zones/GReconstruction.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/geometry/Geometry3dTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/ReconstructionGeometry.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"

#include <algorithm>

using ReconstructionGeometry::pointAlong;

bool GReconstruction::passagewayEnds(double& start, double& end) const
{
    if (!mpGRoadWorkZone || !mpGRoadWorkZone->mpRoadWorkZone)
        return false;
    const RoadWorkZone& zone = *mpGRoadWorkZone->mpRoadWorkZone;
    const double m = ZoneFootprint::metre();
    // Before the transition, else 10 m before the buffer, else 20 m before the work area.
    start = zone.location - 20.0 * m;
    if (zone.dispUpTransitionLogo)
        start = zone.location - zone.upBufferLength - zone.upTransitionLength;
    else if (zone.dispBufferLogo)
        start = zone.location - zone.upBufferLength - 10.0 * m;
    // After the downstream transition, else 20 m after the work area.
    end = zone.zoneLength + zone.location + 20.0 * m;
    if (zone.dispDownTransitionLogo)
        end = zone.zoneLength + zone.location + zone.downTransitionLength;
    return true;
}

void GReconstruction::adjustPassageway()
{
    GLink* work = workLink();
    double S = 0.0;
    double E = 0.0;
    if (!work || !mpReconstruction || !passagewayEnds(S, E))
        return;
    const RoadWorkZone& zone = *mpGRoadWorkZone->mpRoadWorkZone;
    const QList<QPointF> line =
        ReconstructionGeometry::middleLine(work, ReconstructionGeometry::laneNumbers(zone.lanes));
    mrPassagewayStart = S;
    mrPassagewayEnd = E;
    mrEndToLinkEnd = (work->mpLink ? work->mpLink->length : 0.0) - E;

    GLink* borrowed = borrowedLink();
    if (!mpGLimitedZone || !mpGLimitedZone->mpLimitedZone || !borrowed || line.isEmpty())
        return;
    const QList<QPointF> limitedLine = ReconstructionGeometry::middleLine(
        borrowed, ReconstructionGeometry::laneNumbers(mpGLimitedZone->mpLimitedZone->lanes));
    if (limitedLine.isEmpty())
        return;
    // Points off the line stay at the scene origin (the borrowing refuses such a passageway first).
    QPointF pS;
    QPointF pE;
    pointAlong(line, S, pS);
    pointAlong(line, E, pE);
    const double dS = gGeometryTools.distToFirstPoint(pS, &line);
    const double dE = gGeometryTools.distToFirstPoint(pE, &line);
    const double P = mpReconstruction->passagewayLength;
    QPointF pS2;
    QPointF pE2;
    int ignored = -1;
    gGeometryTools.getPointAndIndexByPointAndDist(pS, P, line, pS2, ignored);
    gGeometryTools.getPointAndIndexByPointAndDist(pS, dE - dS - P, line, pE2, ignored);
    // The borrowed link runs the other way: its start lies opposite the exit transition.
    ZoneFootprint::placeHandle(mpGLimitedZone, mpGLimitedZone->mpStartVertex, ZoneFootprint::foot(limitedLine, pE2));
    ZoneFootprint::placeHandle(mpGLimitedZone, mpGLimitedZone->mpEndVertex, ZoneFootprint::foot(limitedLine, pS2));
    mpGLimitedZone->adjust();
}

void GReconstruction::createPassagewayLanePoint()
{
    QList<PassagewayLanePoint*> points;
    if (ReconstructionGeometry::samplePassagewayLanePoints(workLink(), mpReconstruction, points))
        ReconstructionGeometry::replacePassagewayLanePoints(mpReconstruction, points);
}

void GReconstruction::calcMovedPassagewayLanePoint()
{
    GLink* work = workLink();
    GLink* borrowed = borrowedLink();
    if (!work || !borrowed || !mpGLimitedZone || !mpGLimitedZone->mpLimitedZone)
        return;
    ListHash<GLane*> workLanes = work->mlGLane;
    ListHash<GLane*> borrowedLanes = borrowed->mlGLane;
    const int n = workLanes.count();
    const int m = borrowedLanes.count();
    const int k = mBorrowedNum;
    // 1. Borrowed lanes m - k ... m - 1; diverted lanes n - 1 down to n - k.
    QList<GLane*> targets;
    QList<GLane*> diverted;
    for (int j = 0; j < k; ++j) {
        if (m - k + j >= 0 && m - k + j < m)
            targets.append(borrowedLanes.at(m - k + j));
        if (n - 1 - j >= 0)
            diverted.append(workLanes.at(n - 1 - j));
    }
    if (targets.isEmpty() || diverted.isEmpty())
        return;
    const int count = std::min(targets.size(), diverted.size());

    // 2. The work link's lanes as they are.
    mlLanePoints.clear();
    for (int i = 0; i < n; ++i)
        mlLanePoints.append(ReconstructionGeometry::lanePoints(workLanes.at(i)));
    mlOriginLanePoints = mlLanePoints;

    const double L = mpGLimitedZone->mpLimitedZone->location;
    const double Z = mpGLimitedZone->mpLimitedZone->zoneLength;
    Geometry3dTools tools;
    for (int j = 0; j < count; ++j) {
        GLane* B = targets.at(j);
        GLane* W = diverted.at(j);
        // 3.1 On the borrowed lane, from the far end of the limited zone back to its start.
        const ReconstructionGeometry::Path path = ReconstructionGeometry::pathAgainst(B, L, Z);
        if (path.points.size() < 2)
            continue;
        // 3.2 The passageway's ends on the diverted lane.
        const QList<QPointF>& Wc = *W->centerPoints();
        QPointF pS;
        QPointF pE;
        int iS = -1;
        int iE = -1;
        pointAlong(Wc, mrPassagewayStart, pS, &iS);
        pointAlong(Wc, mrPassagewayEnd, pE, &iE);
        if (iS < 0 || iE < 0)
            continue;
        QVector3D vS;
        QVector3D vE;
        ReconstructionGeometry::pointAlong3D(W->mlCenterPoint3D, mrPassagewayStart, vS);
        ReconstructionGeometry::pointAlong3D(W->mlCenterPoint3D, mrPassagewayEnd, vE);
        QVector3D lS3;
        QVector3D rS3;
        QVector3D lE3;
        QVector3D rE3;
        int ignored = -1;
        tools.getNearestProof3dFromPointToPoints(vS, W->mlLeftBreakPoint3D, lS3, ignored);
        tools.getNearestProof3dFromPointToPoints(vS, W->mlRightBreakPoint3D, rS3, ignored);
        tools.getNearestProof3dFromPointToPoints(vE, W->mlLeftBreakPoint3D, lE3, ignored);
        tools.getNearestProof3dFromPointToPoints(vE, W->mlRightBreakPoint3D, rE3, ignored);

        // 3.3 The centre curves; every diverted lane gets the first lane's point counts.
        QList<QPointF> entry;
        QList<QPointF> exit;
        const int c1 = j == 0 ? -1 : mEntryCurveCount;
        const int c2 = j == 0 ? -1 : mExitCurveCount;
        passagewayCurvature(pS, path.points.first(), iS, 1, Wc, path.points, entry, c1);
        passagewayCurvature(path.points.last(), pE, path.points.size() - 2, iE + 1, path.points, Wc, exit, c2);
        if (j == 0) {
            mEntryCurveCount = entry.size() < 1 ? -1 : int(entry.size());
            mExitCurveCount = exit.size() < 1 ? -1 : int(exit.size());
        }

        // 3.4 The borrowed lane's borders, seen in the work direction.
        const ReconstructionGeometry::Path leftPath = ReconstructionGeometry::feetOf(path, B->mlRightBreakPoint,
                                                                                     B->mlRightBreakPoint3D);
        const ReconstructionGeometry::Path rightPath = ReconstructionGeometry::feetOf(path, B->mlLeftBreakPoint,
                                                                                      B->mlLeftBreakPoint3D);
        // 3.5 The border curves, as many points as the centre curves.
        const QPointF lS = ZoneFootprint::foot(W->mlLeftBreakPoint, pS);
        const QPointF lE = ZoneFootprint::foot(W->mlLeftBreakPoint, pE);
        const QPointF rS = ZoneFootprint::foot(W->mlRightBreakPoint, pS);
        const QPointF rE = ZoneFootprint::foot(W->mlRightBreakPoint, pE);
        QList<QPointF> leftEntry;
        QList<QPointF> leftExit;
        QList<QPointF> rightEntry;
        QList<QPointF> rightExit;
        passagewayCurvature(lS, leftPath.points.first(), iS, 1, W->mlLeftBreakPoint, leftPath.points, leftEntry,
                            entry.size());
        passagewayCurvature(leftPath.points.last(), lE, leftPath.points.size() - 2, iE + 1, leftPath.points,
                            W->mlLeftBreakPoint, leftExit, exit.size());
        passagewayCurvature(rS, rightPath.points.first(), iS, 1, W->mlRightBreakPoint, rightPath.points, rightEntry,
                            entry.size());
        passagewayCurvature(rightPath.points.last(), rE, rightPath.points.size() - 2, iE + 1, rightPath.points,
                            W->mlRightBreakPoint, rightExit, exit.size());
        // The lane rebuild needs three lines of one length.
        ReconstructionGeometry::resample(leftEntry, entry.size());
        ReconstructionGeometry::resample(rightEntry, entry.size());
        ReconstructionGeometry::resample(leftExit, exit.size());
        ReconstructionGeometry::resample(rightExit, exit.size());

        // 3.6 The new lines: own points, entry curve, path, exit curve, own points.
        using ReconstructionGeometry::divertedLine;
        const QList<QVector3D> centre3 =
            divertedLine(W->mlCenterPoint3D, iS, iE, entry, vS, path, exit, vE);
        const QList<QVector3D> left3 =
            divertedLine(W->mlLeftBreakPoint3D, iS, iE, leftEntry, lS3, leftPath, leftExit, lE3);
        const QList<QVector3D> right3 =
            divertedLine(W->mlRightBreakPoint3D, iS, iE, rightEntry, rS3, rightPath, rightExit, rE3);

        // 3.7 The lane next to the median: its median edge and the closure line.
        if (j == count - 1) {
            const ReconstructionGeometry::Path edge =
                ReconstructionGeometry::edgeLine(rightEntry, rS3, rightPath, rightExit, rE3);
            mlMedianEdgePoints = edge.points;
            mlMedianEdgePoint3Ds = edge.points3D;
            mlClosureLinePoints.clear();
            mlClosureLinePoint3Ds.clear();
            mlClosureLinePoints.append(rS);
            mlClosureLinePoint3Ds.append(rS3);
            for (int i = iS + 1; i <= iE && i < W->mlRightBreakPoint.size() && i < W->mlRightBreakPoint3D.size(); ++i) {
                mlClosureLinePoints.append(W->mlRightBreakPoint.at(i));
                mlClosureLinePoint3Ds.append(W->mlRightBreakPoint3D.at(i));
            }
            mlClosureLinePoints.append(rE);
            mlClosureLinePoint3Ds.append(rE3);
        }
        // 3.8 The lane farthest from the median: the edge to the borrowed link's own lanes.
        if (j == 0) {
            const ReconstructionGeometry::Path edge =
                ReconstructionGeometry::edgeLine(leftEntry, lS3, leftPath, leftExit, lE3);
            mlBorrowedEdgePoints = edge.points;
            mlBorrowedEdgePoint3Ds = edge.points3D;
        }
        // 3.9
        const int laneIndex = n - 1 - j;
        mlLanePoints[laneIndex] = {{QStringLiteral("center"), centre3},
                                   {QStringLiteral("left"), left3},
                                   {QStringLiteral("right"), right3}};
    }

    // 4. The lanes that stay follow the innermost lane's new point count.
    if (k < n) {
        const QList<QVector3D> guide = mlLanePoints.at(n - 1).value(QStringLiteral("center"));
        for (int j = 0; j < n - k; ++j) {
            GLane* lane = workLanes.at(j);
            QList<QVector3D> centre;
            QList<QVector3D> left;
            QList<QVector3D> right;
            for (const QVector3D& p : guide) {
                QVector3D f;
                int ignored = -1;
                tools.getNearestProof3dFromPointToPoints(p, lane->mlCenterPoint3D, f, ignored);
                centre.append(f);
                tools.getNearestProof3dFromPointToPoints(p, lane->mlLeftBreakPoint3D, f, ignored);
                left.append(f);
                tools.getNearestProof3dFromPointToPoints(p, lane->mlRightBreakPoint3D, f, ignored);
                right.append(f);
            }
            mlLanePoints[j] = {{QStringLiteral("center"), centre},
                               {QStringLiteral("left"), left},
                               {QStringLiteral("right"), right}};
        }
    }
    updateLinkBreakPoints();
}

void GReconstruction::passagewayCurvature(QPointF p1, QPointF p2, int i1, int i2, QList<QPointF> line1,
                                          QList<QPointF> line2, QList<QPointF>& out, int count)
{
    const double m = ZoneFootprint::metre();
    out.clear();
    if (line1.isEmpty() || line2.isEmpty()) {
        out = {p1, p2};
        return;
    }
    // 1. The tangent point behind p1 (one step further back when it is p1 itself).
    const int a = std::clamp(i1, 0, int(line1.size()) - 1);
    QPointF e = line1.at(a);
    if (gGeometryTools.distanceTwoPoint(e, p1) < 0.001 * m && line1.size() > 3) {
        if (a >= 1)
            e = line1.at(a - 1);
        else
            // At the line's very start: the direction p1 leaves in, mirrored behind it.
            e = p1 - (line1.at(a + 1) - p1);
    }
    // 2. The tangent point beyond p2 (one step further on when it is p2 itself).
    const int b = std::clamp(i2, 0, int(line2.size()) - 1);
    QPointF f = line2.at(b);
    if (gGeometryTools.distanceTwoPoint(f, p2) < 0.001 * m && line2.size() > 3) {
        if (b + 1 < line2.size())
            f = line2.at(b + 1);
        else
            f = p2 + (p2 - line2.at(b - 1));
    }
    // 3. and 4.
    const double d = gGeometryTools.distanceTwoPoint(p1, p2);
    if (d < 0.000001 * m) {
        out = {p1, p2};
        return;
    }
    const double g = 0.293 * d;
    if (count < 1)
        gGeometryTools.curvature(e, p1, p2, f, g, g, out, 5.0 * m);
    else
        gGeometryTools.curvature2(e, p1, p2, f, g, out, count);
    // 5.
    if (out.size() < 2)
        out = {p1, p2};
}

void GReconstruction::updateLinkBreakPoints()
{
    GLink* work = workLink();
    const int n = work ? work->laneCount() : mlLanePoints.size();
    if (n <= 0 || n / 2 >= mlLanePoints.size())
        return;
    mlCenterLinePoints =
        mlLanePoints.at(n / 2).value(n % 2 == 1 ? QStringLiteral("center") : QStringLiteral("right"));
}
