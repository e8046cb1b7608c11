// Curves of GeometryTools by corner cutting: curvature (down to a length and
// by turn angle, at the network's scale) and curvature2 (to a point count).

#include "tst_geometry_common.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/geometry/GeometryTools.h"

#include <cmath>
#include <limits>

namespace {

using Points = QList<QPointF>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// The control polygon of P1 (-3, 0), P2 (0, 0), P3 (6, 3), P4 (6, 6) with
// tangent length 3: C1 = (0, 0) + (3, 0), C2 = (6, 3) + (0, -3).
const QPointF P1(-3, 0), P2(0, 0), P3(6, 3), P4(6, 6);
Points rightAngle()
{
    return {QPointF(0, 0), QPointF(3, 0), QPointF(6, 0), QPointF(6, 3)};
}

// Corner at m = 2 cut into (5, 0), (6, 1); then the straight triple at m = 1
// into (2, 0), (11/3, 0) because a triple was cut before it in the pass.
Points rightAngleCut()
{
    return {QPointF(0, 0), QPointF(2, 0), QPointF(11.0 / 3.0, 0), QPointF(5, 0), QPointF(6, 1), QPointF(6, 3)};
}

void setScale(double metresPerUnit)
{
    gNet.config()->scale = metresPerUnit;
}

} // namespace

class TestGeometryToolsCurve : public QObject
{
    Q_OBJECT

private:
    GeometryTools& tools = gGeometryTools;

private slots:
    void cleanup()
    {
        setScale(1.0);
    }

    void cornerCutting_data()
    {
        QTest::addColumn<Points>("list");
        QTest::addColumn<double>("minLen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<Points>("refined");

        // L = |(6, 1) - (5, 0)| = 1.41 <= 2.5, but G = 90: 1.41 > (0.1/1)*(90/90).
        // Second pass: every triple has both sides below 2.5.
        QTest::newRow("corner, then a straight triple after it") << rightAngle() << 2.5 << 1.0 << rightAngleCut();
        const Points straight{QPointF(0, 0), QPointF(3, 0), QPointF(6, 0), QPointF(9, 0)};
        // L = 2 <= 2.5 and no turn: nothing is cut
        QTest::newRow("straight triples with a short cut stay") << straight << 2.5 << 1.0 << straight;
        // every side 0.5: skipped although the 90 degree turns would qualify
        const Points small{QPointF(0, 0), QPointF(0.5, 0), QPointF(0.5, 0.5), QPointF(1, 0.5)};
        QTest::newRow("sides shorter than minLen are never cut") << small << 1.0 << 1.0 << small;
        // 1.41 > (0.1/0.1)*(90/90) = 1
        QTest::newRow("right angle at 0.1 m per unit is cut") << rightAngle() << 2.5 << 0.1 << rightAngleCut();
        // 1.41 <= (0.1/0.05)*(90/90) = 2
        QTest::newRow("right angle at 0.05 m per unit stays") << rightAngle() << 2.5 << 0.05 << rightAngle();
        // L = |(7, 1) - (5, 0)| = 2.24 > (0.1/0.1)*(90/45) = 2. Second pass: the turn
        // at (7, 1) is 18.4 degrees, 1.67 <= 90/18.4; the other triples are skipped.
        const Points bend{QPointF(0, 0), QPointF(3, 0), QPointF(6, 0), QPointF(9, 3)};
        QTest::newRow("45 degree turn at 0.1 m per unit is cut")
            << bend << 2.5 << 0.1
            << Points{QPointF(0, 0), QPointF(2, 0), QPointF(11.0 / 3.0, 0), QPointF(5, 0), QPointF(7, 1), QPointF(9, 3)};
        // 2.24 <= (0.1/0.05)*(90/45) = 4
        QTest::newRow("45 degree turn at 0.05 m per unit stays") << bend << 2.5 << 0.05 << bend;
        // angles 0 and 180 differ by 180, folded to 180 - 180 = 0: no turn
        const Points reversal{QPointF(0, 0), QPointF(3, 0), QPointF(6, 0), QPointF(4.5, 0)};
        QTest::newRow("a reversal folds to no turn") << reversal << 2.5 << 1.0 << reversal;
        // first pass: (2, 0), (3, 1) replace (3, 0); then both sides are below 2.5
        QTest::newRow("three points") << Points{QPointF(0, 0), QPointF(3, 0), QPointF(3, 3)} << 2.5 << 1.0
                                      << Points{QPointF(0, 0), QPointF(2, 0), QPointF(3, 1), QPointF(3, 3)};
        QTest::newRow("two points") << Points{QPointF(0, 0), QPointF(5, 0)} << 1.0 << 1.0 << Points{QPointF(0, 0), QPointF(5, 0)};
        // no positive length would ever stop the cutting
        QTest::newRow("minLen 0 leaves the list") << rightAngle() << 0.0 << 1.0 << rightAngle();
        QTest::newRow("negative minLen leaves the list") << rightAngle() << -1.0 << 1.0 << rightAngle();
        QTest::newRow("minLen NaN leaves the list") << rightAngle() << kNaN << 1.0 << rightAngle();
        // a scale that is not positive counts as 1
        QTest::newRow("scale 0 counts as 1") << rightAngle() << 2.5 << 0.0 << rightAngleCut();
    }

    void cornerCutting()
    {
        QFETCH(Points, list);
        QFETCH(double, minLen);
        QFETCH(double, scale);
        QFETCH(Points, refined);
        setScale(scale);
        tools.curvature(list, minLen);
        COMPARE_POINTS(list, refined, 1e-9);
    }

    void cornerCuttingStopsAtPointsThatAreNotFinite_data()
    {
        QTest::addColumn<Points>("list");

        QTest::newRow("NaN among the first four") << Points{QPointF(0, 0), QPointF(3, 0), QPointF(kNaN, 0), QPointF(6, 3)};
        QTest::newRow("NaN beyond the first four")
            << Points{QPointF(0, 0), QPointF(3, 0), QPointF(6, 0), QPointF(6, 3), QPointF(kNaN, 9), QPointF(9, 9)};
        QTest::newRow("infinite coordinate") << Points{QPointF(0, 0), QPointF(3, 0), QPointF(6, 0), QPointF(6, 3), QPointF(kInfinity, 3)};
    }

    void cornerCuttingStopsAtPointsThatAreNotFinite()
    {
        QFETCH(Points, list);
        const int size = list.size();
        tools.curvature(list, 1.0);
        QCOMPARE(list.size(), size);
    }

    void curveBetweenDirections_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("scale");
        QTest::addColumn<Points>("curve");

        QTest::newRow("control polygon refined") << P1 << P2 << P3 << P4 << 1.0 << rightAngleCut();
        QTest::newRow("P1 equals P2") << P2 << P2 << P3 << P4 << 1.0 << Points{P2, P3};
        QTest::newRow("P3 equals P4") << P1 << P2 << P3 << P3 << 1.0 << Points{P2, P3};
        // a = 5e-6: below 1e-6/0.1 but not below 1e-6/1
        const QPointF close(-5e-6, 0);
        QTest::newRow("short incoming segment at 0.1 m per unit") << close << P2 << P3 << P4 << 0.1 << Points{P2, P3};
        QTest::newRow("NaN point") << P1 << QPointF(kNaN, 0) << P3 << P4 << 1.0 << Points();
    }

    void curveBetweenDirections()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(QPointF, to);
        QFETCH(double, scale);
        QFETCH(Points, curve);
        setScale(scale);

        const QPointF kept(99, 99);
        Points out{kept};
        tools.curvature(from, start, end, to, 3.0, 3.0, out, 2.5);
        QCOMPARE(out.takeFirst(), kept);
        COMPARE_POINTS(out, curve, 1e-9);

        Points sameTangents;
        tools.curvature(from, start, end, to, 3.0, sameTangents, 2.5);
        COMPARE_POINTS(sameTangents, curve, 1e-9);
    }

    void shortIncomingSegmentAtUnitScaleGivesACurve()
    {
        Points out;
        tools.curvature(QPointF(-5e-6, 0), P2, P3, P4, 3.0, out, 2.5);
        COMPARE_POINTS(out, rightAngleCut(), 1e-9);
    }

    void cutToCount_data()
    {
        QTest::addColumn<Points>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<Points>("refined");

        QTest::newRow("one full pass to 6") << rightAngle() << 6 << rightAngleCut();
        // the pass stops as soon as the list holds count points
        QTest::newRow("stops within a pass at 5") << rightAngle() << 5
                                                  << Points{QPointF(0, 0), QPointF(3, 0), QPointF(5, 0), QPointF(6, 1), QPointF(6, 3)};
        QTest::newRow("count 4 keeps four points") << rightAngle() << 4 << rightAngle();
        QTest::newRow("count 3 keeps four points") << rightAngle() << 3 << rightAngle();
        QTest::newRow("two points cannot be cut") << Points{QPointF(0, 0), QPointF(5, 0)} << 10 << Points{QPointF(0, 0), QPointF(5, 0)};
        QTest::newRow("empty") << Points() << 10 << Points();
    }

    void cutToCount()
    {
        QFETCH(Points, list);
        QFETCH(int, count);
        QFETCH(Points, refined);
        tools.curvature2(list, count);
        COMPARE_POINTS(list, refined, 1e-9);
    }

    void cutToTwentyPoints()
    {
        Points list = rightAngle();
        tools.curvature2(list, 20);
        QCOMPARE(list.size(), 20);
        QCOMPARE(list.first(), QPointF(0, 0));
        QCOMPARE(list.last(), QPointF(6, 3));
    }

    void curveOfCount_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<Points>("curve");

        QTest::newRow("control polygon refined to 6") << P1 << P2 << P3 << P4 << 6 << rightAngleCut();
        QTest::newRow("count 4: the bare control polygon") << P1 << P2 << P3 << P4 << 4 << rightAngle();
        // no direction at P2: C1 stays on P2. Cuts: m = 2 gives (4, 0), (6, 1);
        // m = 1 gives (0, 0), (4/3, 0)
        QTest::newRow("P1 equals P2") << P2 << P2 << P3 << P4 << 6
                                      << Points{QPointF(0, 0), QPointF(0, 0), QPointF(4.0 / 3.0, 0), QPointF(4, 0), QPointF(6, 1), QPointF(6, 3)};
        QTest::newRow("NaN point") << P1 << P2 << P3 << QPointF(6, kNaN) << 6 << Points();
    }

    void curveOfCount()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(QPointF, to);
        QFETCH(int, count);
        QFETCH(Points, curve);

        const QPointF kept(99, 99);
        Points out{kept};
        tools.curvature2(from, start, end, to, 3.0, 3.0, out, count);
        QCOMPARE(out.takeFirst(), kept);
        COMPARE_POINTS(out, curve, 1e-9);

        Points sameTangents;
        tools.curvature2(from, start, end, to, 3.0, sameTangents, count);
        COMPARE_POINTS(sameTangents, curve, 1e-9);
    }
};

QUOREL_TEST_MAIN(TestGeometryToolsCurve)
#include "tst_GeometryToolsCurve.moc"
