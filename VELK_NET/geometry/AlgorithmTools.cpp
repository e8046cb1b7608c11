#include "VELK_NET/geometry/AlgorithmTools.h"

#include "VELK_NET/geometry/GeometryTools.h"

#include <QtCore/QDebug>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <climits>
#include <cmath>

AlgorithmTools gAlgorithmTools;

namespace {

// Sample count used when a caller asks for fewer than one point.
constexpr int kDefaultCount = 100;
// Samples of a Bezier curve taken to measure its length.
constexpr int kLengthSamples = 50;
// Smallest spacing for which a Bezier curve is sampled by length.
constexpr double kMinSpacing = 0.1;
// Share of the neighbouring anchors' distance at which a control point lies.
constexpr double kAnchorWeight = 0.2;

// Parameter of sample i of count, from 0 to 1. A single sample sits at the
// start (i / (count - 1) would be 0 / 0).
double evenParameter(int i, int count)
{
    return count > 1 ? double(i) / double(count - 1) : 0.0;
}

void splitSeries(const QList<QPointF>& points, QVector<double>& xs, QVector<double>& ys)
{
    xs.reserve(points.size());
    ys.reserve(points.size());
    for (const QPointF& P : points) {
        xs.append(P.x());
        ys.append(P.y());
    }
}

QList<QPointF> zipSeries(const QVector<double>& xs, const QVector<double>& ys)
{
    QList<QPointF> points;
    const int n = std::min(xs.size(), ys.size());
    points.reserve(n);
    for (int i = 0; i < n; ++i)
        points.append(QPointF(xs[i], ys[i]));
    return points;
}

} // namespace

// Natural cubic spline through way points over their chord length. Holds no
// data; carries out AlgorithmTools::curveByWaypoints.
class AlgorithmTools::Smoother
{
public:
    // count samples of x(s) and y(s) with the second derivatives at the ends
    // fixed to the given values. False (and a warning in the message log) when
    // the series are unusable.
    bool smooth(const QVector<double>& xs, const QVector<double>& ys, int count, double xStart,
                double xEnd, double yStart, double yEnd, QVector<double>& outX,
                QVector<double>& outY) const;

private:
    static QVector<double> secondDerivatives(const QVector<double>& s, const QVector<double>& v,
                                             double startValue, double endValue);
    static double evaluate(const QVector<double>& s, const QVector<double>& v,
                           const QVector<double>& M, double at);
};

bool AlgorithmTools::Smoother::smooth(const QVector<double>& xs, const QVector<double>& ys,
                                      int count, double xStart, double xEnd, double yStart,
                                      double yEnd, QVector<double>& outX,
                                      QVector<double>& outY) const
{
    if (xs.isEmpty() || ys.isEmpty() || xs.size() != ys.size()) {
        qWarning("Input vectors x and y must be non-empty and of the same size.");
        return false;
    }
    if (xs.size() < 2) {
        qWarning("Input vectors x and y must have at least 2 points.");
        return false;
    }

    // Knots at the cumulative chord length. A way point equal to the one before
    // it adds an interval of length 0, which the spline would divide by; the
    // curve passes through it anyway, so it is left out.
    QVector<double> s{0.0};
    QVector<double> x{xs.first()};
    QVector<double> y{ys.first()};
    for (int i = 1; i < xs.size(); ++i) {
        const double chord = std::sqrt((xs[i] - x.last()) * (xs[i] - x.last())
                                       + (ys[i] - y.last()) * (ys[i] - y.last()));
        if (!(chord > 0.0))
            continue;
        s.append(s.last() + chord);
        x.append(xs[i]);
        y.append(ys[i]);
    }
    const double total = s.last();

    outX.clear();
    outY.clear();
    if (count >= 1) {
        outX.reserve(count);
        outY.reserve(count);
        if (s.size() < 2) {
            // Every way point is the same point: the curve is that point.
            outX.fill(x.first(), count);
            outY.fill(y.first(), count);
        } else {
            const QVector<double> Mx = secondDerivatives(s, x, xStart, xEnd);
            const QVector<double> My = secondDerivatives(s, y, yStart, yEnd);
            for (int k = 0; k < count; ++k) {
                const double at = evenParameter(k, count) * total;
                outX.append(evaluate(s, x, Mx, at));
                outY.append(evaluate(s, y, My, at));
            }
        }
    }
    qDebug() << "Smoothed Points:" << outX << outY;
    return true;
}

QVector<double> AlgorithmTools::Smoother::secondDerivatives(const QVector<double>& s,
                                                            const QVector<double>& v,
                                                            double startValue, double endValue)
{
    const int n = s.size();
    QVector<double> M(n, 0.0);
    M[0] = startValue;
    M[n - 1] = endValue;
    const int inner = n - 2;
    if (inner <= 0)
        return M;

    // For i = 1 .. n-2:
    // h[i-1]/(h[i-1]+h[i])*M[i-1] + 2*M[i] + h[i]/(h[i-1]+h[i])*M[i+1]
    //   = 6*(slope[i] - slope[i-1])/(h[i-1]+h[i]),
    // solved by forward elimination and back substitution, the known end
    // values moved to the right side.
    QVector<double> upper(inner);
    QVector<double> rhs(inner);
    double previousUpper = 0.0;
    double previousRhs = 0.0;
    for (int r = 0; r < inner; ++r) {
        const int i = r + 1;
        const double hBefore = s[i] - s[i - 1];
        const double hAfter = s[i + 1] - s[i];
        const double span = hBefore + hAfter;
        const double lower = hBefore / span;
        double up = hAfter / span;
        double right = 6.0 * ((v[i + 1] - v[i]) / hAfter - (v[i] - v[i - 1]) / hBefore) / span;
        if (i == 1)
            right -= lower * M[0];
        if (i == n - 2) {
            right -= up * M[n - 1];
            up = 0.0;
        }
        const double pivot = 2.0 - (r > 0 ? lower * previousUpper : 0.0);
        const double carried = r > 0 ? lower * previousRhs : 0.0;
        upper[r] = up / pivot;
        rhs[r] = (right - carried) / pivot;
        previousUpper = upper[r];
        previousRhs = rhs[r];
    }
    M[inner] = rhs[inner - 1];
    for (int r = inner - 2; r >= 0; --r)
        M[r + 1] = rhs[r] - upper[r] * M[r + 2];
    return M;
}

double AlgorithmTools::Smoother::evaluate(const QVector<double>& s, const QVector<double>& v,
                                          const QVector<double>& M, double at)
{
    int lo = 0;
    int hi = s.size() - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (at >= s[mid])
            lo = mid;
        else
            hi = mid;
    }
    // A*v[lo] + B*v[hi] + ((A^3 - A)*M[lo] + (B^3 - B)*M[hi]) * h^2 / 6
    const double h = std::fabs(s[hi] - s[lo]);
    const double A = (s[hi] - at) / h;
    const double B = (at - s[lo]) / h;
    return A * v[lo] + B * v[hi] + ((A * A * A - A) * M[lo] + (B * B * B - B) * M[hi]) * h * h / 6.0;
}

AlgorithmTools::AlgorithmTools()
    : mpSmoother(std::make_unique<Smoother>())
{
}

AlgorithmTools::~AlgorithmTools() = default;

QPointF AlgorithmTools::calcBezierL3CurvePoint(double t, const QPointF& P0, const QPointF& P1,
                                               const QPointF& P2, const QPointF& P3) const
{
    t = std::clamp(t, 0.0, 1.0);
    const double u = 1.0 - t;
    return P0 * (u * u * u) + P1 * (3.0 * u * u * t) + P2 * (3.0 * u * t * t) + P3 * (t * t * t);
}

QList<QPointF> AlgorithmTools::calcBezierCurvePoints(const QPointF& P0, const QPointF& P1,
                                                     const QPointF& P2, const QPointF& P3,
                                                     int count) const
{
    if (count < 1)
        count = kDefaultCount;
    QList<QPointF> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.append(calcBezierL3CurvePoint(evenParameter(i, count), P0, P1, P2, P3));
    return points;
}

QList<QPointF> AlgorithmTools::calcBezierCurvePoints(const QPointF& P0, const QPointF& P1,
                                                     const QPointF& P2, const QPointF& P3,
                                                     double spacing) const
{
    // Written so that a spacing that is not a number fails as well.
    if (!(spacing >= kMinSpacing))
        return {};
    QList<QPointF> samples = calcBezierCurvePoints(P0, P1, P2, P3, kLengthSamples);
    const double length = gGeometryTools.lengthOfLine(samples);
    if (!(length > 0.0))
        return {};
    // The count is truncated towards zero; 0 then means the default count. A
    // count beyond the range of int (an infinite curve) cannot be sampled.
    const double count = length / spacing;
    if (!(count < double(INT_MAX)))
        return {};
    return calcBezierCurvePoints(P0, P1, P2, P3, static_cast<int>(count));
}

QPointF AlgorithmTools::calcBezierControlPointByThreeAnchorPoints(const QPointF& A,
                                                                  const QPointF& B,
                                                                  const QPointF& C) const
{
    if (B == C)
        return A;
    return A + (C - B) * kAnchorWeight;
}

QPair<QPointF, QPointF> AlgorithmTools::calcTwoBezierControlPointsByFourAnchorPoints(
    const QPointF& A, const QPointF& B, const QPointF* before, const QPointF* after) const
{
    const QPointF previous = before ? *before : A;
    const QPointF next = after ? *after : B;
    const QPointF first = B == previous ? A : A + (B - previous) * kAnchorWeight;
    const QPointF second = A == next ? B : B + (A - next) * kAnchorWeight;
    return qMakePair(first, second);
}

QVector<double> AlgorithmTools::calcTs(const QVector<double>& xs, const QVector<double>& ys) const
{
    const int n = xs.size();
    if (n != ys.size() || n < 2)
        return {};
    QVector<double> ts(n, 0.0);
    for (int i = 1; i < n; ++i) {
        const double dx = xs[i] - xs[i - 1];
        const double dy = ys[i] - ys[i - 1];
        ts[i] = ts[i - 1] + std::sqrt(dx * dx + dy * dy);
    }
    const double total = ts[n - 1];
    for (int i = 0; i < n; ++i)
        ts[i] = total != 0.0 ? ts[i] / total : double(i) / double(n - 1);
    return ts;
}

QVector<double> AlgorithmTools::cubicSplineInterpolation(const QVector<double>& countOf,
                                                         const QVector<double>& values,
                                                         const QVector<double>& knots,
                                                         const QVector<double>& queries) const
{
    // Values and knots are paired by index: only as many as all three hold.
    const int n = std::min({countOf.size(), values.size(), knots.size()});
    QVector<double> result;
    if (n < 2)
        return result;
    result.reserve(queries.size());
    for (const double q : queries) {
        int j = 0;
        for (int k = 1; k < n; ++k) {
            if (knots[k] >= q) {
                j = k - 1;
                break;
            }
        }
        j = std::min(j, n - 2);
        // v[j] + (v[j+1] - v[j]) * (q - k[j]) / (k[j+1] - k[j]); an interval of
        // width 0 joins two equal points, so its start value stands.
        const double width = knots[j + 1] - knots[j];
        result.append(width != 0.0 ? values[j] + (values[j + 1] - values[j]) * (q - knots[j]) / width
                                   : values[j]);
    }
    return result;
}

QList<QPointF> AlgorithmTools::calcCubicSpline(const QList<QPointF>& polyline, int count) const
{
    if (polyline.size() < 2)
        return {};
    QVector<double> xs;
    QVector<double> ys;
    splitSeries(polyline, xs, ys);
    const QVector<double> ts = calcTs(xs, ys);
    if (ts.isEmpty())
        return {};
    if (count < 1)
        count = kDefaultCount;
    QVector<double> queries;
    queries.reserve(count);
    for (int i = 0; i < count; ++i)
        queries.append(evenParameter(i, count));
    return zipSeries(cubicSplineInterpolation(xs, xs, ts, queries),
                     cubicSplineInterpolation(ys, ys, ts, queries));
}

QList<QPointF> AlgorithmTools::curveByWaypoints(const QList<QPointF>& points, int count) const
{
    QVector<double> xs;
    QVector<double> ys;
    splitSeries(points, xs, ys);
    QVector<double> outX;
    QVector<double> outY;
    // Natural ends: second derivatives 0 at both ends of x(s) and of y(s).
    if (!mpSmoother->smooth(xs, ys, count, 0.0, 0.0, 0.0, 0.0, outX, outY))
        return {};
    return zipSeries(outX, outY);
}
