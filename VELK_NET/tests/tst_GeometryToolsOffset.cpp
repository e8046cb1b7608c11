// Offset lines, road strips, crossings of polylines, squares, boxes,
// rectangles on segments, polygon distances and polylines lifted into 3D.

#include "tst_geometry_common.h"

#include "VELK_NET/geometry/GeometryTools.h"

#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>

#include <cmath>
#include <limits>

namespace {

const double kSqrt2 = std::sqrt(2.0);
const double kLargest = std::numeric_limits<double>::max();

using Points = QList<QPointF>;
using Points3d = QList<QVector3D>;

} // namespace

class TestGeometryToolsOffset : public QObject
{
    Q_OBJECT

private:
    GeometryTools& tools = gGeometryTools;

private slots:
    void borderLine_data()
    {
        QTest::addColumn<Points>("centre");
        QTest::addColumn<double>("o");
        QTest::addColumn<Points>("border");

        const Points straight{QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)};
        QTest::newRow("straight line") << straight << 2.0 << Points{QPointF(0, 2), QPointF(10, 2), QPointF(20, 2)};
        QTest::newRow("straight line, other side") << straight << -2.0 << Points{QPointF(0, -2), QPointF(10, -2), QPointF(20, -2)};
        // both segments run towards -x: the corner is seen from the other end
        QTest::newRow("running towards -x") << Points{QPointF(20, 0), QPointF(10, 0), QPointF(0, 0)} << 2.0
                                            << Points{QPointF(20, -2), QPointF(10, -2), QPointF(0, -2)};
        // the corner takes only the vertical second segment into account
        QTest::newRow("right angle, vertical second segment") << Points{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)} << 2.0
                                                              << Points{QPointF(0, 2), QPointF(8, 0), QPointF(8, 10)};
        // k1 = 0, k2 = 20, x = 10 + (sqrt(401) - 1)*2/(-20), y = 2;
        // end: m = 0.05, s = sqrt(1.0025), moved by (-2/s, 0.1/s)
        QTest::newRow("mitre corner") << Points{QPointF(0, 0), QPointF(10, 0), QPointF(10.5, 10)} << 2.0
                                      << Points{QPointF(0, 2), QPointF(8.0975015605, 2), QPointF(8.5024953222, 10.0998752339)};
        // the vertical first segment decides alone: (A.x - o, B.y)
        QTest::newRow("vertical first segment") << Points{QPointF(0, 0), QPointF(0, 10), QPointF(10, 10)} << 2.0
                                                << Points{QPointF(-2, 0), QPointF(-2, 10), QPointF(10, 12)};
        // k1 = k2 = 1, parallel: B moved perpendicular to A->B by (-2/sqrt2, 2/sqrt2)
        QTest::newRow("parallel sloped segments") << Points{QPointF(0, 0), QPointF(5, 5), QPointF(10, 10)} << 2.0
                                                  << Points{QPointF(-kSqrt2, kSqrt2), QPointF(5 - kSqrt2, 5 + kSqrt2), QPointF(10 - kSqrt2, 10 + kSqrt2)};
        QTest::newRow("two points") << Points{QPointF(0, 0), QPointF(0, 10)} << 1.0 << Points{QPointF(-1, 0), QPointF(-1, 10)};
        QTest::newRow("one point") << Points{QPointF(3, 3)} << 1.0 << Points();
        QTest::newRow("empty") << Points() << 1.0 << Points();
        QTest::newRow("repeated point") << Points{QPointF(0, 0), QPointF(0, 0)} << 1.0 << Points{QPointF(0, -1), QPointF(0, -1)};
    }

    void borderLine()
    {
        QFETCH(Points, centre);
        QFETCH(double, o);
        QFETCH(Points, border);
        Points out;
        tools.borderlineBreakPoints(centre, o, out);
        COMPARE_POINTS(out, border, 1e-9);
    }

    void borderLineAppends()
    {
        Points out{QPointF(99, 99)};
        tools.borderlineBreakPoints(Points{QPointF(0, 0), QPointF(10, 0)}, 1.0, out);
        COMPARE_POINTS(out, (Points{QPointF(99, 99), QPointF(0, 1), QPointF(10, 1)}), 1e-12);
    }

    // A mitre corner of sloped segments lies |o| from both segments' lines, on
    // the offset side of each.
    void mitreCornerLiesOnBothOffsetLines_data()
    {
        QTest::addColumn<QPointF>("A");
        QTest::addColumn<QPointF>("B");
        QTest::addColumn<QPointF>("C");

        QTest::newRow("turning back left") << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 10);
        QTest::newRow("first segment towards -x") << QPointF(10, 0) << QPointF(0, 0) << QPointF(5, 10);
        QTest::newRow("both towards -x") << QPointF(20, 0) << QPointF(10, 5) << QPointF(0, 0);
        QTest::newRow("gentle bend") << QPointF(0, 0) << QPointF(10, 5) << QPointF(20, 0);
        QTest::newRow("steep bend") << QPointF(0, 0) << QPointF(10, 5) << QPointF(15, 20);
    }

    void mitreCornerLiesOnBothOffsetLines()
    {
        QFETCH(QPointF, A);
        QFETCH(QPointF, B);
        QFETCH(QPointF, C);
        for (const double o : {1.5, -1.5}) {
            QPointF corner = tools.borderlineBreakPoint(A, B, C, o);
            QUOREL_COMPARE_NEAR(tools.distToTwoPoint(corner, A, B), std::fabs(o), 1e-9);
            QUOREL_COMPARE_NEAR(tools.distToTwoPoint(corner, B, C), std::fabs(o), 1e-9);
            // The offset side of direction (dx, dy) is along (-dy, dx).
            const QPointF ab = B - A;
            const QPointF bc = C - B;
            const QPointF fromB = corner - B;
            QVERIFY((-ab.y() * fromB.x() + ab.x() * fromB.y()) * o > 0);
            QVERIFY((-bc.y() * fromB.x() + bc.x() * fromB.y()) * o > 0);
        }
    }

    void stripOutline_data()
    {
        QTest::addColumn<Points>("centre");
        QTest::addColumn<Points>("left");
        QTest::addColumn<Points>("right");
        QTest::addColumn<double>("d1");
        QTest::addColumn<double>("d2");
        QTest::addColumn<Points>("ring");

        const Points centre{QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)};
        const Points left{QPointF(0, 2), QPointF(10, 2), QPointF(20, 2)};
        const Points right{QPointF(0, -2), QPointF(10, -2), QPointF(20, -2)};
        // S = (5, 0) on segment 0, E = (15, 0) on segment 1: left point 1, right point 1
        QTest::newRow("inner piece") << centre << left << right << 5.0 << 15.0
                                     << Points{QPointF(5, 2), QPointF(10, 2), QPointF(15, 2), QPointF(15, -2),
                                               QPointF(10, -2), QPointF(5, -2), QPointF(5, 2)};
        // E falls back to the last centre point with index n - 1
        QTest::newRow("d2 beyond the end") << centre << left << right << 5.0 << 50.0
                                           << Points{QPointF(5, 2), QPointF(10, 2), QPointF(20, 2), QPointF(20, 2), QPointF(20, -2),
                                                     QPointF(20, -2), QPointF(10, -2), QPointF(5, -2), QPointF(5, 2)};
        // S falls back to the first centre point with index 0
        QTest::newRow("both beyond the end") << centre << left << right << 25.0 << 50.0
                                             << Points{QPointF(0, 2), QPointF(10, 2), QPointF(20, 2), QPointF(20, 2), QPointF(20, -2),
                                                       QPointF(20, -2), QPointF(10, -2), QPointF(0, -2), QPointF(0, 2)};
        QTest::newRow("border with another length") << centre << left.mid(0, 2) << right << 5.0 << 15.0 << Points();
        QTest::newRow("one centre point") << Points{QPointF(0, 0)} << Points{QPointF(0, 2)} << Points{QPointF(0, -2)} << 0.0 << 1.0 << Points();
        QTest::newRow("empty centre") << Points() << Points() << Points() << 0.0 << 1.0 << Points();
    }

    void stripOutline()
    {
        QFETCH(Points, centre);
        QFETCH(Points, left);
        QFETCH(Points, right);
        QFETCH(double, d1);
        QFETCH(double, d2);
        QFETCH(Points, ring);
        const Points actual = tools.getVectorByCenterLineBorderLineAndDist(centre, left, right, d1, d2).toList();
        COMPARE_POINTS(actual, ring, 1e-9);
    }

    void polylineCrossings_data()
    {
        QTest::addColumn<Points>("first");
        QTest::addColumn<Points>("second");
        QTest::addColumn<Points>("crossings");

        QTest::newRow("crossing diagonals") << Points{QPointF(0, 0), QPointF(10, 10)} << Points{QPointF(0, 10), QPointF(10, 0)}
                                            << Points{QPointF(5, 5)};
        // the lines cross at (1.5, 1.5), beyond the first segment
        QTest::newRow("lines cross outside the segments") << Points{QPointF(0, 0), QPointF(1, 1)} << Points{QPointF(3, 0), QPointF(4, -1)}
                                                          << Points();
        QTest::newRow("two crossings in order") << Points{QPointF(0, 0), QPointF(10, 10), QPointF(20, 0)}
                                                << Points{QPointF(0, 5), QPointF(20, 5)}
                                                << Points{QPointF(5, 5), QPointF(15, 5)};
        // (10, 0) lies on segment 0 and on segment 1 of the first polyline
        QTest::newRow("crossing at a shared vertex counts twice") << Points{QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)}
                                                                  << Points{QPointF(10, -5), QPointF(10, 5)}
                                                                  << Points{QPointF(10, 0), QPointF(10, 0)};
        QTest::newRow("parallel") << Points{QPointF(0, 0), QPointF(10, 0)} << Points{QPointF(0, 1), QPointF(10, 1)} << Points();
        QTest::newRow("one point") << Points{QPointF(5, 5)} << Points{QPointF(0, 10), QPointF(10, 0)} << Points();
        QTest::newRow("empty") << Points() << Points{QPointF(0, 10), QPointF(10, 0)} << Points();
    }

    void polylineCrossings()
    {
        QFETCH(Points, first);
        QFETCH(Points, second);
        QFETCH(Points, crossings);
        COMPARE_POINTS(tools.lPointTwoLine(first, second), crossings, 1e-9);
    }

    void square_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<int>("turn");
        QTest::addColumn<Points>("corners");

        // centre (10, 20), side 4
        QTest::newRow("slope 0") << 0.0 << 1 << Points{QPointF(8, 18), QPointF(8, 22), QPointF(12, 18), QPointF(12, 22)};
        QTest::newRow("slope 0, turned") << 0.0 << -1 << Points{QPointF(8, 18), QPointF(8, 22), QPointF(12, 18), QPointF(12, 22)};
        QTest::newRow("slope 1e12") << 1e12 << 1 << Points{QPointF(8, 22), QPointF(12, 22), QPointF(8, 18), QPointF(12, 18)};
        // theta = pi/4, R = 2*sqrt2: corners at pi, 3pi/2, pi/2, 0
        const double R = 2.0 * kSqrt2;
        QTest::newRow("slope 1") << 1.0 << 1 << Points{QPointF(10 - R, 20), QPointF(10, 20 - R), QPointF(10, 20 + R), QPointF(10 + R, 20)};
        // theta = 5pi/4: corners at 2pi, 5pi/2, 3pi/2, pi
        QTest::newRow("slope 1, turned") << 1.0 << -1 << Points{QPointF(10 + R, 20), QPointF(10, 20 + R), QPointF(10, 20 - R), QPointF(10 - R, 20)};
    }

    void square()
    {
        QFETCH(double, k);
        QFETCH(int, turn);
        QFETCH(Points, corners);
        QPointF V1, V2, V3, V4;
        tools.SquareVertexByCenterAndK(10, 20, 4, k, V1, V2, V3, V4, turn);
        COMPARE_POINTS((Points{V1, V2, V3, V4}), corners, 1e-9);
        QPointF W1, W2, W3, W4;
        tools.SquareVertexByCenterAndK(QPointF(10, 20), 4, k, W1, W2, W3, W4, turn);
        COMPARE_POINTS((Points{W1, W2, W3, W4}), corners, 1e-9);
    }

    void boundingBox_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<QRectF>("box");

        QTest::newRow("closed ring") << Points{QPointF(0, 0), QPointF(4, -2), QPointF(3, 5), QPointF(-1, 1), QPointF(0, 0)}
                                     << QRectF(QPointF(-1, -2), QPointF(4, 5));
        QTest::newRow("one point") << Points{QPointF(3, -3)} << QRectF(QPointF(3, -3), QPointF(3, -3));
        // nothing written: the caller's values stay
        QTest::newRow("empty") << Points() << QRectF(QPointF(-1000, -1000), QPointF(1000, 1000));
    }

    void boundingBox()
    {
        QFETCH(Points, points);
        QFETCH(QRectF, box);
        // Start values that a box starting from them would keep.
        double minX = -1000, minY = -1000, maxX = 1000, maxY = 1000;
        tools.GetMinMaxXYFromPointList(points, minX, minY, maxX, maxY);
        QCOMPARE(minX, box.left());
        QCOMPARE(minY, box.top());
        QCOMPARE(maxX, box.right());
        QCOMPARE(maxY, box.bottom());
    }

    void rectangleOnSegment_data()
    {
        QTest::addColumn<Points>("line");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<int>("index");
        QTest::addColumn<Points>("corners");

        // length 4, width 2. Towards +x: u = (2, 0), v = (0, 1)
        QTest::newRow("segment towards +x") << Points{QPointF(0, 0), QPointF(10, 0)} << QPointF(5, 0) << 0
                                            << Points{QPointF(7, 1), QPointF(3, 1), QPointF(3, -1), QPointF(7, -1)};
        // towards +y: bearing pi, u = (0, 2), v = (-1, 0)
        QTest::newRow("segment towards +y") << Points{QPointF(0, 0), QPointF(0, 10)} << QPointF(0, 5) << 0
                                            << Points{QPointF(-1, 7), QPointF(-1, 3), QPointF(1, 3), QPointF(1, 7)};
        QTest::newRow("second segment") << Points{QPointF(0, 0), QPointF(0, 10), QPointF(10, 10)} << QPointF(5, 10) << 1
                                        << Points{QPointF(7, 11), QPointF(3, 11), QPointF(3, 9), QPointF(7, 9)};
        QTest::newRow("index n - 1") << Points{QPointF(0, 0), QPointF(10, 0)} << QPointF(5, 0) << 1 << Points();
        QTest::newRow("negative index") << Points{QPointF(0, 0), QPointF(10, 0)} << QPointF(5, 0) << -1 << Points();
        QTest::newRow("one point") << Points{QPointF(0, 0)} << QPointF(0, 0) << 0 << Points();
        QTest::newRow("zero-length segment") << Points{QPointF(2, 2), QPointF(2, 2)} << QPointF(2, 2) << 0 << Points();
    }

    void rectangleOnSegment()
    {
        QFETCH(Points, line);
        QFETCH(QPointF, centre);
        QFETCH(int, index);
        QFETCH(Points, corners);
        COMPARE_POINTS(tools.getPolygonListByPosIndexAndSize(line, centre, index, 4.0, 2.0), corners, 1e-9);
    }

    void distanceToPolygon_data()
    {
        QTest::addColumn<QPolygonF>("polygon");
        QTest::addColumn<QPointF>("P");
        QTest::addColumn<double>("distance");

        const QPolygonF square(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)});
        QTest::newRow("centre of a 10 x 10 square") << square << QPointF(5, 5) << 5.0;
        QTest::newRow("outside, facing an edge") << square << QPointF(5, -3) << 3.0;
        // the closing edge (0, 10) -> (0, 0)
        QTest::newRow("outside, facing the closing edge") << square << QPointF(-2, 5) << 2.0;
        // nearest is the corner (10, 10): sqrt(9 + 16)
        QTest::newRow("outside, off a corner") << square << QPointF(13, 14) << 5.0;
        QTest::newRow("on the boundary") << square << QPointF(10, 5) << 0.0;
        QTest::newRow("one-point polygon") << QPolygonF(QVector<QPointF>{QPointF(1, 1)}) << QPointF(4, 5) << 5.0;
        QTest::newRow("empty polygon") << QPolygonF() << QPointF(4, 5) << kLargest;
    }

    void distanceToPolygon()
    {
        QFETCH(QPolygonF, polygon);
        QFETCH(QPointF, P);
        QFETCH(double, distance);
        // vertical edges use the clamped slope: their feet lie within 1e-6
        QUOREL_COMPARE_NEAR(tools.distToPolygon(P, polygon), distance, 1e-6);
    }

    void distanceBetweenPolygons_data()
    {
        QTest::addColumn<QPolygonF>("A");
        QTest::addColumn<QPolygonF>("B");
        QTest::addColumn<double>("distance");

        const QPolygonF square(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)});
        QTest::newRow("3 apart") << square << square.translated(13, 0) << 3.0;
        QTest::newRow("sharing an edge") << square << square.translated(10, 0) << 0.0;
        // a plus sign: the bars' edges cross, but every vertex lies 9 from the other bar
        const QPolygonF across(QVector<QPointF>{QPointF(-10, -1), QPointF(10, -1), QPointF(10, 1), QPointF(-10, 1)});
        const QPolygonF upright(QVector<QPointF>{QPointF(-1, -10), QPointF(1, -10), QPointF(1, 10), QPointF(-1, 10)});
        QTest::newRow("crossing edges far from vertices") << across << upright << 9.0;
        QTest::newRow("one empty") << square << QPolygonF() << kLargest;
    }

    void distanceBetweenPolygons()
    {
        QFETCH(QPolygonF, A);
        QFETCH(QPolygonF, B);
        QFETCH(double, distance);
        QUOREL_COMPARE_NEAR(tools.distanceTwoPolygon(&A, &B), distance, 1e-6);
        QUOREL_COMPARE_NEAR(tools.distanceTwoPolygon(&B, &A), distance, 1e-6);
    }

    void distanceBetweenNullPolygons()
    {
        QPolygonF square(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)});
        QCOMPARE(tools.distanceTwoPolygon(nullptr, &square), kLargest);
        QCOMPARE(tools.distanceTwoPolygon(&square, nullptr), kLargest);
    }

    void liftInto3d_data()
    {
        QTest::addColumn<Points>("line");
        QTest::addColumn<double>("z1");
        QTest::addColumn<double>("z2");
        QTest::addColumn<Points3d>("lifted");

        // lengths 5 and 6 of 11: the inner point at 5/11 of the rise
        QTest::newRow("heights by length") << Points{QPointF(0, 0), QPointF(3, 4), QPointF(3, 10)} << 0.0 << 11.0
                                           << Points3d{QVector3D(0, 0, 0), QVector3D(3, 4, 5), QVector3D(3, 10, 11)};
        QTest::newRow("one point gives two entries") << Points{QPointF(2, 2)} << 1.0 << 3.0
                                                     << Points3d{QVector3D(2, 2, 1), QVector3D(2, 2, 3)};
        QTest::newRow("coinciding points stay at z1") << Points{QPointF(1, 1), QPointF(1, 1), QPointF(1, 1)} << 1.0 << 3.0
                                                      << Points3d{QVector3D(1, 1, 1), QVector3D(1, 1, 1), QVector3D(1, 1, 3)};
        QTest::newRow("empty") << Points() << 1.0 << 3.0 << Points3d();
    }

    void liftInto3d()
    {
        QFETCH(Points, line);
        QFETCH(double, z1);
        QFETCH(double, z2);
        QFETCH(Points3d, lifted);
        Points3d out{QVector3D(9, 9, 9)};
        tools.calcVecter3DListByPointList(line, z1, z2, out);
        QCOMPARE(out.takeFirst(), QVector3D(9, 9, 9));
        COMPARE_POINTS(out, lifted, 1e-5);
    }

    void pointAtDistance3d_data()
    {
        QTest::addColumn<Points3d>("line");
        QTest::addColumn<double>("d");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QVector3D>("Q");
        QTest::addColumn<int>("index");

        const Points3d ramp{QVector3D(0, 0, 0), QVector3D(10, 0, 10), QVector3D(10, 10, 20)};
        const QVector3D unchanged(-7, -7, -7);
        QTest::newRow("first segment") << ramp << 5.0 << true << QVector3D(5, 0, 5) << 0;
        QTest::newRow("second segment") << ramp << 15.0 << true << QVector3D(10, 5, 15) << 1;
        QTest::newRow("past the end") << ramp << 25.0 << false << unchanged << -1;
        // a first segment without plane length yields its end, at the end's height
        QTest::newRow("zero-length first segment") << Points3d{QVector3D(0, 0, 0), QVector3D(0, 0, 5), QVector3D(10, 0, 15)} << 0.0
                                                   << true << QVector3D(0, 0, 5) << 0;
        QTest::newRow("one point") << Points3d{QVector3D(0, 0, 0)} << 0.0 << false << unchanged << -1;
    }

    void pointAtDistance3d()
    {
        QFETCH(Points3d, line);
        QFETCH(double, d);
        QFETCH(bool, found);
        QFETCH(QVector3D, Q);
        QFETCH(int, index);
        QVector3D result(-7, -7, -7);
        int segment = -7;
        const QVector3D start = line.first();
        QCOMPARE(tools.getVect3DAndIndexByPointAndDist(start, d, line, result, segment), found);
        QCOMPARE(segment, index);
        COMPARE_POINT(result, Q, 1e-5);
    }
};

QUOREL_TEST_MAIN(TestGeometryToolsOffset)
#include "tst_GeometryToolsOffset.moc"
