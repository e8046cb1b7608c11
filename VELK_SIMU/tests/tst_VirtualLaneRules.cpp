// The virtual-lane bands of motor and non-motor vehicles, the virtual lane a
// vehicle takes on entering a lane and the virtual lane connector it takes
// where a lane widens.
#include "tests/common/QuorelTest.h"

#include "VELK_SIMU/driving/VirtualLaneRules.h"

#include <QtGui/QVector3D>

class TestVirtualLaneRules : public QObject
{
    Q_OBJECT

private slots:
    void selectNumber_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("motor");
        QTest::addColumn<bool>("motorOnLeft");
        QTest::addColumn<long>("seed");
        QTest::addColumn<int>("expected");
        QTest::newRow("no virtual lanes") << 0 << true << true << true << 7L << -1;
        QTest::newRow("one virtual lane") << 1 << true << false << true << 7L << 0;
        QTest::newRow("shared 5, motor, even seed") << 5 << true << true << true << 8L << 2;
        QTest::newRow("shared 5, motor, odd seed") << 5 << true << true << true << 9L << 3;
        QTest::newRow("shared 5, bicycle, seed 7") << 5 << true << false << true << 7L << 1;
        QTest::newRow("shared 5, bicycle, seed 8") << 5 << true << false << true << 8L << 2;
        // Two virtual lanes: the motor band would be empty (a modulo by zero);
        // the motor vehicle takes the left one, the bicycle the right one.
        QTest::newRow("shared 2, motor") << 2 << true << true << true << 11L << 1;
        QTest::newRow("shared 2, bicycle") << 2 << true << false << true << 11L << 0;
        QTest::newRow("shared 2, motor, other layout") << 2 << true << true << false << 11L << 1;
        QTest::newRow("not shared 3, motor") << 3 << false << true << true << 12345L << 1;
        QTest::newRow("not shared 4, motor") << 4 << false << true << true << 5L << 2;
        QTest::newRow("not shared 4, bicycle") << 4 << false << false << true << 5L << 1;
        QTest::newRow("not shared 4, motor, other layout") << 4 << false << true << false << 5L << 1;
        QTest::newRow("shared 5, motor, other layout") << 5 << true << true << false << 9L << 2;
        QTest::newRow("shared 5, bicycle, other layout") << 5 << true << false << false << 7L << 3;
        QTest::newRow("negative seed stays inside") << 5 << true << false << true << -7L << 2;
    }
    void selectNumber()
    {
        QFETCH(int, n);
        QFETCH(bool, shared);
        QFETCH(bool, motor);
        QFETCH(bool, motorOnLeft);
        QFETCH(long, seed);
        QFETCH(int, expected);
        QCOMPARE(VirtualLaneRules::selectNumber(n, shared, motor, seed, motorOnLeft), expected);
    }

    // Whatever the seed, the choice lies inside the kind's band and the lane.
    void choiceStaysInsideTheBand()
    {
        for (int n = 1; n <= 7; ++n) {
            for (int kind = 0; kind < 4; ++kind) {
                const bool shared = kind & 1;
                const bool motor = kind & 2;
                const VirtualLaneRules::Band b = VirtualLaneRules::band(n, shared, motor);
                QVERIFY(b.count >= 1);
                for (long seed = 0; seed < 50; ++seed) {
                    const int v = VirtualLaneRules::selectNumber(n, shared, motor, seed);
                    QVERIFY2(v >= 0 && v < n, qPrintable(QStringLiteral("n %1 kind %2: %3").arg(n).arg(kind).arg(v)));
                    if (n > 1)
                        QVERIFY2(v >= b.first && v < b.first + b.count,
                                 qPrintable(QStringLiteral("n %1 kind %2: %3 outside [%4, +%5)")
                                                .arg(n).arg(kind).arg(v).arg(b.first).arg(b.count)));
                }
            }
        }
    }

    void selectConnectorNumber_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("nf");
        QTest::addColumn<int>("nt");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QList<int>>("occupancy");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << 0 << 2 << 2 << 1 << 0 << QList<int>() << -1;
        QTest::newRow("single") << 1 << 2 << 4 << 1 << 0 << QList<int>() << 0;
        QTest::newRow("same width keeps the number") << 3 << 3 << 3 << 2 << 0 << QList<int>() << 2;
        QTest::newRow("clamped to the last") << 2 << 3 << 3 << 2 << 0 << QList<int>() << 1;
        QTest::newRow("widening, left lane shifts") << 4 << 2 << 4 << 1 << 0 << QList<int>() << 3;
        QTest::newRow("widening, right lane, tie takes the highest") << 4 << 2 << 4 << 0 << 0 << QList<int>{0, 0, 0, 0} << 2;
        QTest::newRow("widening, right lane, least occupied") << 4 << 2 << 4 << 0 << 0 << QList<int>{3, 1, 2, 0} << 1;
        QTest::newRow("widening, from no virtual lane") << 4 << 2 << 4 << -1 << 3 << QList<int>() << 3;
        QTest::newRow("narrowing, no number stays none") << 3 << 4 << 2 << -1 << 1 << QList<int>() << -1;
    }
    void selectConnectorNumber()
    {
        QFETCH(int, k);
        QFETCH(int, nf);
        QFETCH(int, nt);
        QFETCH(int, v);
        QFETCH(int, entry);
        QFETCH(QList<int>, occupancy);
        QFETCH(int, expected);
        QCOMPARE(VirtualLaneRules::selectConnectorNumber(k, nf, nt, v, entry, occupancy), expected);
    }

    // The end height of a path onto a virtual lane: the lane's heights at the
    // same point indices, interpolated along the virtual lane's own segment
    // (here 2 m to the side of a lane climbing 0, 4, 4 over 0-20-40).
    void endHeight_data()
    {
        QTest::addColumn<int>("segment");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QList<QVector3D>>("heights");
        QTest::addColumn<double>("expected");
        const QList<QVector3D> climb{QVector3D(0, 0, 0), QVector3D(20, 0, 4), QVector3D(40, 0, 4)};
        QTest::newRow("a quarter up the ramp") << 0 << QPointF(5, 2) << climb << 1.0;
        QTest::newRow("at the top of the ramp") << 0 << QPointF(20, 2) << climb << 4.0;
        QTest::newRow("on the level part") << 1 << QPointF(30, 2) << climb << 4.0;
        QTest::newRow("segment beyond the heights: the last height") << 2 << QPointF(45, 2) << climb << 4.0;
        QTest::newRow("lane without heights") << 0 << QPointF(5, 2) << QList<QVector3D>() << 0.0;
    }
    void endHeight()
    {
        QFETCH(int, segment);
        QFETCH(QPointF, end);
        QFETCH(QList<QVector3D>, heights);
        QFETCH(double, expected);
        const QList<QPointF> line{QPointF(0, 2), QPointF(20, 2), QPointF(40, 2)};
        QCOMPARE(VirtualLaneRules::endHeight(line, heights, segment, end), expected);
    }
};

QUOREL_TEST_MAIN(TestVirtualLaneRules)
#include "tst_VirtualLaneRules.moc"
