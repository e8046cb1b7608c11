#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/dbTextTable.h"
#include "VELK_DB/records/pedestrian/PedestrianModelParam.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"

class TestPedestrianType : public QObject
{
    Q_OBJECT

private slots:
    void builtInTypes_data()
    {
        QTest::addColumn<long>("code");
        QTest::addColumn<int>("nameText");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("desiredSpeed");
        QTest::addColumn<double>("weight");
        QTest::newRow("man") << 1L << 9 << 0.35 << 1.2 << 65.0;
        QTest::newRow("woman") << 2L << 10 << 0.35 << 1.2 << 50.0;
        QTest::newRow("elderly") << 3L << 11 << 0.35 << 1.0 << 55.0;
        QTest::newRow("child") << 4L << 12 << 0.25 << 1.0 << 30.0;
    }

    void builtInTypes()
    {
        QFETCH(long, code);
        QFETCH(int, nameText);
        QFETCH(double, radius);
        QFETCH(double, desiredSpeed);
        QFETCH(double, weight);
        const QMap<long, PedestrianType>& types = getBuiltInPedestrianType();
        QCOMPARE(types.keys(), QList<long>({1, 2, 3, 4}));
        const PedestrianType type = types.value(code);
        QCOMPARE(type.pedestrianTypeCode, int(code));
        QCOMPARE(type.templateCode, int(code));
        QCOMPARE(type.pedestrianTypeName, dbTextTable()[nameText]);
        QCOMPARE(type.radius, radius);
        QCOMPARE(type.radiusStandardDeviation, 0.05);
        QCOMPARE(type.desiredSpeed, desiredSpeed);
        QCOMPARE(type.desiredSpeedStandardDeviation, 0.2);
        QCOMPARE(type.weight, weight);
        QCOMPARE(type.weightStandardDeviation, 15.0);
    }

    void builtInTypesAreOneObject()
    {
        QCOMPARE(&getBuiltInPedestrianType(), &getBuiltInPedestrianType());
    }

    void defaultModelParameters()
    {
        const PedestrianModelParam p;
        const QList<double> values = {p.maxSpeed,
                                      p.maxAcce,
                                      p.reachFinalTargetRadius,
                                      p.reachMiddleTargetRadius,
                                      p.reachTempTargetRadius,
                                      p.detectNewTargetIntervalWhenReachTemp,
                                      p.detectNewTargetIntervalWhenDetouring,
                                      p.meshSideLength,
                                      p.repulsiveForceStartStandard};
        QCOMPARE(values, QList<double>({3.0, 5.0, 2.0, 4.0, 15.0, 0.5, 2.5, 0.5, 4.0}));
        QCOMPARE(p.densityTooHighStandard, 7);
    }

    void defaultTravelDetector()
    {
        const PedestrianTravelDetector d;
        QCOMPARE(d.pedestrianTravelDetectorId, -1);
        QVERIFY(d.name.isEmpty());
        QCOMPARE(d.startRecordTime, 1);
        QCOMPARE(d.endRecordTime, 3600);
        QCOMPARE(d.dataInterval, 300);
        QCOMPARE(d.startPos, QPointF(0, 0));
        QCOMPARE(d.endPos, QPointF(0, 0));
    }
};

QUOREL_TEST_MAIN(TestPedestrianType)
#include "tst_PedestrianType.moc"
