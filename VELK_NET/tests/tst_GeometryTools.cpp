// Plane geometry of GeometryTools: foot points, the on-segment test, nearest
// points with and without a hint, walks along polylines, bearings, crossings
// and perpendicular offsets.

#include "tst_geometry_common.h"

#include "VELK_NET/geometry/GeometryTools.h"

#include <cmath>
#include <thread>
#include <vector>

namespace {

const double kSqrt2 = std::sqrt(2.0);

// (0, 0) -> (10, 0) -> (10, 10) -> (20, 10): three segments of length 10.
QList<QPointF> stairs()
{
    return {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(20, 10)};
}

// Seen from (0, 0), segments 0 to 4 lie 1, 5, 4, 3 and sqrt(18) away: the
// nearest is segment 0, and segment 3 is a second local minimum.
QList<QPointF> twoMinima()
{
    return {QPointF(-5, -1), QPointF(5, -1), QPointF(5, 4), QPointF(-3, 4), QPointF(-3, -3),
            QPointF(-9, -3)};
}

} // namespace

class TestGeometryTools : public QObject
{
    Q_OBJECT

private:
    GeometryTools& tools = gGeometryTools;

private slots:
    void footPoint_data()
    {
        QTest::addColumn<QPointF>("P");
        QTest::addColumn<QPointF>("A");
        QTest::addColumn<QPointF>("B");
        QTest::addColumn<QPointF>("foot");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("tolerance");

        QTest::newRow("horizontal line") << QPointF(3, 4) << QPointF(0, 0) << QPointF(10, 0)
                                         << QPointF(3, 0) << 4.0 << 1e-12;
        // k = 1: F.x = (2 + 0)/2 = 1, F.y = 1; distance sqrt(1 + 1)
        QTest::newRow("45 degree line") << QPointF(0, 2) << QPointF(0, 0) << QPointF(2, 2)
                                        << QPointF(1, 1) << kSqrt2 << 1e-12;
        QTest::newRow("infinite line beyond the segment") << QPointF(20, 5) << QPointF(0, 0)
                                                          << QPointF(10, 0) << QPointF(20, 0)
                                                          << 5.0 << 1e-12;
        // k = 10/1e-6: the foot lies within 1e-6 of the vertical line
        QTest::newRow("vertical line, clamped slope") << QPointF(3, 5) << QPointF(1, 0)
                                                      << QPointF(1, 10) << QPointF(1, 5) << 2.0
                                                      << 1e-5;
        // dx replaced by 1e-6 with dy 0: k = 0, a horizontal line through A
        QTest::newRow("zero-length segment") << QPointF(3, 4) << QPointF(1, 1) << QPointF(1, 1)
                                             << QPointF(3, 1) << 3.0 << 1e-12;
    }

    void footPoint()
    {
        QFETCH(QPointF, P);
        QFETCH(QPointF, A);
        QFETCH(QPointF, B);
        QFETCH(QPointF, foot);
        QFETCH(double, distance);
        QFETCH(double, tolerance);
        COMPARE_POINT(tools.getProofByThreePoint(P, A, B), foot, tolerance);
        QUOREL_COMPARE_NEAR(tools.distToTwoPoint(P, A, B), distance, tolerance);
    }

    void clampedSlope_data()
    {
        QTest::addColumn<QPointF>("A");
        QTest::addColumn<QPointF>("B");
        QTest::addColumn<double>("slope");

        QTest::newRow("rising") << QPointF(0, 0) << QPointF(2, 4) << 2.0;
        // (0 - 5) / (+1e-6), whatever the order of the points
        QTest::newRow("vertical upwards") << QPointF(1, 0) << QPointF(1, 5) << -5e6;
        QTest::newRow("vertical downwards") << QPointF(1, 5) << QPointF(1, 0) << 5e6;
        QTest::newRow("one point") << QPointF(1, 1) << QPointF(1, 1) << 0.0;
    }

    void clampedSlope()
    {
        QFETCH(QPointF, A);
        QFETCH(QPointF, B);
        QFETCH(double, slope);
        QUOREL_COMPARE_NEAR(tools.GetSlopeByTwoPoint(A, B), slope, 1e-6);
        QUOREL_COMPARE_NEAR(tools.GetSlopeByTwoPoint(A.x(), A.y(), B.x(), B.y()), slope, 1e-6);
    }

    void onSegment_data()
    {
        QTest::addColumn<QPointF>("P");
        QTest::addColumn<QPointF>("A");
        QTest::addColumn<QPointF>("B");
        QTest::addColumn<bool>("between");

        const QPointF up0(5, 0), up1(5, 10);
        QTest::newRow("vertical, 0.0000005 to the side") << QPointF(5.0000005, 3) << up0 << up1 << true;
        QTest::newRow("vertical, 0.00001 to the side") << QPointF(5.00001, 3) << up0 << up1 << false;
        QTest::newRow("vertical, 1e-7 past the end") << QPointF(5, 10.0000001) << up0 << up1 << true;
        QTest::newRow("vertical, 1e-5 past the end") << QPointF(5, 10.00001) << up0 << up1 << false;
        QTest::newRow("horizontal inside") << QPointF(3, 0) << QPointF(0, 0) << QPointF(10, 0) << true;
        QTest::newRow("horizontal, ends reversed") << QPointF(3, 0) << QPointF(10, 0) << QPointF(0, 0) << true;
        QTest::newRow("horizontal, 1e-5 above") << QPointF(3, 0.00001) << QPointF(0, 0) << QPointF(10, 0) << false;
        // (5, 5) moved perpendicular to y = x by d: (5 - d/sqrt2, 5 + d/sqrt2)
        const double in = 0.0005 / kSqrt2;
        const double out = 0.002 / kSqrt2;
        QTest::newRow("sloped, 0.0005 off the line") << QPointF(5 - in, 5 + in) << QPointF(0, 0) << QPointF(10, 10) << true;
        QTest::newRow("sloped, 0.002 off the line") << QPointF(5 - out, 5 + out) << QPointF(0, 0) << QPointF(10, 10) << false;
        QTest::newRow("sloped, on the line past the end") << QPointF(11, 11) << QPointF(0, 0) << QPointF(10, 10) << false;
        QTest::newRow("sloped, on the end point") << QPointF(10, 10) << QPointF(0, 0) << QPointF(10, 10) << true;
        QTest::newRow("zero-length segment, its point") << QPointF(1, 1) << QPointF(1, 1) << QPointF(1, 1) << true;
        QTest::newRow("zero-length segment, other point") << QPointF(1, 2) << QPointF(1, 1) << QPointF(1, 1) << false;
    }

    void onSegment()
    {
        QFETCH(QPointF, P);
        QFETCH(QPointF, A);
        QFETCH(QPointF, B);
        QFETCH(bool, between);
        QCOMPARE(tools.isBetweenTwoPoint(P, A, B), between);
    }

    void lengthOfLine_data()
    {
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<double>("length");

        QTest::newRow("empty") << QList<QPointF>() << 0.0;
        QTest::newRow("one point") << QList<QPointF>{QPointF(3, 3)} << 0.0;
        // 5 + 6
        QTest::newRow("two segments") << QList<QPointF>{QPointF(0, 0), QPointF(3, 4), QPointF(3, 10)} << 11.0;
        QTest::newRow("repeated point") << QList<QPointF>{QPointF(0, 0), QPointF(0, 0), QPointF(0, 2)} << 2.0;
    }

    void lengthOfLine()
    {
        QFETCH(QList<QPointF>, line);
        QFETCH(double, length);
        QUOREL_COMPARE_NEAR(tools.lengthOfLine(line), length, 1e-12);
    }

    void nearestPoint_data()
    {
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<QPointF>("P");
        QTest::addColumn<int>("hint");
        QTest::addColumn<QPointF>("foot");
        QTest::addColumn<int>("index");

        const QList<QPointF> corner{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)};
        QTest::newRow("empty list") << QList<QPointF>() << QPointF(1, 1) << 0 << QPointF(0, 0) << -1;
        QTest::newRow("one point") << QList<QPointF>{QPointF(5, 5)} << QPointF(5, 5) << 0 << QPointF(0, 0) << -1;
        QTest::newRow("one point, hint beyond it") << QList<QPointF>{QPointF(5, 5)} << QPointF(5, 5) << 3 << QPointF(0, 0) << -1;
        QTest::newRow("200000 away") << corner << QPointF(5, 200000) << 0 << QPointF(0, 0) << -1;
        QTest::newRow("exactly 100000 away") << corner << QPointF(5, -100000) << 0 << QPointF(0, 0) << -1;
        QTest::newRow("foot inside the first segment") << corner << QPointF(4, 3) << 0 << QPointF(4, 0) << 0;
        // foot (10, 15) lies past (10, 10): the end nearer to it stands in
        QTest::newRow("past the last point") << corner << QPointF(10, 15) << 0 << QPointF(10, 10) << 1;
        QTest::newRow("before the first point") << corner << QPointF(-5, 0) << 0 << QPointF(0, 0) << 0;

        // Feet (5, 5) and (15, 5) both lie sqrt(50) from (10, 0).
        const QList<QPointF> roof{QPointF(0, 0), QPointF(10, 10), QPointF(20, 0)};
        QTest::newRow("tie, full search takes the lower segment") << roof << QPointF(10, 0) << 0 << QPointF(5, 5) << 0;
        QTest::newRow("tie, local search keeps the hinted segment") << roof << QPointF(10, 0) << 1 << QPointF(15, 5) << 1;

        const QPointF origin(0, 0);
        QTest::newRow("two minima, hint 0: global") << twoMinima() << origin << 0 << QPointF(0, -1) << 0;
        QTest::newRow("two minima, negative hint: global") << twoMinima() << origin << -4 << QPointF(0, -1) << 0;
        // forward: 3 (3), 4 (4.24) stops; backward: 2 (4) stops
        QTest::newRow("two minima, hint 3: local") << twoMinima() << origin << 3 << QPointF(-3, 0) << 3;
        // forward: 2 (4), 3 (3), 4 stops; backward: 1 (5) stops
        QTest::newRow("two minima, hint 2: local") << twoMinima() << origin << 2 << QPointF(-3, 0) << 3;
        // forward: 1 (5), 2 (4), 3 (3), 4 stops; backward: 0 (1) is nearer still
        QTest::newRow("two minima, hint 1: backward walk reaches 0") << twoMinima() << origin << 1 << QPointF(0, -1) << 0;
        // hint n - 1 and beyond: no forward walk, backward from 4: 4 (4.24), 3 (3), 2 stops
        QTest::newRow("two minima, hint at the last point") << twoMinima() << origin << 5 << QPointF(-3, 0) << 3;
        QTest::newRow("two minima, hint beyond the list") << twoMinima() << origin << 40 << QPointF(-3, 0) << 3;
    }

    void nearestPoint()
    {
        QFETCH(QList<QPointF>, line);
        QFETCH(QPointF, P);
        QFETCH(int, hint);
        QFETCH(QPointF, foot);
        QFETCH(int, index);
        QPointF F(-7, -7);
        int found = -7;
        tools.getNearestProofFromPointToPoints(P, &line, F, found, hint);
        QCOMPARE(found, index);
        COMPARE_POINT(F, foot, 1e-5);
    }

    void nearestPointOfNullList()
    {
        QPointF F(-7, -7);
        int found = -7;
        tools.getNearestProofFromPointToPoints(QPointF(1, 1), nullptr, F, found, 0);
        QCOMPARE(found, -1);
        QCOMPARE(F, QPointF(0, 0));
    }

    void pointAtDistance_data()
    {
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<QPointF>("P");
        QTest::addColumn<double>("d");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QPointF>("Q");
        QTest::addColumn<int>("index");

        const QPointF unchanged(-7, -7);
        QTest::newRow("within P's segment") << stairs() << QPointF(2, 0) << 3.0 << true << QPointF(5, 0) << 0;
        QTest::newRow("ending on a vertex gives the earlier segment") << stairs() << QPointF(2, 0) << 8.0 << true << QPointF(10, 0) << 0;
        // 8 to the corner, 5 more up the second segment
        QTest::newRow("into the next segment") << stairs() << QPointF(2, 0) << 13.0 << true << QPointF(10, 5) << 1;
        // 8 + 10, then 7 along the last segment
        QTest::newRow("into the last segment") << stairs() << QPointF(2, 0) << 25.0 << true << QPointF(17, 10) << 2;
        QTest::newRow("exactly to the end") << stairs() << QPointF(2, 0) << 28.0 << true << QPointF(20, 10) << 2;
        QTest::newRow("past the end") << stairs() << QPointF(2, 0) << 28.5 << false << unchanged << -1;
        QTest::newRow("negative distance goes behind P") << stairs() << QPointF(5, 0) << -2.0 << true << QPointF(3, 0) << 0;
        QTest::newRow("P on a vertical segment") << stairs() << QPointF(10, 3) << 2.0 << true << QPointF(10, 5) << 1;
        QTest::newRow("P off the polyline, d 0") << stairs() << QPointF(5, 0.01) << 0.0 << false << unchanged << -1;
        const QList<QPointF> straight{QPointF(0, 0), QPointF(10, 0), QPointF(20, 0), QPointF(30, 0)};
        QTest::newRow("P on inner vertex 2, d 0") << straight << QPointF(20, 0) << 0.0 << true << QPointF(20, 0) << 1;
        // 5 to the repeated vertex, the zero-length segment adds nothing, 1 more
        const QList<QPointF> repeated{QPointF(0, 0), QPointF(10, 0), QPointF(10, 0), QPointF(20, 0)};
        QTest::newRow("zero-length segment on the way") << repeated << QPointF(5, 0) << 6.0 << true << QPointF(11, 0) << 2;
        QTest::newRow("empty list") << QList<QPointF>() << QPointF(0, 0) << 0.0 << false << unchanged << -1;
        QTest::newRow("one point") << QList<QPointF>{QPointF(0, 0)} << QPointF(0, 0) << 0.0 << false << unchanged << -1;
    }

    void pointAtDistance()
    {
        QFETCH(QList<QPointF>, line);
        QFETCH(QPointF, P);
        QFETCH(double, d);
        QFETCH(bool, found);
        QFETCH(QPointF, Q);
        QFETCH(int, index);

        // The reference and the pointer form answer alike.
        QPointF byReference(-7, -7);
        int referenceIndex = -7;
        QCOMPARE(tools.getPointAndIndexByPointAndDist(P, d, line, byReference, referenceIndex), found);
        QCOMPARE(referenceIndex, index);
        COMPARE_POINT(byReference, Q, 1e-9);

        QPointF byPointer(-7, -7);
        int pointerIndex = -7;
        QCOMPARE(tools.getPointAndIndexByPointAndDist(P, d, &line, byPointer, pointerIndex), found);
        QCOMPARE(pointerIndex, index);
        COMPARE_POINT(byPointer, Q, 1e-9);
    }

    void pointAtDistanceOfNullList()
    {
        QPointF Q(-7, -7);
        int index = -7;
        QVERIFY(!tools.getPointAndIndexByPointAndDist(QPointF(0, 0), 1.0, nullptr, Q, index));
        QCOMPARE(index, -1);
        QCOMPARE(Q, QPointF(-7, -7));
    }

    void pointOnPolyline_data()
    {
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<double>("d");
        QTest::addColumn<QPointF>("expected");

        QTest::newRow("along the first segment") << stairs() << 4.0 << QPointF(4, 0);
        QTest::newRow("along a later segment") << stairs() << 15.0 << QPointF(10, 5);
        QTest::newRow("beyond the end") << stairs() << 31.0 << QPointF(0, 0);
        QTest::newRow("empty") << QList<QPointF>() << 1.0 << QPointF(0, 0);
        QTest::newRow("one point") << QList<QPointF>{QPointF(3, 3)} << 0.0 << QPointF(0, 0);
    }

    void pointOnPolyline()
    {
        QFETCH(QList<QPointF>, line);
        QFETCH(double, d);
        QFETCH(QPointF, expected);
        COMPARE_POINT(tools.pointOnLine(line, d), expected, 1e-9);
    }

    void pointOnSegment_data()
    {
        QTest::addColumn<QPointF>("A");
        QTest::addColumn<QPointF>("B");
        QTest::addColumn<double>("d");
        QTest::addColumn<QPointF>("expected");

        QTest::newRow("between") << QPointF(0, 0) << QPointF(10, 0) << 3.0 << QPointF(3, 0);
        // (3, 4) has length 5: 10 along it is (6, 8)
        QTest::newRow("beyond B, not clamped") << QPointF(0, 0) << QPointF(3, 4) << 10.0 << QPointF(6, 8);
        QTest::newRow("behind A") << QPointF(0, 0) << QPointF(10, 0) << -5.0 << QPointF(-5, 0);
        QTest::newRow("equal points") << QPointF(2, 2) << QPointF(2, 2) << 5.0 << QPointF(2, 2);
        // 2e-170 apart: not equal to QPointF, but the squared distance underflows to 0
        QTest::newRow("too close to measure") << QPointF(1e-170, 0) << QPointF(3e-170, 0) << 1.0 << QPointF(1e-170, 0);
    }

    void pointOnSegment()
    {
        QFETCH(QPointF, A);
        QFETCH(QPointF, B);
        QFETCH(double, d);
        QFETCH(QPointF, expected);
        COMPARE_POINT(tools.pointOnLine(A, B, d), expected, 1e-9);
    }

    void distancesToEnds_data()
    {
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<QPointF>("P");
        QTest::addColumn<double>("toFirst");
        QTest::addColumn<double>("toLast");
        QTest::addColumn<int>("index");

        QTest::newRow("on the first segment") << stairs() << QPointF(5, 0) << 5.0 << 25.0 << 0;
        QTest::newRow("on a vertical segment") << stairs() << QPointF(10, 5) << 15.0 << 15.0 << 1;
        QTest::newRow("inner vertex belongs to the earlier segment") << stairs() << QPointF(10, 0) << 10.0 << 20.0 << 0;
        QTest::newRow("first point") << stairs() << QPointF(0, 0) << 0.0 << 30.0 << 0;
        QTest::newRow("last point") << stairs() << QPointF(20, 10) << 30.0 << 0.0 << 2;
        QTest::newRow("off the polyline") << stairs() << QPointF(5, 1) << -1.0 << -1.0 << -1;
        // |(5 - d, 5 + d)| with d = 0.0005/sqrt2: sqrt(50 + 2*d^2) ~ 7.0710678; likewise to (10, 10)
        const QList<QPointF> diagonal{QPointF(0, 0), QPointF(10, 10)};
        const double in = 0.0005 / kSqrt2;
        const double half = std::sqrt(50.0 + 2.0 * in * in);
        QTest::newRow("sloped, 0.0005 off") << diagonal << QPointF(5 - in, 5 + in) << half << half << 0;
        const double out = 0.002 / kSqrt2;
        QTest::newRow("sloped, 0.002 off") << diagonal << QPointF(5 - out, 5 + out) << -1.0 << -1.0 << -1;
        QTest::newRow("empty") << QList<QPointF>() << QPointF(0, 0) << -1.0 << -1.0 << -1;
        QTest::newRow("one point") << QList<QPointF>{QPointF(0, 0)} << QPointF(0, 0) << -1.0 << -1.0 << -1;
    }

    void distancesToEnds()
    {
        QFETCH(QList<QPointF>, line);
        QFETCH(QPointF, P);
        QFETCH(double, toFirst);
        QFETCH(double, toLast);
        QFETCH(int, index);

        int firstIndex = -7;
        int lastIndex = -7;
        QUOREL_COMPARE_NEAR(tools.distToFirstPoint(P, &line, firstIndex), toFirst, 1e-9);
        QUOREL_COMPARE_NEAR(tools.distToLastPoint(P, &line, lastIndex), toLast, 1e-9);
        QCOMPARE(firstIndex, index);
        QCOMPARE(lastIndex, index);
        QUOREL_COMPARE_NEAR(tools.distToFirstPoint(P, &line), toFirst, 1e-9);
        QUOREL_COMPARE_NEAR(tools.distToLastPoint(P, &line), toLast, 1e-9);
        if (index >= 0) {
            QUOREL_COMPARE_NEAR(tools.distToFirstPoint(P, &line) + tools.distToLastPoint(P, &line),
                                tools.lengthOfLine(line), 1e-6);
        }
    }

    void distancesToEndsOfNullList()
    {
        QPointF P(0, 0);
        int index = -7;
        QCOMPARE(tools.distToFirstPoint(P, nullptr, index), -1.0);
        QCOMPARE(index, -1);
        index = -7;
        QCOMPARE(tools.distToLastPoint(P, nullptr, index), -1.0);
        QCOMPARE(index, -1);
    }

    void bearing_data()
    {
        QTest::addColumn<QPointF>("A");
        QTest::addColumn<QPointF>("B");
        QTest::addColumn<double>("degrees");

        const QPointF O(0, 0);
        QTest::newRow("towards -y") << O << QPointF(0, -1) << 0.0;
        QTest::newRow("towards +x") << O << QPointF(1, 0) << 90.0;
        QTest::newRow("towards +y") << O << QPointF(0, 1) << 180.0;
        QTest::newRow("towards -x") << O << QPointF(-1, 0) << 270.0;
        QTest::newRow("towards +x -y") << O << QPointF(1, -1) << 45.0;
        QTest::newRow("towards +x +y") << O << QPointF(1, 1) << 135.0;
        QTest::newRow("towards -x +y") << O << QPointF(-1, 1) << 225.0;
        QTest::newRow("towards -x -y") << O << QPointF(-1, -1) << 315.0;
        QTest::newRow("away from the origin") << QPointF(5, 5) << QPointF(5, 15) << 180.0;
        QTest::newRow("0.00005 apart") << O << QPointF(0.00005, 0) << 0.0;
        QTest::newRow("exactly 1e-4 apart") << O << QPointF(0, 1e-4) << 0.0;
        QTest::newRow("same point") << QPointF(3, 3) << QPointF(3, 3) << 0.0;
    }

    void bearing()
    {
        QFETCH(QPointF, A);
        QFETCH(QPointF, B);
        QFETCH(double, degrees);
        QUOREL_COMPARE_NEAR(tools.calcAnge(A, B), degrees, 1e-9);
        QUOREL_COMPARE_NEAR(tools.calcRadian(A, B), degrees * GeometryTools::kPi / 180.0, 1e-12);
    }

    void crossing_data()
    {
        QTest::addColumn<QPointF>("A1");
        QTest::addColumn<QPointF>("A2");
        QTest::addColumn<QPointF>("B1");
        QTest::addColumn<QPointF>("B2");
        QTest::addColumn<bool>("crosses");
        QTest::addColumn<QPointF>("X");

        const QPointF unchanged(-7, -7);
        QTest::newRow("both vertical") << QPointF(0, 0) << QPointF(0, 1) << QPointF(1, 0) << QPointF(1, 1) << false << unchanged;
        QTest::newRow("parallel") << QPointF(0, 0) << QPointF(1, 1) << QPointF(0, 1) << QPointF(1, 2) << false << unchanged;
        QTest::newRow("same line") << QPointF(0, 0) << QPointF(1, 1) << QPointF(2, 2) << QPointF(3, 3) << false << unchanged;
        // kB = 0.5: y = 0.5 * 2
        QTest::newRow("first vertical") << QPointF(2, -5) << QPointF(2, 5) << QPointF(0, 0) << QPointF(4, 2) << true << QPointF(2, 1);
        QTest::newRow("second vertical") << QPointF(0, 0) << QPointF(4, 2) << QPointF(2, -5) << QPointF(2, 5) << true << QPointF(2, 1);
        // kA = 1, kB = -1: x = (2 + 0) / 2
        QTest::newRow("diagonals") << QPointF(0, 0) << QPointF(2, 2) << QPointF(0, 2) << QPointF(2, 0) << true << QPointF(1, 1);
        // kA = 1, kB = -1: x = (0 + 3) / 2, outside both segments
        QTest::newRow("lines cross beyond the segments") << QPointF(0, 0) << QPointF(1, 1) << QPointF(3, 0) << QPointF(4, -1) << true << QPointF(1.5, 1.5);
        QTest::newRow("two single points") << QPointF(1, 1) << QPointF(1, 1) << QPointF(2, 2) << QPointF(2, 2) << false << unchanged;
        // a single point counts as a vertical line through it: kB = 2
        QTest::newRow("single point and a line") << QPointF(1, 1) << QPointF(1, 1) << QPointF(0, 0) << QPointF(2, 4) << true << QPointF(1, 2);
    }

    void crossing()
    {
        QFETCH(QPointF, A1);
        QFETCH(QPointF, A2);
        QFETCH(QPointF, B1);
        QFETCH(QPointF, B2);
        QFETCH(bool, crosses);
        QFETCH(QPointF, X);
        QPointF found(-7, -7);
        QCOMPARE(tools.crossPointTwoLine(A1, A2, B1, B2, found), crosses);
        COMPARE_POINT(found, X, 1e-12);
    }

    void perpendicularOffset_data()
    {
        QTest::addColumn<QPointF>("A");
        QTest::addColumn<QPointF>("B");
        QTest::addColumn<double>("o");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<QPointF>("dest");

        QTest::newRow("towards +x") << QPointF(0, 0) << QPointF(10, 0) << 2.0 << QPointF(0, 2) << QPointF(10, 2);
        QTest::newRow("towards +x, negative offset") << QPointF(0, 0) << QPointF(10, 0) << -2.0 << QPointF(0, -2) << QPointF(10, -2);
        QTest::newRow("towards -x") << QPointF(10, 0) << QPointF(0, 0) << 2.0 << QPointF(10, -2) << QPointF(0, -2);
        QTest::newRow("towards +y") << QPointF(0, 0) << QPointF(0, 10) << 2.0 << QPointF(-2, 0) << QPointF(-2, 10);
        QTest::newRow("towards -y") << QPointF(0, 10) << QPointF(0, 0) << 2.0 << QPointF(2, 10) << QPointF(2, 0);
        // m = 0.75, s = 1.25: moved by (-5/1.25, 0.75*5/1.25) = (-4, 3)
        QTest::newRow("diagonal") << QPointF(0, 0) << QPointF(3, 4) << 5.0 << QPointF(-4, 3) << QPointF(-1, 7);
        // no direction: taken as horizontal with B.x not above A.x, so y - o
        QTest::newRow("zero-length segment") << QPointF(1, 1) << QPointF(1, 1) << 2.0 << QPointF(1, -1) << QPointF(1, -1);
    }

    void perpendicularOffset()
    {
        QFETCH(QPointF, A);
        QFETCH(QPointF, B);
        QFETCH(double, o);
        QFETCH(QPointF, origin);
        QFETCH(QPointF, dest);
        COMPARE_POINT(tools.originOffsetPoint(A, B, o), origin, 1e-12);
        COMPARE_POINT(tools.destOffsetPoint(A, B, o), dest, 1e-12);
    }

    // Worker threads and the user interface share gGeometryTools: the same
    // calls from many threads at once give what one thread alone gets.
    void sharedInstanceFromManyThreads()
    {
        const QList<QPointF> line = twoMinima();
        constexpr int kThreads = 8;
        constexpr int kRounds = 2000;
        auto run = [&line](int seed, std::vector<double>& out) {
            for (int round = 0; round < kRounds; ++round) {
                const QPointF P(seed + round * 0.001, -round * 0.002);
                QPointF foot;
                int index = -1;
                gGeometryTools.getNearestProofFromPointToPoints(P, &line, foot, index, round % 6);
                QPointF Q;
                int segment = -1;
                gGeometryTools.getPointAndIndexByPointAndDist(line.first(), round * 0.01, line, Q,
                                                              segment);
                QList<QPointF> curve;
                gGeometryTools.curvature2(QPointF(-3, 0), QPointF(0, 0), QPointF(6, 3),
                                          QPointF(6, 6), 3.0, curve, 12);
                out.push_back(foot.x() + foot.y() + index + Q.x() + Q.y() + segment
                              + gGeometryTools.calcAnge(P, foot) + curve.at(5).x());
            }
        };
        std::vector<std::vector<double>> expected(kThreads);
        for (int t = 0; t < kThreads; ++t)
            run(t, expected[t]);
        std::vector<std::vector<double>> actual(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(run, t, std::ref(actual[t]));
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t)
            QVERIFY(actual[t] == expected[t]);
    }
};

QUOREL_TEST_MAIN(TestGeometryTools)
#include "tst_GeometryTools.moc"
