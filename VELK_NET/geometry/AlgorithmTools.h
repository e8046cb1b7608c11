#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtCore/QVector>

#include <memory>

// Smooth curves: cubic Bezier curves from four control points, control points
// from neighbouring anchors, even resampling of a polyline by arc length, and a
// natural cubic spline through way points (what the editors' smooth-curve
// command uses). No shared state: the global instance serves any thread. Bad
// input gives an empty list; only curveByWaypoints writes to the Qt message log.
class VELK_NET_EXPORT AlgorithmTools
{
public:
    AlgorithmTools();
    ~AlgorithmTools();
    AlgorithmTools(const AlgorithmTools&) = delete;
    AlgorithmTools& operator=(const AlgorithmTools&) = delete;

    // (1-t)^3 P0 + 3(1-t)^2 t P1 + 3(1-t) t^2 P2 + t^3 P3, t bounded to [0, 1].
    QPointF calcBezierL3CurvePoint(double t, const QPointF& P0, const QPointF& P1,
                                   const QPointF& P2, const QPointF& P3) const;
    // count points from P0 to P3 evenly in t; a count below 1 means 100.
    QList<QPointF> calcBezierCurvePoints(const QPointF& P0, const QPointF& P1, const QPointF& P2,
                                         const QPointF& P3, int count) const;
    // About one point per spacing along the curve; empty for a spacing below 0.1.
    QList<QPointF> calcBezierCurvePoints(const QPointF& P0, const QPointF& P1, const QPointF& P2,
                                         const QPointF& P3, double spacing) const;
    // A + 0.2 (C - B); A when B and C coincide.
    QPointF calcBezierControlPointByThreeAnchorPoints(const QPointF& A, const QPointF& B,
                                                      const QPointF& C) const;
    // Control points of the piece A-B from its neighbours (null: A or B itself).
    QPair<QPointF, QPointF> calcTwoBezierControlPointsByFourAnchorPoints(
        const QPointF& A, const QPointF& B, const QPointF* before, const QPointF* after) const;
    // Cumulative chord lengths normalised to [0, 1]; empty for mismatched or
    // too short series.
    QVector<double> calcTs(const QVector<double>& xs, const QVector<double>& ys) const;
    // count points spaced evenly by length along the polyline itself.
    QList<QPointF> calcCubicSpline(const QList<QPointF>& polyline, int count) const;
    // count points of a natural cubic spline over the chord length through the
    // way points, from the first to the last.
    QList<QPointF> curveByWaypoints(const QList<QPointF>& points, int count) const;

private:
    class Smoother;

    // Piecewise linear, despite its name: the values at the queries, with
    // queries beyond the last knot extrapolated from the first interval.
    QVector<double> cubicSplineInterpolation(const QVector<double>& countOf,
                                             const QVector<double>& values,
                                             const QVector<double>& knots,
                                             const QVector<double>& queries) const;

    std::unique_ptr<Smoother> mpSmoother;
};

// The shared instance, created when the library is loaded.
extern VELK_NET_EXPORT AlgorithmTools gAlgorithmTools;
