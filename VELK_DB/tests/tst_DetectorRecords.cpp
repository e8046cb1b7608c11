#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VelkInterfaces/records/NotGiven.h"
#include "VelkInterfaces/records/_VehicleDrivInfoCollector.h"
#include "VelkInterfaces/records/_VehicleQueueCounter.h"

#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QPointF>

#include <functional>

namespace {

VehicleDrivInfoCollector placedCollector()
{
    VehicleDrivInfoCollector collector;
    collector.collecterID = 4;
    collector.name = QStringLiteral("断面");
    collector.roadID = 10;
    collector.laneNumber = 2;
    collector.toLaneNumber = 1;
    collector.distance = 35.0;
    collector.x = 1.0;
    collector.y = 2.0;
    collector.z = 3.0;
    collector.startTime = 60;
    collector.endTime = 1800;
    collector.dataInterval = 120;
    return collector;
}

VehicleQueueCounter placedCounter()
{
    VehicleQueueCounter counter(QPointF(1.0, 2.0));
    counter.queueCounterID = 6;
    counter.name = QStringLiteral("排队");
    counter.roadID = 10;
    counter.laneNumber = 2;
    counter.toLaneNumber = 1;
    counter.z = 3.0;
    counter.speedLowLimit = 1.5;
    counter.speedUpLimit = 3.0;
    counter.maxDistInterval = 25.0;
    counter.maxQueueLength = 400.0;
    counter.distance = 35.0;
    counter.startTime = 60;
    counter.endTime = 1800;
    counter.dataInterval = 120;
    counter.countInterval = 2;
    return counter;
}

// An update that moves the record to (7, 8, 9) and names it otherwise.
template <typename Update>
Update movingUpdate()
{
    Update update;
    update.name = QStringLiteral("ignored");
    update.x = 7.0;
    update.y = 8.0;
    update.z = 9.0;
    return update;
}

// The whole-number form of a table value, 0 for one marked as not given.
int wholeNumber(double value)
{
    return NotGiven::isGiven(value) ? int(value) : 0;
}

template <typename Record>
void checkMovedKeepingName(const Record& record, const QString& name)
{
    QCOMPARE(record.name, name);
    QCOMPARE(record.x, 7.0);
    QCOMPARE(record.y, 8.0);
    QCOMPARE(record.z, 9.0);
}

QPair<double, double> values(double after, double before)
{
    return {after, before};
}

// Each field (value after the update, value before) must have changed to
// `value` exactly when it is `field` and the update is to be taken.
void checkFields(const QHash<QString, QPair<double, double>>& afterAndBefore, const QString& field,
                 double value, bool taken)
{
    for (auto it = afterAndBefore.cbegin(); it != afterAndBefore.cend(); ++it) {
        const double expected = (it.key() == field && taken) ? value : it.value().second;
        if (it.value().first != expected)
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3").arg(it.key()).arg(it.value().first).arg(expected)));
    }
}

} // namespace

// Vehicle detectors, data collectors, queue counters and travel-time detectors.
class TestDetectorRecords : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        gNet.config()->scale = 1.0;
        gSpecialWords.setDbIsEnglish(false);
        gSpecialWords.setLangIsNotZh(false);
    }

    void newRecordsAtScaleOneHalf()
    {
        gNet.config()->scale = 0.5;
        const VehicleQueueCounter counter;
        QUOREL_COMPARE_NEAR(counter.speedLowLimit, 2.7777777777777777, 1e-12);
        QUOREL_COMPARE_NEAR(counter.speedUpLimit, 5.555555555555555, 1e-12);
        QUOREL_COMPARE_NEAR(counter.maxDistInterval, 40.0, 1e-12);
        QUOREL_COMPARE_NEAR(counter.maxQueueLength, 1000.0, 1e-12);
        QCOMPARE(counter.startTime, 1);
        QCOMPARE(counter.endTime, 3600);
        QCOMPARE(counter.dataInterval, 300);
        QCOMPARE(counter.countInterval, 1);
        QVERIFY(counter.isOnLink());

        const VehicleQueueCounter atPoint(QPointF(7.5, -2.0));
        QCOMPARE(atPoint.x, 7.5);
        QCOMPARE(atPoint.y, -2.0);
        QUOREL_COMPARE_NEAR(atPoint.maxQueueLength, 1000.0, 1e-12);

        const VehicleDetector detector;
        QCOMPARE(detector.length, 2.0);
        QCOMPARE(detector.roadType, QStringLiteral("L"));
        QCOMPARE(detector.toLaneNumber, -1);
        QCOMPARE(detector.maxGreen, 120);
        QCOMPARE(detector.type, QStringLiteral("标准检测器"));
        QVERIFY(detector.isOnLink());

        const VehicleDrivInfoCollector collector;
        QCOMPARE(collector.name, QStringLiteral("0"));
        QCOMPARE(collector.laneNumber, -1);
        QCOMPARE(collector.startTime, 1);
        QCOMPARE(collector.endTime, 3600);
        QCOMPARE(collector.dataInterval, 300);
    }

    void detectorTypeIsTheStoredWord()
    {
        gSpecialWords.setDbIsEnglish(true);
        gSpecialWords.setLangIsNotZh(true);
        const VehicleDetector detector;
        QCOMPARE(detector.type, gSpecialWords.getWord(QStringLiteral("标准检测器")));
        QCOMPARE(detector.type, QStringLiteral("StandardDetector"));
    }

    void detectorVehicleTypes()
    {
        VehicleDetector detector;
        QVERIFY(!detector.hasVehiType(1));
        VehicleType bus;
        bus.vehicleTypeCode = 3;
        VehicleType car;
        car.vehicleTypeCode = 1;
        detector.vehiTypes = {bus, car};
        QVERIFY(detector.hasVehiType(1));
        QVERIFY(detector.hasVehiType(3));
        QVERIFY(!detector.hasVehiType(2));
        detector.toLaneNumber = 0;
        QVERIFY(!detector.isOnLink());
    }

    void onLink_data()
    {
        QTest::addColumn<int>("toLaneNumber");
        QTest::addColumn<bool>("expected");
        QTest::newRow("to-lane -1") << -1 << true;
        QTest::newRow("to-lane 0") << 0 << true;
        QTest::newRow("to-lane 2") << 2 << false;
    }

    void onLink()
    {
        QFETCH(int, toLaneNumber);
        QFETCH(bool, expected);
        VehicleDrivInfoCollector collector;
        collector.toLaneNumber = toLaneNumber;
        VehicleQueueCounter counter;
        counter.toLaneNumber = toLaneNumber;
        QCOMPARE(collector.isOnLink(), expected);
        QCOMPARE(counter.isOnLink(), expected);
    }

    void travelDetectorSections_data()
    {
        QTest::addColumn<int>("laneNumber");
        QTest::addColumn<int>("toLaneNumber");
        QTest::addColumn<bool>("expected");
        QTest::newRow("both 0") << 0 << 0 << true;
        QTest::newRow("lane 2, to-lane 0") << 2 << 0 << false;
        QTest::newRow("lane 0, to-lane 1") << 0 << 1 << false;
        QTest::newRow("negative lanes") << -1 << -1 << true;
    }

    void travelDetectorSections()
    {
        QFETCH(int, laneNumber);
        QFETCH(int, toLaneNumber);
        QFETCH(bool, expected);
        VehicleTravelDetector detector;
        detector.start_laneNumber = laneNumber;
        detector.start_toLaneNumber = toLaneNumber;
        QCOMPARE(detector.isOnLinkStart(), expected);
        QVERIFY(detector.isOnLinkTeminal());
        detector.teminal_laneNumber = laneNumber;
        detector.teminal_toLaneNumber = toLaneNumber;
        QCOMPARE(detector.isOnLinkTeminal(), expected);
    }

    void travelDetectorEmptyKeepsCoordinates()
    {
        VehicleTravelDetector detector;
        detector.detectorId = 3;
        detector.name = QStringLiteral("行程");
        detector.startRoadId = 5;
        detector.start_laneNumber = 1;
        detector.teminalDist = 80.0;
        detector.startTime = 10;
        detector.endTime = 20;
        detector.dataInterval = 5;
        detector.shortestDistance = 300.0;
        detector.startX = 1.0;
        detector.startY = 2.0;
        detector.teminalX = 3.0;
        detector.teminalY = 4.0;

        detector.empty();

        QCOMPARE(detector.detectorId, 0);
        QVERIFY(detector.name.isEmpty());
        QCOMPARE(detector.startRoadId, 0);
        QCOMPARE(detector.start_laneNumber, 0);
        QCOMPARE(detector.teminalDist, 0.0);
        QCOMPARE(detector.startTime, 1);
        QCOMPARE(detector.endTime, 3600);
        QCOMPARE(detector.dataInterval, 300);
        QCOMPARE(detector.shortestDistance, 0.0);
        QCOMPARE(detector.startX, 1.0);
        QCOMPARE(detector.startY, 2.0);
        QCOMPARE(detector.teminalX, 3.0);
        QCOMPARE(detector.teminalY, 4.0);
    }

    void collectorUpdate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("id 9") << "collecterID" << 9.0 << true;
        QTest::newRow("id 0 not given") << "collecterID" << 0.0 << false;
        QTest::newRow("road 12") << "roadID" << 12.0 << true;
        QTest::newRow("road -3") << "roadID" << -3.0 << false;
        QTest::newRow("lane 0") << "laneNumber" << 0.0 << true;
        QTest::newRow("lane -1 not given") << "laneNumber" << -1.0 << false;
        QTest::newRow("to-lane 3") << "toLaneNumber" << 3.0 << true;
        QTest::newRow("to-lane -1 not given") << "toLaneNumber" << -1.0 << false;
        QTest::newRow("distance 12.5") << "distance" << 12.5 << true;
        QTest::newRow("distance 0 not given") << "distance" << 0.0 << false;
        QTest::newRow("distance marked not given") << "distance" << NotGiven::kNumber << false;
        QTest::newRow("start 30") << "startTime" << 30.0 << true;
        QTest::newRow("start 0") << "startTime" << 0.0 << false;
        QTest::newRow("end 4000") << "endTime" << 4000.0 << true;
        QTest::newRow("interval 60") << "dataInterval" << 60.0 << true;
        QTest::newRow("interval 0") << "dataInterval" << 0.0 << false;
    }

    void collectorUpdate()
    {
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(bool, taken);
        VehicleDrivInfoCollector collector = placedCollector();
        const VehicleDrivInfoCollector before = collector;
        auto update = movingUpdate<_VehicleDrivInfoCollector>();
        const int number = wholeNumber(value);
        const QHash<QString, std::function<void()>> setters = {
            {"collecterID", [&] { update.collecterID = number; }},
            {"roadID", [&] { update.roadID = number; }},
            {"laneNumber", [&] { update.laneNumber = number; }},
            {"toLaneNumber", [&] { update.toLaneNumber = number; }},
            {"distance", [&] { update.distance = value; }},
            {"startTime", [&] { update.startTime = number; }},
            {"endTime", [&] { update.endTime = number; }},
            {"dataInterval", [&] { update.dataInterval = number; }},
        };
        QVERIFY(setters.contains(field));
        setters.value(field)();

        collector = update;

        checkFields({
            {"collecterID", values(collector.collecterID, before.collecterID)},
            {"roadID", values(collector.roadID, before.roadID)},
            {"laneNumber", values(collector.laneNumber, before.laneNumber)},
            {"toLaneNumber", values(collector.toLaneNumber, before.toLaneNumber)},
            {"distance", values(collector.distance, before.distance)},
            {"startTime", values(collector.startTime, before.startTime)},
            {"endTime", values(collector.endTime, before.endTime)},
            {"dataInterval", values(collector.dataInterval, before.dataInterval)},
        }, field, value, taken);
        checkMovedKeepingName(collector, QStringLiteral("断面"));
    }

    void collectorKeepsLaneDistanceAndIntervalButMoves()
    {
        VehicleDrivInfoCollector collector = placedCollector();
        _VehicleDrivInfoCollector update;
        update.laneNumber = -1;
        update.distance = 0.0;
        update.dataInterval = 0;
        update.x = 0.0;
        update.y = NotGiven::kNumber; // a coordinate marked as not given stays
        update.z = 4.0;
        collector = update;
        QCOMPARE(collector.laneNumber, 2);
        QCOMPARE(collector.distance, 35.0);
        QCOMPARE(collector.dataInterval, 120);
        QCOMPARE(collector.x, 0.0);
        QCOMPARE(collector.y, 2.0);
        QCOMPARE(collector.z, 4.0);
    }

    void queueCounterTimes_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedEnd");
        QTest::newRow("consistent pair") << 100 << 900 << 100 << 900;
        QTest::newRow("start after end keeps both") << 4000 << 3600 << 60 << 1800;
        QTest::newRow("equal times keep both") << 500 << 500 << 60 << 1800;
        QTest::newRow("only start given") << 100 << 0 << 60 << 1800;
        QTest::newRow("only end given") << 0 << 900 << 60 << 900;
        QTest::newRow("negative start") << -5 << 900 << 60 << 900;
    }

    void queueCounterTimes()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, expectedStart);
        QFETCH(int, expectedEnd);
        VehicleQueueCounter counter = placedCounter();
        _VehicleQueueCounter update;
        update.startTime = start;
        update.endTime = end;
        counter = update;
        QCOMPARE(counter.startTime, expectedStart);
        QCOMPARE(counter.endTime, expectedEnd);
    }

    void queueCounterUpdate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("id 8") << "queueCounterID" << 8.0 << true;
        QTest::newRow("id 0 not given") << "queueCounterID" << 0.0 << false;
        QTest::newRow("road never taken") << "roadID" << 44.0 << false;
        QTest::newRow("lane 0") << "laneNumber" << 0.0 << true;
        QTest::newRow("lane -1") << "laneNumber" << -1.0 << false;
        QTest::newRow("to-lane 2") << "toLaneNumber" << 2.0 << true;
        QTest::newRow("low limit 0 taken") << "speedLowLimit" << 0.0 << true;
        QTest::newRow("low limit -1") << "speedLowLimit" << -1.0 << false;
        QTest::newRow("low limit marked not given") << "speedLowLimit" << NotGiven::kNumber << false;
        QTest::newRow("up limit 4") << "speedUpLimit" << 4.0 << true;
        QTest::newRow("up limit marked not given") << "speedUpLimit" << NotGiven::kNumber << false;
        QTest::newRow("gap 30") << "maxDistInterval" << 30.0 << true;
        QTest::newRow("gap 0") << "maxDistInterval" << 0.0 << false;
        QTest::newRow("queue 800") << "maxQueueLength" << 800.0 << true;
        QTest::newRow("queue marked not given") << "maxQueueLength" << NotGiven::kNumber << false;
        QTest::newRow("distance 5") << "distance" << 5.0 << true;
        QTest::newRow("distance 0") << "distance" << 0.0 << false;
        QTest::newRow("data interval 60") << "dataInterval" << 60.0 << true;
        QTest::newRow("count interval 5") << "countInterval" << 5.0 << true;
        QTest::newRow("count interval 0") << "countInterval" << 0.0 << false;
    }

    void queueCounterUpdate()
    {
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(bool, taken);
        VehicleQueueCounter counter = placedCounter();
        const VehicleQueueCounter before = counter;
        auto update = movingUpdate<_VehicleQueueCounter>();
        const int number = wholeNumber(value);
        const QHash<QString, std::function<void()>> setters = {
            {"queueCounterID", [&] { update.queueCounterID = number; }},
            {"roadID", [&] { update.roadID = number; }},
            {"laneNumber", [&] { update.laneNumber = number; }},
            {"toLaneNumber", [&] { update.toLaneNumber = number; }},
            {"speedLowLimit", [&] { update.speedLowLimit = value; }},
            {"speedUpLimit", [&] { update.speedUpLimit = value; }},
            {"maxDistInterval", [&] { update.maxDistInterval = value; }},
            {"maxQueueLength", [&] { update.maxQueueLength = value; }},
            {"distance", [&] { update.distance = value; }},
            {"dataInterval", [&] { update.dataInterval = number; }},
            {"countInterval", [&] { update.countInterval = number; }},
        };
        QVERIFY(setters.contains(field));
        setters.value(field)();

        counter = update;

        checkFields({
            {"queueCounterID", values(counter.queueCounterID, before.queueCounterID)},
            {"roadID", values(counter.roadID, before.roadID)},
            {"laneNumber", values(counter.laneNumber, before.laneNumber)},
            {"toLaneNumber", values(counter.toLaneNumber, before.toLaneNumber)},
            {"speedLowLimit", values(counter.speedLowLimit, before.speedLowLimit)},
            {"speedUpLimit", values(counter.speedUpLimit, before.speedUpLimit)},
            {"maxDistInterval", values(counter.maxDistInterval, before.maxDistInterval)},
            {"maxQueueLength", values(counter.maxQueueLength, before.maxQueueLength)},
            {"distance", values(counter.distance, before.distance)},
            {"dataInterval", values(counter.dataInterval, before.dataInterval)},
            {"countInterval", values(counter.countInterval, before.countInterval)},
            {"startTime", values(counter.startTime, before.startTime)},
            {"endTime", values(counter.endTime, before.endTime)},
        }, field, value, taken);
        checkMovedKeepingName(counter, QStringLiteral("排队"));
    }
};

QUOREL_TEST_MAIN(TestDetectorRecords)
#include "tst_DetectorRecords.moc"
