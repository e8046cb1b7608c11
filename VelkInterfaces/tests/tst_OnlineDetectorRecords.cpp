#include "tests/common/QuorelTest.h"

#include "VelkInterfaces/online/OnlineDetectorRecords.h"

using namespace Online;

class TestOnlineDetectorRecords : public QObject
{
    Q_OBJECT

private slots:
    void numbersStartAtZero_data();
    void numbersStartAtZero();
    void queryRecordsStartEmpty();
};

void TestOnlineDetectorRecords::numbersStartAtZero_data()
{
    QTest::addColumn<QVariantList>("fields");

    const VehiInfoCollected c;
    QTest::newRow("VehiInfoCollected")
        << QVariantList{c.collectorId, c.vehiId, c.simuInterval, c.drivInterval, c.vehiTypeCode, c.length,
                        c.desiredSpeed, c.avgSpeed, c.acce, c.frontDistance, c.frontInterval};
    const VehiInfoAggregated a;
    QTest::newRow("VehiInfoAggregated")
        << QVariantList{a.collectorId, a.timeId, a.fromTime, a.toTime, a.avgSpeed, a.occupancy, a.vehiCount};
    const VehiQueueCounted q;
    QTest::newRow("VehiQueueCounted")
        << QVariantList{q.counterId, q.timeId, q.fromTime, q.toTime, q.simuTime, q.vehiCount, q.queueLength};
    const VehiQueueAggregated qa;
    QTest::newRow("VehiQueueAggregated")
        << QVariantList{qa.counterId, qa.timeId, qa.fromTime, qa.toTime, qa.maxQueueLength, qa.minQueueLength,
                        qa.avgQueueLength, qa.avgVehiCount};
    const VehiTravelDetected t;
    QTest::newRow("VehiTravelDetected")
        << QVariantList{t.detectorId, t.vehiId, t.fromTime, t.toTime, t.travelTime, t.travelDistance,
                        t.delay, t.desiredSpeed};
    const VehiTravelAggregated ta;
    QTest::newRow("VehiTravelAggregated")
        << QVariantList{ta.detectorId, ta.timeId, ta.fromTime, ta.toTime, ta.avgTravelTime,
                        ta.avgTravelDistance, ta.avgDelay, ta.vehiCount};
    const SectionStatus s;
    QTest::newRow("SectionStatus")
        << QVariantList{s.sectionId, s.sectionType, s.startTime, s.endTime, s.flow, s.avgSpeed};
    const VehicleStatus v;
    QTest::newRow("VehicleStatus")
        << QVariantList{v.vehiId, v.vehiLength, v.vehiWidth, v.vehiTypeCode, v.sectionId, v.startSimuTime,
                        v.datetime, v.speed, v.acce, v.drivDistance, v.posX, v.posY, v.posZ,
                        v.euler.x(), v.euler.y(), v.euler.z(), v.angle, v.roadId, v.laneNumber,
                        v.batchNumber, v.reservedInt, v.reservedInt64, v.laneId, v.laneCount};
    const VehiclePosition p;
    QTest::newRow("VehiclePosition")
        << QVariantList{p.vehiId, p.simuTime, p.x, p.y, p.z, p.euler.x(), p.euler.y(), p.euler.z(),
                        p.angle, p.batchNumber};
    const Location l;
    QTest::newRow("Location")
        << QVariantList{l.point.x(), l.point.y(), l.leastDist, l.distToStart, l.segmIndex, l.angle};
    const CrossPoint x;
    QTest::newRow("CrossPoint")
        << QVariantList{x.distance, x.segmIndex, x.crossPoint.x(), x.crossPoint.y()};
}

void TestOnlineDetectorRecords::numbersStartAtZero()
{
    QFETCH(QVariantList, fields);
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY2(fields.at(i).toDouble() == 0.0, qPrintable(QStringLiteral("field %1 is not zero").arg(i)));
}

void TestOnlineDetectorRecords::queryRecordsStartEmpty()
{
    const VehicleStatus status;
    QVERIFY(!status.color.isValid());
    QVERIFY(status.roadType.isEmpty());

    const Location location;
    QVERIFY(location.pLaneObject == nullptr);
    const CrossPoint cross;
    QVERIFY(cross.pLaneConnector == nullptr);
    QVERIFY(cross.pCrossedLaneConnector == nullptr);
}

QUOREL_TEST_MAIN(TestOnlineDetectorRecords)
#include "tst_OnlineDetectorRecords.moc"
