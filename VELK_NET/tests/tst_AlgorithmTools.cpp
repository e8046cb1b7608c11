// Curve construction of AlgorithmTools: Bezier points and curves, control
// points from anchors, chord-length parameters, even resampling and the
// natural cubic spline through way points.

#include "tst_geometry_common.h"

#include "VELK_NET/geometry/AlgorithmTools.h"

#include <cmath>
#include <limits>

namespace {

using Points = QList<QPointF>;
using Series = QVector<double>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// An arch: P0 (0, 0), P1 (0, 10), P2 (10, 10), P3 (10, 0).
const QPointF P0(0, 0), P1(0, 10), P2(10, 10), P3(10, 0);

} // namespace

class TestAlgorithmTools : public QObject
{
    Q_OBJECT

private:
    AlgorithmTools& tools = gAlgorithmTools;

private slots:
    void bezierPoint_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<QPointF>("point");

        QTest::newRow("t 0") << 0.0 << P0;
        QTest::newRow("t 1") << 1.0 << P3;
        QTest::newRow("t -1 is bounded to 0") << -1.0 << P0;
        QTest::newRow("t 2 is bounded to 1") << 2.0 << P3;
        // weights 1/8, 3/8, 3/8, 1/8: x = 30/8 + 10/8, y = 30/8 + 30/8
        QTest::newRow("t 0.5") << 0.5 << QPointF(5, 7.5);
    }

    void bezierPoint()
    {
        QFETCH(double, t);
        QFETCH(QPointF, point);
        COMPARE_POINT(tools.calcBezierL3CurvePoint(t, P0, P1, P2, P3), point, 1e-12);
    }

    void bezierByCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        QTest::addColumn<Points>("start");

        QTest::newRow("count 0 means 100") << 0 << 100 << Points{P0};
        QTest::newRow("negative count means 100") << -5 << 100 << Points{P0};
        QTest::newRow("count 2: the ends") << 2 << 2 << Points{P0, P3};
        QTest::newRow("count 3") << 3 << 3 << Points{P0, QPointF(5, 7.5), P3};
        // a single sample sits at t = 0 (i / (count - 1) would be 0 / 0)
        QTest::newRow("count 1: the start") << 1 << 1 << Points{P0};
    }

    void bezierByCount()
    {
        QFETCH(int, count);
        QFETCH(int, size);
        QFETCH(Points, start);
        const Points curve = tools.calcBezierCurvePoints(P0, P1, P2, P3, count);
        QCOMPARE(curve.size(), size);
        COMPARE_POINTS(curve.mid(0, start.size()), start, 1e-12);
        if (size > 1)
            COMPARE_POINT(curve.last(), P3, 1e-12);
    }

    void bezierBySpacing_data()
    {
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<int>("size");

        // evenly spaced control points on the x axis: x = 3t, length 3
        const QPointF straightEnd(3, 0);
        // 3 / 0.7 = 4.29, truncated to 4
        QTest::newRow("about one point per spacing") << straightEnd << 0.7 << 4;
        QTest::newRow("spacing below 0.1") << straightEnd << 0.05 << 0;
        QTest::newRow("spacing NaN") << straightEnd << kNaN << 0;
        // 3 / 5 truncates to 0, which means 100
        QTest::newRow("spacing longer than the curve") << straightEnd << 5.0 << 100;
        QTest::newRow("curve without length") << QPointF(0, 0) << 1.0 << 0;
    }

    void bezierBySpacing()
    {
        QFETCH(QPointF, end);
        QFETCH(double, spacing);
        QFETCH(int, size);
        const QPointF start(0, 0);
        const QPointF third = end / 3.0;
        const Points curve = tools.calcBezierCurvePoints(start, third, third * 2.0, end, spacing);
        QCOMPARE(curve.size(), size);
        if (size == 4)
            COMPARE_POINTS(curve, (Points{QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0)}), 1e-12);
    }

    void controlPointFromThreeAnchors_data()
    {
        QTest::addColumn<QPointF>("A");
        QTest::addColumn<QPointF>("B");
        QTest::addColumn<QPointF>("C");
        QTest::addColumn<QPointF>("control");

        QTest::newRow("a fifth of B to C from A") << QPointF(0, 0) << QPointF(0, 0) << QPointF(10, 0) << QPointF(2, 0);
        // (5, 5) + 0.2 * (0, 10)
        QTest::newRow("away from B") << QPointF(5, 5) << QPointF(0, 0) << QPointF(0, 10) << QPointF(5, 7);
        QTest::newRow("B equals C") << QPointF(1, 1) << QPointF(2, 2) << QPointF(2, 2) << QPointF(1, 1);
    }

    void controlPointFromThreeAnchors()
    {
        QFETCH(QPointF, A);
        QFETCH(QPointF, B);
        QFETCH(QPointF, C);
        QFETCH(QPointF, control);
        COMPARE_POINT(tools.calcBezierControlPointByThreeAnchorPoints(A, B, C), control, 1e-12);
    }

    void controlPointsFromNeighbours_data()
    {
        QTest::addColumn<bool>("hasBefore");
        QTest::addColumn<QPointF>("before");
        QTest::addColumn<bool>("hasAfter");
        QTest::addColumn<QPointF>("after");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("second");

        // A (0, 0), B (10, 0). Null neighbours stand for A and B.
        QTest::newRow("no neighbours") << false << QPointF() << false << QPointF() << QPointF(2, 0) << QPointF(8, 0);
        // first = 0.2 * ((10, 0) - (-10, 0)), second = (10, 0) + 0.2 * ((0, 0) - (20, 10))
        QTest::newRow("both neighbours") << true << QPointF(-10, 0) << true << QPointF(20, 10) << QPointF(4, 0) << QPointF(6, -2);
        QTest::newRow("before equals B") << true << QPointF(10, 0) << false << QPointF() << QPointF(0, 0) << QPointF(8, 0);
        QTest::newRow("after equals A") << false << QPointF() << true << QPointF(0, 0) << QPointF(2, 0) << QPointF(10, 0);
    }

    void controlPointsFromNeighbours()
    {
        QFETCH(bool, hasBefore);
        QFETCH(QPointF, before);
        QFETCH(bool, hasAfter);
        QFETCH(QPointF, after);
        QFETCH(QPointF, first);
        QFETCH(QPointF, second);
        const QPair<QPointF, QPointF> controls = tools.calcTwoBezierControlPointsByFourAnchorPoints(
            QPointF(0, 0), QPointF(10, 0), hasBefore ? &before : nullptr, hasAfter ? &after : nullptr);
        COMPARE_POINT(controls.first, first, 1e-12);
        COMPARE_POINT(controls.second, second, 1e-12);
    }

    void chordParameters_data()
    {
        QTest::addColumn<Series>("xs");
        QTest::addColumn<Series>("ys");
        QTest::addColumn<Series>("ts");

        // chords 5 and 6 of 11
        QTest::newRow("by chord length") << Series{0, 3, 3} << Series{0, 4, 10} << Series{0, 5.0 / 11.0, 1};
        // no length at all: evenly by index
        QTest::newRow("three equal points") << Series{2, 2, 2} << Series{1, 1, 1} << Series{0, 0.5, 1};
        QTest::newRow("sizes differ") << Series{0, 1} << Series{0} << Series();
        QTest::newRow("one value") << Series{0} << Series{0} << Series();
    }

    void chordParameters()
    {
        QFETCH(Series, xs);
        QFETCH(Series, ys);
        QFETCH(Series, ts);
        const Series actual = tools.calcTs(xs, ys);
        QCOMPARE(actual.size(), ts.size());
        for (int i = 0; i < ts.size(); ++i)
            QUOREL_COMPARE_NEAR(actual.at(i), ts.at(i), 1e-12);
    }

    void evenResampling_data()
    {
        QTest::addColumn<Points>("polyline");
        QTest::addColumn<int>("count");
        QTest::addColumn<Points>("samples");

        const Points corner{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)};
        QTest::newRow("count 3 gives the corner back") << corner << 3 << corner;
        // parameters 0, 0.5, 1: queries 0.25 and 0.75 fall mid-way along each leg
        QTest::newRow("count 5") << corner << 5
                                 << Points{QPointF(0, 0), QPointF(5, 0), QPointF(10, 0), QPointF(10, 5), QPointF(10, 10)};
        QTest::newRow("count 1: the start") << corner << 1 << Points{QPointF(0, 0)};
        // parameters 0, 0, 1: the interval of width 0 keeps its start value
        QTest::newRow("repeated first point") << Points{QPointF(0, 0), QPointF(0, 0), QPointF(10, 0)} << 3
                                              << Points{QPointF(0, 0), QPointF(5, 0), QPointF(10, 0)};
        QTest::newRow("one point") << Points{QPointF(1, 1)} << 3 << Points();
    }

    void evenResampling()
    {
        QFETCH(Points, polyline);
        QFETCH(int, count);
        QFETCH(Points, samples);
        COMPARE_POINTS(tools.calcCubicSpline(polyline, count), samples, 1e-9);
    }

    void evenResamplingDefaultCount()
    {
        const Points curve = tools.calcCubicSpline(Points{QPointF(0, 0), QPointF(99, 0)}, 0);
        QCOMPARE(curve.size(), 100);
        COMPARE_POINT(curve.at(1), QPointF(1, 0), 1e-9);
        COMPARE_POINT(curve.last(), QPointF(99, 0), 1e-9);
    }

    void splineThroughWaypoints_data()
    {
        QTest::addColumn<Points>("waypoints");
        QTest::addColumn<int>("count");
        QTest::addColumn<Points>("curve");

        QTest::newRow("two way points: a straight line") << Points{QPointF(0, 0), QPointF(8, 4)} << 5
                                                         << Points{QPointF(0, 0), QPointF(2, 1), QPointF(4, 2), QPointF(6, 3), QPointF(8, 4)};
        // knots s = 0, 10, 20. x: 2*M1 = 6*(0 - 1)/20, M1 = -0.15; at s = 5, A = B = 0.5:
        // x = 5 + (-0.375*(-0.15))*100/6 = 5.9375. y: M1 = 0.15, y(5) = -0.9375;
        // at s = 15: x = 10 + 0.9375, y = 5 - 0.9375
        QTest::newRow("corner, hand-checked") << Points{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)} << 5
                                              << Points{QPointF(0, 0), QPointF(5.9375, -0.9375), QPointF(10, 0),
                                                        QPointF(10.9375, 4.0625), QPointF(10, 10)};
        // reference values from a dense solve of the same spline system
        QTest::newRow("four way points, unequal chords")
            << Points{QPointF(0, 0), QPointF(3, 4), QPointF(3, 10), QPointF(10, 10)} << 7
            << Points{QPointF(0, 0), QPointF(2.1868656716417907, 2.199402985074627),
                      QPointF(3.0907960199004973, 5.060945273631841), QPointF(2.7930348258706466, 8.354228855721392),
                      QPointF(3.4678038379530913, 10.48230277185501), QPointF(6.181236673773986, 10.742004264392325),
                      QPointF(10, 10)};
        // the repeated way point adds an interval of length 0: left out
        QTest::newRow("repeated way point") << Points{QPointF(0, 0), QPointF(0, 0), QPointF(8, 4)} << 5
                                            << Points{QPointF(0, 0), QPointF(2, 1), QPointF(4, 2), QPointF(6, 3), QPointF(8, 4)};
        QTest::newRow("all way points equal") << Points{QPointF(3, 3), QPointF(3, 3)} << 3
                                              << Points{QPointF(3, 3), QPointF(3, 3), QPointF(3, 3)};
        QTest::newRow("count 1: the first way point") << Points{QPointF(0, 0), QPointF(8, 4)} << 1 << Points{QPointF(0, 0)};
        QTest::newRow("count 0") << Points{QPointF(0, 0), QPointF(8, 4)} << 0 << Points();
    }

    void splineThroughWaypoints()
    {
        QFETCH(Points, waypoints);
        QFETCH(int, count);
        QFETCH(Points, curve);
        COMPARE_POINTS(tools.curveByWaypoints(waypoints, count), curve, 1e-9);
    }

    void splineLogsItsSamples()
    {
        QTest::ignoreMessage(QtDebugMsg, "Smoothed Points: QVector(0, 4, 8) QVector(0, 2, 4)");
        const Points curve = tools.curveByWaypoints(Points{QPointF(0, 0), QPointF(8, 4)}, 3);
        QCOMPARE(curve.size(), 3);
    }

    void splineRejectsTooFewWaypoints_data()
    {
        QTest::addColumn<Points>("waypoints");
        QTest::addColumn<QString>("warning");

        QTest::newRow("one way point") << Points{QPointF(1, 1)}
                                       << QStringLiteral("Input vectors x and y must have at least 2 points.");
        QTest::newRow("no way point") << Points()
                                      << QStringLiteral("Input vectors x and y must be non-empty and of the same size.");
    }

    void splineRejectsTooFewWaypoints()
    {
        QFETCH(Points, waypoints);
        QFETCH(QString, warning);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QVERIFY(tools.curveByWaypoints(waypoints, 10).isEmpty());
    }
};

QUOREL_TEST_MAIN(TestAlgorithmTools)
#include "tst_AlgorithmTools.moc"
