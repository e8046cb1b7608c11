#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"

#include <memory>

namespace {

AccidentZoneWithLane* laneEntry(int zoneId, int laneNumber, int toLaneNumber)
{
    auto* lane = new AccidentZoneWithLane;
    lane->accidentZoneId = zoneId;
    lane->laneNumber = laneNumber;
    lane->toLaneNumber = toLaneNumber;
    return lane;
}

AccidentZoneInterval* interval(int id, int start, int end, const QList<int>& laneNumbers)
{
    auto* result = new AccidentZoneInterval;
    result->intervalID = id;
    result->accidentZoneID = 9;
    result->mStartTime = start;
    result->mEndTime = end;
    result->param->zoneLength = 40.0f;
    result->param->location = 12.5f;
    result->param->limitedSpeed = 3.0;
    result->param->controlLength = 80.0;
    result->param->laneNumbers = laneNumbers;
    return result;
}

} // namespace

class TestAccidentZone : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gNet.config()->scale = 1.0; }

    void defaultsFollowTheScaleAtConstruction()
    {
        gNet.config()->scale = 0.5;
        AccidentZone zone;
        QUOREL_COMPARE_NEAR(zone.limitedSpeed, 11.11111111111111, 1e-12);
        QUOREL_COMPARE_NEAR(zone.controlLength, 100.0, 1e-12);
        QCOMPARE(zone.roadType, QStringLiteral("link"));
        QCOMPARE(zone.mDuration, 3600);
        QCOMPARE(zone.mNeedRescue, -1);

        AccidentZoneInterval fresh;
        QVERIFY(fresh.param);
        QUOREL_COMPARE_NEAR(fresh.param->limitedSpeed, 11.11111111111111, 1e-12);
        QUOREL_COMPARE_NEAR(fresh.param->controlLength, 100.0, 1e-12);
        QVERIFY(!fresh.applied);

        // A later change of scale does not touch records already made.
        gNet.config()->scale = 2.0;
        QUOREL_COMPARE_NEAR(zone.limitedSpeed, 11.11111111111111, 1e-12);
    }

    void unusableScaleCountsAsOne()
    {
        gNet.config()->scale = 0.0;
        AccidentZone zone;
        QUOREL_COMPARE_NEAR(zone.limitedSpeed, 5.555555555555555, 1e-12);
        QUOREL_COMPARE_NEAR(zone.controlLength, 50.0, 1e-12);
    }

    void effectiveDuration_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("level");
        QTest::addColumn<long>("expected");
        QTest::newRow("none stored, level 0: for good") << 0 << 0 << 2147483L;
        QTest::newRow("none stored, negative level") << -5 << -1 << 2147483L;
        QTest::newRow("none stored, level 1") << 0 << 1 << 600L;
        QTest::newRow("none stored, level 2") << 0 << 2 << 3600L;
        QTest::newRow("none stored, level 3") << 0 << 3 << 10800L;
        QTest::newRow("none stored, level 4") << 0 << 4 << 10800L;
        QTest::newRow("stored 120 wins over level 0") << 120 << 0 << 120L;
        QTest::newRow("stored 120 wins over level 3") << 120 << 3 << 120L;
    }

    void effectiveDuration()
    {
        QFETCH(int, stored);
        QFETCH(int, level);
        QFETCH(long, expected);
        AccidentZone zone;
        zone.mDuration = stored;
        zone.level = level;
        QCOMPARE(zone.duration(), expected);
    }

    void rescue_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("expected");
        QTest::newRow("undecided, level 3") << -1 << 3 << true;
        QTest::newRow("undecided, level 2") << -1 << 2 << false;
        QTest::newRow("not needed, level 3") << 0 << 3 << false;
        QTest::newRow("needed, level 1") << 1 << 1 << true;
        QTest::newRow("any non-zero choice") << 7 << 0 << true;
    }

    void rescue()
    {
        QFETCH(int, stored);
        QFETCH(int, level);
        QFETCH(bool, expected);
        AccidentZone zone;
        zone.mNeedRescue = stored;
        zone.level = level;
        QCOMPARE(zone.needRescue(), expected);
    }

    void isOnLink_data()
    {
        QTest::addColumn<QList<int>>("toLaneNumbers");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no lane entries") << QList<int>() << true;
        QTest::newRow("entries on a link") << QList<int>{-1, -1} << true;
        QTest::newRow("one entry enters lane 0") << QList<int>{-1, 0} << false;
        QTest::newRow("entries on a connector") << QList<int>{1, 2} << false;
    }

    void isOnLink()
    {
        QFETCH(QList<int>, toLaneNumbers);
        QFETCH(bool, expected);
        AccidentZone zone;
        for (int i = 0; i < toLaneNumbers.size(); ++i)
            zone.lanes.append(laneEntry(1, i, toLaneNumbers.at(i)));
        QCOMPARE(zone.isOnLink(), expected);
    }

    void switchingToAnIntervalReplacesTheLanes()
    {
        AccidentZone zone;
        zone.accidentZoneId = 9;
        zone.lanes.append(laneEntry(9, 0, 1));
        zone.lanes.append(laneEntry(9, 1, 2));
        zone.lanes.append(laneEntry(9, 3, 3));
        AccidentZoneInterval* next = interval(4, 100, 200, {2, 0});
        zone.insertInterval(next, false);

        zone.setVariableParamByInterval(next);

        QCOMPARE(zone.lanes.size(), 2);
        QCOMPARE(zone.lanes.at(0)->laneNumber, 2);
        QCOMPARE(zone.lanes.at(1)->laneNumber, 0);
        for (const AccidentZoneWithLane* lane : qAsConst(zone.lanes)) {
            QCOMPARE(lane->toLaneNumber, -1);
            QCOMPARE(lane->accidentZoneId, 9);
        }
        QVERIFY(next->applied);
        QCOMPARE(zone.location, 12.5f);
        QCOMPARE(zone.zoneLength, 40.0f);
        QCOMPARE(zone.limitedSpeed, 3.0);
        QCOMPARE(zone.controlLength, 80.0);
        QVERIFY(zone.isOnLink());
    }

    void insertingWithZoneParamsTakesTheZoneState()
    {
        AccidentZone zone;
        zone.location = 7.0f;
        zone.zoneLength = 30.0f;
        zone.limitedSpeed = 2.5;
        zone.controlLength = 60.0;
        zone.lanes.append(laneEntry(1, 3, -1));
        zone.lanes.append(laneEntry(1, 1, -1));
        auto* added = new AccidentZoneInterval;
        added->param->laneNumbers = {8};

        zone.insertInterval(added, true);
        zone.insertInterval(added, false); // listed once: the zone frees it once

        QCOMPARE(zone.intervals.size(), 1);
        QCOMPARE(added->param->location, 7.0f);
        QCOMPARE(added->param->zoneLength, 30.0f);
        QCOMPARE(added->param->limitedSpeed, 2.5);
        QCOMPARE(added->param->controlLength, 60.0);
        QCOMPARE(added->param->laneNumbers, (QList<int>{3, 1}));
        QVERIFY(!added->applied);
    }

    void intervalMeasuresInBothUnits_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("location");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("control");
        QTest::newRow("scene units") << int(UnitOfMeasure::Default) << 40.0 << 12.5 << 36.0 << 80.0;
        QTest::newRow("metric at scale 0.5") << int(UnitOfMeasure::Metric) << 20.0 << 6.25 << 18.0 << 40.0;
        QTest::newRow("unnamed unit means scene units") << 1 << 40.0 << 12.5 << 36.0 << 80.0;
    }

    void intervalMeasuresInBothUnits()
    {
        QFETCH(int, unit);
        QFETCH(double, length);
        QFETCH(double, location);
        QFETCH(double, speed);
        QFETCH(double, control);
        gNet.config()->scale = 0.5;
        std::unique_ptr<AccidentZoneInterval> subject(interval(1, 0, 10, {}));
        subject->param->limitedSpeed = 10.0;
        IAccidentZoneInterval* view = subject.get();
        const auto u = static_cast<UnitOfMeasure>(unit);
        QUOREL_COMPARE_NEAR(view->length(u), length, 1e-9);
        QUOREL_COMPARE_NEAR(view->location(u), location, 1e-9);
        QUOREL_COMPARE_NEAR(view->limitedSpeed(u), speed, 1e-9);
        QUOREL_COMPARE_NEAR(view->controlLength(u), control, 1e-9);
    }

    void intervalWithoutParameterBlockAnswersMinusOne()
    {
        AccidentZoneInterval subject;
        delete subject.param;
        subject.param = nullptr;
        QCOMPARE(subject.length(UnitOfMeasure::Metric), -1.0);
        QCOMPARE(subject.location(), -1.0);
        QCOMPARE(subject.limitedSpeed(UnitOfMeasure::Metric), -1.0);
        QCOMPARE(subject.controlLength(), -1.0);
        QVERIFY(subject.laneNumbers().isEmpty());
        // A copy of it has no block either, and nothing is freed twice.
        AccidentZoneInterval copy(subject);
        QVERIFY(!copy.param);
    }

    void laneNumbersFromJson_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("array in its order") << "[3,1,2]" << QList<int>{3, 1, 2};
        QTest::newRow("spaces and line breaks") << " [ 0 ,\n 4 ] " << QList<int>{0, 4};
        QTest::newRow("non-integral number reads 0") << "[1.5,2]" << QList<int>{0, 2};
        QTest::newRow("text and null elements read 0") << "[\"2\",null,true,5]" << QList<int>{0, 0, 0, 5};
        QTest::newRow("number beyond 32 bits reads 0") << "[4294967296,1]" << QList<int>{0, 1};
        QTest::newRow("negative lane") << "[-1]" << QList<int>{-1};
        QTest::newRow("empty array") << "[]" << QList<int>();
        QTest::newRow("object") << "{}" << QList<int>();
        QTest::newRow("empty text") << "" << QList<int>();
        QTest::newRow("broken text") << "[1,2" << QList<int>();
    }

    void laneNumbersFromJson()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, expected);
        QCOMPARE(AccidentZoneInterval::jsonStringToList(text), expected);
    }

    void laneNumbersToJson_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three lanes") << QList<int>{0, 1, 2} << "[0,1,2]";
        QTest::newRow("no lane") << QList<int>() << "[]";
        QTest::newRow("order kept") << QList<int>{5, -1, 3} << "[5,-1,3]";
    }

    void laneNumbersToJson()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QString, expected);
        const QString text = AccidentZoneInterval::listToJsonString(numbers);
        QCOMPARE(text, expected);
        QCOMPARE(AccidentZoneInterval::jsonStringToList(text), numbers);
    }

    void copiesOwnTheirLanesAndIntervals()
    {
        auto source = std::make_unique<AccidentZone>();
        source->accidentZoneId = 3;
        source->name = QStringLiteral("事故区");
        source->mDuration = 0;
        source->level = 2;
        source->lanes.append(laneEntry(3, 1, -1));
        AccidentZoneInterval* first = interval(11, 0, 60, {1});
        first->applied = true;
        source->insertInterval(first, false);

        AccidentZone copy(*source);
        AccidentZone assigned;
        assigned = *source;
        source.reset(); // frees the source's records; the copies must not refer to them

        for (const AccidentZone* zone : {&copy, &assigned}) {
            QCOMPARE(zone->accidentZoneId, 3);
            QCOMPARE(zone->name, QStringLiteral("事故区"));
            QCOMPARE(zone->duration(), 3600L);
            QCOMPARE(zone->lanes.size(), 1);
            QCOMPARE(zone->lanes.at(0)->laneNumber, 1);
            QCOMPARE(zone->intervals.size(), 1);
            AccidentZoneInterval* copied = zone->intervals.at(0);
            QCOMPARE(copied->intervalID, 11);
            QCOMPARE(copied->mEndTime, 60);
            QCOMPARE(copied->param->laneNumbers, QList<int>{1});
            QUOREL_COMPARE_NEAR(copied->param->location, 12.5, 1e-6);
            // A copied interval has not been applied yet.
            QVERIFY(!copied->applied);
        }
        QVERIFY(copy.intervals.at(0) != assigned.intervals.at(0));
        QVERIFY(copy.intervals.at(0)->param != assigned.intervals.at(0)->param);
    }

    void assignmentKeepsFormerRecordsAliveUntilDestroyed()
    {
        AccidentZone source;
        source.insertInterval(interval(2, 0, 30, {0}), false);
        auto target = std::make_unique<AccidentZone>();
        AccidentZoneInterval* former = interval(1, 0, 10, {4});
        target->insertInterval(former, false);

        *target = source;
        // Something that still holds the former interval may read it.
        QCOMPARE(former->intervalId(), 1L);
        QCOMPARE(former->laneNumbers(), QList<int>{4});
        QCOMPARE(target->intervals.size(), 1);
        QCOMPARE(target->intervals.at(0)->intervalID, 2);

        *target = *target; // self-assignment changes nothing
        QCOMPARE(target->intervals.size(), 1);
        target.reset(); // frees the current and the former interval, each once
    }

    void moveLeavesTheSourceEmpty()
    {
        AccidentZone source;
        source.lanes.append(laneEntry(1, 2, -1));
        source.insertInterval(interval(1, 0, 10, {2}), false);
        AccidentZone moved(std::move(source));
        QCOMPARE(moved.lanes.size(), 1);
        QCOMPARE(moved.intervals.size(), 1);
        QVERIFY(source.lanes.isEmpty());
        QVERIFY(source.intervals.isEmpty());
    }

    void intervalAssignmentCopiesTheParameterBlock()
    {
        std::unique_ptr<AccidentZoneInterval> source(interval(5, 10, 20, {1, 2}));
        AccidentZoneInterval target;
        target.applied = true;
        target = *source;
        QCOMPARE(target.intervalID, 5);
        QCOMPARE(target.mStartTime, 10);
        QVERIFY(target.param != source->param);
        QCOMPARE(target.param->laneNumbers, (QList<int>{1, 2}));
        QVERIFY(!target.applied);
        source.reset();
        QCOMPARE(target.laneNumbers(), (QList<int>{1, 2}));
    }
};

QUOREL_TEST_MAIN(TestAccidentZone)
#include "tst_AccidentZone.moc"
