#include "tests/common/QuorelTest.h"
#include "tst_DBToolsZonespedFixture.h"

#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"

#include <memory>

using ZonespedTest::ZonespedFile;

namespace {

constexpr long kNet = 0;

VehicleType typeWithCode(int code, const QString& name)
{
    VehicleType type;
    type.vehicleTypeCode = code;
    type.vehicleTypeName = name;
    return type;
}

// ghVehicleType holds types 1 and 4 while a test runs.
class VehicleTypes
{
public:
    VehicleTypes()
        : mOld(ghVehicleType)
    {
        ghVehicleType.clear();
        ghVehicleType.insert(1, typeWithCode(1, QStringLiteral("小客车")));
        ghVehicleType.insert(4, typeWithCode(4, QStringLiteral("货车")));
    }
    ~VehicleTypes() { ghVehicleType = mOld; }

private:
    QHash<long, VehicleType> mOld;
};

QList<int> codes(const QList<VehicleType>& types)
{
    QList<int> result;
    for (const VehicleType& type : types)
        result.append(type.vehicleTypeCode);
    return result;
}

VehicleQueueCounter queueCounter(int id, int road)
{
    VehicleQueueCounter counter;
    counter.queueCounterID = id;
    counter.name = QStringLiteral("排队计数器%1").arg(id);
    counter.roadID = road;
    counter.laneNumber = 2;
    counter.toLaneNumber = 3;
    counter.x = 12345.12345;
    counter.y = -678.5;
    counter.z = 1.25;
    counter.speedLowLimit = 1.5;
    counter.speedUpLimit = 2.75;
    counter.maxDistInterval = 20.5;
    counter.maxQueueLength = 500.25;
    counter.startTime = 10;
    counter.endTime = 7200;
    counter.distance = 88.5;
    counter.dataInterval = 60;
    counter.countInterval = 5;
    return counter;
}

VehicleTravelDetector travelDetector(int id, int startRoad, int terminalRoad)
{
    VehicleTravelDetector detector;
    detector.detectorId = id;
    detector.name = QStringLiteral("行程时间检测器");
    detector.startRoadId = startRoad;
    detector.start_laneNumber = 1;
    detector.start_toLaneNumber = 2;
    detector.startDist = 10.5;
    detector.startX = -100.125;
    detector.startY = 200.5;
    detector.teminalRoadId = terminalRoad;
    detector.teminal_laneNumber = 3;
    detector.teminal_toLaneNumber = 4;
    detector.teminalDist = 99.75;
    detector.teminalX = 300.25;
    detector.teminalY = -400.5;
    detector.startTime = 5;
    detector.endTime = 1800;
    detector.dataInterval = 120;
    detector.shortestDistance = 512.5;
    return detector;
}

VehicleDrivInfoCollector collector(int id, int road)
{
    VehicleDrivInfoCollector collector;
    collector.collecterID = id;
    collector.name = QStringLiteral("数据采集器");
    collector.roadID = road;
    collector.laneNumber = 1;
    collector.toLaneNumber = -1;
    collector.x = 1.5;
    collector.y = -2.5;
    collector.z = 3.25;
    collector.distance = 44.5;
    collector.dataInterval = 30;
    collector.startTime = 2;
    collector.endTime = 900;
    return collector;
}

} // namespace

class TestDBToolsDetectors : public QObject
{
    Q_OBJECT

private slots:
    void vehicleDetectorRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("roadType");
        QTest::addColumn<int>("toLane");
        QTest::addColumn<QList<int>>("typeCodes");
        QTest::newRow("standard on a link, types 1 and 4")
            << QStringLiteral("D1") << QStringLiteral("L") << -1 << QList<int>{1, 4};
        QTest::newRow("Chinese name on a connector, no type")
            << QStringLiteral("感应检测器·东进口") << QStringLiteral("C") << 2 << QList<int>{};
    }

    // Every column comes back; the type rows follow the detector's list.
    void vehicleDetectorRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, roadType);
        QFETCH(int, toLane);
        QFETCH(QList<int>, typeCodes);
        ZONESPED_FILE(file, 5);
        VehicleTypes types;
        VehicleDetector detector;
        detector.vehicleDetectorId = 7;
        detector.name = name;
        detector.signalGroupID = 3;
        detector.phaseNumber = 2;
        detector.roadId = 11;
        detector.roadType = roadType;
        detector.laneNumber = 1;
        detector.toLaneNumber = toLane;
        detector.length = 1.2345;
        detector.distToTerminal = 35.5;
        detector.type = QStringLiteral("脉冲检测器");
        detector.maxGreen = 90;
        for (int code : qAsConst(typeCodes))
            detector.vehiTypes.append(ghVehicleType.value(code));

        QVERIFY(DBTools::insertVehicleDetector(file.db, kNet, &detector, false));
        QCOMPARE(file.count(QStringLiteral("DetectorVehiType")), typeCodes.size());
        // Every value is written, -1 included.
        QCOMPARE(file.value(QStringLiteral("select typeof(toLaneNumber) from VehicleDetector")).toString(),
                 QStringLiteral("integer"));

        std::unique_ptr<VehicleDetector> read(DBTools::selectVehicleDetector(file.db, kNet, 7));
        QVERIFY(read);
        QCOMPARE(read->vehicleDetectorId, 7);
        QCOMPARE(read->name, name);
        QCOMPARE(read->signalGroupID, 3);
        QCOMPARE(read->phaseNumber, 2);
        QCOMPARE(read->roadId, 11);
        QCOMPARE(read->roadType, roadType);
        QCOMPARE(read->laneNumber, 1);
        QCOMPARE(read->toLaneNumber, toLane);
        QCOMPARE(read->length, 1.2345);
        QCOMPARE(read->distToTerminal, 35.5);
        QCOMPARE(read->type, QStringLiteral("脉冲检测器"));
        QCOMPARE(read->maxGreen, 90);
        QCOMPARE(codes(read->vehiTypes), typeCodes);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    void vehicleDetectorStoredRows_data()
    {
        QTest::addColumn<QString>("toLane");
        QTest::addColumn<int>("expectedToLane");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<int>("expectedTypeCode");
        QTest::newRow("NULL lane keeps -1") << QStringLiteral("NULL") << -1 << 4 << 4;
        QTest::newRow("lane 2") << QStringLiteral("2") << 2 << 1 << 1;
        QTest::newRow("unknown type gives the default type") << QStringLiteral("2") << 2 << 99
                                                             << VehicleType().vehicleTypeCode;
    }

    void vehicleDetectorStoredRows()
    {
        QFETCH(QString, toLane);
        QFETCH(int, expectedToLane);
        QFETCH(int, typeCode);
        QFETCH(int, expectedTypeCode);
        ZONESPED_FILE(file, 5);
        VehicleTypes types;
        QVERIFY(file.exec(QStringLiteral("insert into VehicleDetector values(5, 1, 'd', 1, 2, 'L', 1, %1, 2.0, 3.0, "
                                         "'std', 100)").arg(toLane)));
        QVERIFY(file.exec(QStringLiteral("insert into DetectorVehiType values(5, %1)").arg(typeCode)));
        std::unique_ptr<VehicleDetector> read(DBTools::selectVehicleDetector(file.db, kNet, 5));
        QVERIFY(read);
        QCOMPARE(read->toLaneNumber, expectedToLane);
        QCOMPARE(codes(read->vehiTypes), QList<int>{expectedTypeCode});
    }

    void otherDetectorsRoundTrip()
    {
        ZONESPED_FILE(file, 5);
        VehicleQueueCounter counter = queueCounter(3, 1);
        VehicleTravelDetector travel = travelDetector(4, 1, 2);
        QVERIFY(DBTools::insertVehicleQueueCounter(file.db, kNet, &counter, false));
        QVERIFY(DBTools::insertVehicleTravelDetector(file.db, kNet, &travel, false));
        QVERIFY(DBTools::insertDrivInfoCollector(file.db, kNet, collector(5, 2), false));

        std::unique_ptr<VehicleQueueCounter> q(DBTools::selectVehicleQueueCounter(file.db, kNet, 3));
        QVERIFY(q);
        QCOMPARE(q->queueCounterID, 3);
        QCOMPARE(q->name, counter.name);
        QCOMPARE(q->roadID, 1);
        QCOMPARE(q->laneNumber, 2);
        QCOMPARE(q->toLaneNumber, 3);
        QCOMPARE(q->x, counter.x);
        QCOMPARE(q->y, counter.y);
        QCOMPARE(q->z, counter.z);
        QCOMPARE(q->speedLowLimit, counter.speedLowLimit);
        QCOMPARE(q->speedUpLimit, counter.speedUpLimit);
        QCOMPARE(q->maxDistInterval, counter.maxDistInterval);
        QCOMPARE(q->maxQueueLength, counter.maxQueueLength);
        QCOMPARE(q->startTime, 10);
        QCOMPARE(q->endTime, 7200);
        QCOMPARE(q->distance, counter.distance);
        QCOMPARE(q->dataInterval, 60);
        QCOMPARE(q->countInterval, 5);

        std::unique_ptr<VehicleTravelDetector> t(DBTools::selectVehicleTravelDetector(file.db, kNet, 4));
        QVERIFY(t);
        QCOMPARE(t->detectorId, 4);
        QCOMPARE(t->name, travel.name);
        QCOMPARE(t->startRoadId, 1);
        QCOMPARE(t->start_laneNumber, 1);
        QCOMPARE(t->start_toLaneNumber, 2);
        QCOMPARE(t->startDist, travel.startDist);
        QCOMPARE(t->startX, travel.startX);
        QCOMPARE(t->startY, travel.startY);
        QCOMPARE(t->teminalRoadId, 2);
        QCOMPARE(t->teminal_laneNumber, 3);
        QCOMPARE(t->teminal_toLaneNumber, 4);
        QCOMPARE(t->teminalDist, travel.teminalDist);
        QCOMPARE(t->teminalX, travel.teminalX);
        QCOMPARE(t->teminalY, travel.teminalY);
        QCOMPARE(t->startTime, 5);
        QCOMPARE(t->endTime, 1800);
        QCOMPARE(t->dataInterval, 120);
        QCOMPARE(t->shortestDistance, travel.shortestDistance);

        const VehicleDrivInfoCollector c = DBTools::selectVehicleDrivInfoCollector(file.db, kNet, 5);
        const VehicleDrivInfoCollector expected = collector(5, 2);
        QCOMPARE(c.collecterID, 5);
        QCOMPARE(c.name, expected.name);
        QCOMPARE(c.roadID, 2);
        QCOMPARE(c.laneNumber, 1);
        QCOMPARE(c.toLaneNumber, -1);
        QCOMPARE(c.x, expected.x);
        QCOMPARE(c.y, expected.y);
        QCOMPARE(c.z, expected.z);
        QCOMPARE(c.distance, expected.distance);
        QCOMPARE(c.dataInterval, 30);
        QCOMPARE(c.startTime, 2);
        QCOMPARE(c.endTime, 900);
    }

    // A travel detector with a NULL lane column reads it as 0.
    void travelDetectorNullLaneReadsZero()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(file.exec(QStringLiteral("insert into VehicleTravelDetector values(8, 't', 1, NULL, NULL, 1, 2, 3, 1, "
                                         "NULL, 5, 4, 5, 6, 1, 60, 30, 10)")));
        std::unique_ptr<VehicleTravelDetector> t(DBTools::selectVehicleTravelDetector(file.db, kNet, 8));
        QVERIFY(t);
        QCOMPARE(t->start_laneNumber, 0);
        QCOMPARE(t->start_toLaneNumber, 0);
        QCOMPARE(t->teminal_laneNumber, 0);
        QCOMPARE(t->teminal_toLaneNumber, 5);
    }

    // Only detectors whose roads exist are listed, appended after what the
    // list holds; link 1 and connector 2 exist.
    void idListersSkipMissingRoads()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(file.exec(QStringLiteral("insert into Link values(1)")));
        QVERIFY(file.exec(QStringLiteral("insert into Connector values(2)")));
        for (int id : {30, 10, 20}) {
            const int road = id == 10 ? 1 : id == 20 ? 2 : 99;
            VehicleQueueCounter counter = queueCounter(id, road);
            QVERIFY(DBTools::insertVehicleQueueCounter(file.db, kNet, &counter, false));
            QVERIFY(DBTools::insertDrivInfoCollector(file.db, kNet, collector(id, road), false));
        }
        VehicleTravelDetector both = travelDetector(40, 1, 2);
        VehicleTravelDetector noStart = travelDetector(41, 99, 2);
        VehicleTravelDetector noTerminal = travelDetector(42, 1, 99);
        for (VehicleTravelDetector* detector : {&noTerminal, &both, &noStart})
            QVERIFY(DBTools::insertVehicleTravelDetector(file.db, kNet, detector, false));
        VehicleDetector loop;
        loop.vehicleDetectorId = 9;
        loop.name = QStringLiteral("loop");
        QVERIFY(DBTools::insertVehicleDetector(file.db, kNet, &loop, false));

        QList<long> ids{-5};
        QVERIFY(DBTools::selectVehicleQueueCounterIds(file.db, kNet, ids));
        QCOMPARE(ids, (QList<long>{-5, 10, 20}));
        ids.clear();
        QVERIFY(DBTools::selectVehicleDrivInfoCollectorIds(file.db, kNet, ids));
        QCOMPARE(ids, (QList<long>{10, 20}));
        ids.clear();
        QVERIFY(DBTools::selectVehicleTravelDetectorIds(file.db, kNet, ids));
        QCOMPARE(ids, QList<long>{40});
        ids.clear();
        QVERIFY(DBTools::selectVehicleDetectorIds(file.db, kNet, ids));
        QCOMPARE(ids, QList<long>{9});
    }

    // Missing rows: null for the two pointer readers of detectors with a row
    // check, class defaults for the queue counter and the data collector.
    void missingRows()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(!std::unique_ptr<VehicleDetector>(DBTools::selectVehicleDetector(file.db, kNet, 1)));
        QVERIFY(!std::unique_ptr<VehicleTravelDetector>(DBTools::selectVehicleTravelDetector(file.db, kNet, 1)));
        std::unique_ptr<VehicleQueueCounter> counter(DBTools::selectVehicleQueueCounter(file.db, kNet, 1));
        QVERIFY(counter);
        QCOMPARE(counter->queueCounterID, 0);
        QCOMPARE(counter->maxQueueLength, VehicleQueueCounter().maxQueueLength);
        const VehicleDrivInfoCollector collector = DBTools::selectVehicleDrivInfoCollector(file.db, kNet, 1);
        QCOMPARE(collector.collecterID, 0);
        QCOMPARE(collector.endTime, 3600);
    }

    // A repeated id fails the detector row, but its type rows are still
    // written; each failed statement is collected.
    void duplicateDetectorIsRecorded()
    {
        ZONESPED_FILE(file, 5);
        VehicleTypes types;
        VehicleDetector detector;
        detector.vehicleDetectorId = 3;
        detector.name = QStringLiteral("d3");
        QVERIFY(DBTools::insertVehicleDetector(file.db, kNet, &detector, false));
        detector.vehiTypes.append(ghVehicleType.value(4));
        QVERIFY(!DBTools::insertVehicleDetector(file.db, kNet, &detector, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.first().sql.contains(QLatin1String("insert into VehicleDetector")));
        QVERIFY(!DBTools::mlCallDbResult.first().errorText.isEmpty());
        QCOMPARE(file.count(QStringLiteral("DetectorVehiType")), 1);

        VehicleQueueCounter counter = queueCounter(1, 1);
        QVERIFY(DBTools::insertVehicleQueueCounter(file.db, kNet, &counter, false));
        QVERIFY(!DBTools::insertVehicleQueueCounter(file.db, kNet, &counter, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 2);
    }

    // With its own transaction the writer commits: the row is there for
    // another connection afterwards.
    void ownTransactionCommits()
    {
        ZONESPED_FILE(file, 5);
        VehicleTravelDetector detector = travelDetector(6, 1, 1);
        QVERIFY(DBTools::insertVehicleTravelDetector(file.db, kNet, &detector, true));
        QVERIFY(DBTools::insertDrivInfoCollector(file.db, kNet, collector(6, 1), true));
        QVERIFY(!file.db.rollback());
        QCOMPARE(file.count(QStringLiteral("VehicleTravelDetector")), 1);
        QCOMPARE(file.count(QStringLiteral("VehicleDrivInfoCollecter")), 1);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    // A database holding several networks goes to the multi-network storage,
    // whose statements name the network column this layout lacks: failure,
    // recorded, and nothing written.
    void severalNetworksAreForwarded()
    {
        ZONESPED_FILE(file, 6);
        VehicleDetector detector;
        detector.vehicleDetectorId = 1;
        QVERIFY(!DBTools::insertVehicleDetector(file.db, 3, &detector, false));
        QCOMPARE(file.count(QStringLiteral("VehicleDetector")), 0);
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.last().sql.contains(QLatin1String("NetId"), Qt::CaseInsensitive));
        QList<long> ids;
        // The listers of that storage answer true; a failed statement lists nothing.
        QVERIFY(DBTools::selectVehicleDetectorIds(file.db, 3, ids));
        QVERIFY(ids.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestDBToolsDetectors)
#include "tst_DBToolsDetectors.moc"
