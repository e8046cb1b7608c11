#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

#include <memory>

namespace {

const QString kConnection = QStringLiteral("reduceSpeedTest");

Online::DynaReduceSpeedVehiTypeParam param(int code, double average, double deviation)
{
    Online::DynaReduceSpeedVehiTypeParam result;
    result.vehiTypeCode = code;
    result.averageSpeed = average;
    result.speedSd = deviation;
    return result;
}

ReduceSpeedVehiType* entry(int id, int code, double average)
{
    auto* result = new ReduceSpeedVehiType;
    result->reduceSpeedVehiTypeId = id;
    result->vehicleTypeCode = code;
    result->avgSpeed = average;
    result->speedSD = 4.0;
    result->reduceSpeedAreaID = 3;
    result->reduceSpeedIntervalId = 7;
    return result;
}

ReduceSpeedInterval* intervalWith(int id, const QList<ReduceSpeedVehiType*>& entries)
{
    auto* result = new ReduceSpeedInterval;
    result->intervalID = id;
    result->reduceSpeedAreaID = 3;
    result->startTime = 100;
    result->endTime = 400;
    result->vehiTypes = entries;
    return result;
}

QList<long> ids(ReduceSpeedInterval& interval)
{
    QList<long> result;
    const QList<IReduceSpeedVehiType*> entries = interval.reduceSpeedVehiTypes();
    for (IReduceSpeedVehiType* view : entries)
        result.append(view->id());
    return result;
}

} // namespace

class TestReduceSpeedArea : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mDir;

private slots:
    // A network file with just the id generator's table; the generator hands
    // out ids of table ReduceSpeedVehiType from it.
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(mDir.filePath(QStringLiteral("net.sqlite")));
        QVERIFY(db.open());
        QSqlQuery create(db);
        QVERIFY(create.exec(QStringLiteral("create table IDGenerater(TableName VARCHAR(32) not null, ID Bigint not null)")));
        QVERIFY(create.exec(QStringLiteral("insert into IDGenerater values('ReduceSpeedVehiType', 40)")));
        gDB = db;
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
    }

    void cleanupTestCase()
    {
        gDB = QSqlDatabase();
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    void cleanup() { gNet.config()->scale = 1.0; }

    void isOnLink_data()
    {
        QTest::addColumn<int>("toLaneNumber");
        QTest::addColumn<bool>("expected");
        QTest::newRow("to-lane 0") << 0 << true;
        QTest::newRow("to-lane -1") << -1 << true;
        QTest::newRow("to-lane 1") << 1 << false;
    }

    void isOnLink()
    {
        QFETCH(int, toLaneNumber);
        QFETCH(bool, expected);
        ReduceSpeedArea area;
        area.toLaneNumber = toLaneNumber;
        QCOMPARE(area.isOnLink(), expected);
    }

    void addingTakesAFreshIdAndTheIntervalIds()
    {
        ReduceSpeedInterval interval;
        interval.intervalID = 7;
        interval.reduceSpeedAreaID = 3;

        Online::DynaReduceSpeedVehiTypeParam given = param(2, 30.0, 5.0);
        given.id = 99; // ids of the parameter are not used
        given.reduceSpeedAreaId = 55;
        given.reduceSpeedIntervalId = 66;
        IReduceSpeedVehiType* first = interval.addReduceSpeedVehiType(given);
        QVERIFY(first);
        QCOMPARE(first->id(), 41L);
        QCOMPARE(first->intervalId(), 7L);
        QCOMPARE(first->reduceSpeedAreaId(), 3L);
        QCOMPARE(first->vehiTypeCode(), 2L);
        QCOMPARE(first->averageSpeed(), 30.0);
        QCOMPARE(first->speedStandardDeviation(), 5.0);

        // A second entry for the same type is added, not replaced.
        IReduceSpeedVehiType* second = interval.addReduceSpeedVehiType(param(2, 20.0, 1.0));
        QVERIFY(second);
        QVERIFY(second->id() != first->id());
        QCOMPARE(interval.vehiTypes.size(), 2);
        QCOMPARE(interval.findReduceSpeedVehiTypeByCode(2), first);
        QCOMPARE(interval.findReduceSpeedVehiTypeById(second->id()), second);
        QVERIFY(!interval.findReduceSpeedVehiTypeByCode(3));
        QVERIFY(!interval.findReduceSpeedVehiTypeById(1));
        QCOMPARE(ids(interval), (QList<long>{first->id(), second->id()}));
    }

    void addingRejectsNegativeValues_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("average");
        QTest::addColumn<double>("deviation");
        QTest::newRow("average speed -1") << 2 << -1.0 << 5.0;
        QTest::newRow("deviation -0.5") << 2 << 30.0 << -0.5;
        QTest::newRow("code not given") << -1 << 30.0 << 5.0;
    }

    void addingRejectsNegativeValues()
    {
        QFETCH(int, code);
        QFETCH(double, average);
        QFETCH(double, deviation);
        ReduceSpeedInterval interval;
        interval.vehiTypes.append(entry(1, 4, 10.0));
        QVERIFY(!interval.addReduceSpeedVehiType(param(code, average, deviation)));
        QCOMPARE(ids(interval), QList<long>{1});
    }

    void addingFailsWithoutAnId()
    {
        ReduceSpeedInterval interval;
        const QSqlDatabase open = gDB;
        gDB = QSqlDatabase(); // no connection: the generator cannot draw
        IReduceSpeedVehiType* added = interval.addReduceSpeedVehiType(param(2, 30.0, 5.0));
        gDB = open;
        QVERIFY(!added);
        QVERIFY(interval.vehiTypes.isEmpty());
    }

    void addingFailsOnAnIdOfZero()
    {
        // A driver that is neither SQLite nor PostgreSQL leaves the id unset.
        ReduceSpeedInterval interval;
        DBTools::mDbDriver = QStringLiteral("QODBC");
        IReduceSpeedVehiType* added = interval.addReduceSpeedVehiType(param(2, 30.0, 5.0));
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        QVERIFY(!added);
        QVERIFY(interval.vehiTypes.isEmpty());
    }

    void updating_data()
    {
        QTest::addColumn<int>("entryId");
        QTest::addColumn<int>("areaId");
        QTest::addColumn<int>("intervalId");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("average");
        QTest::addColumn<bool>("expected");
        QTest::newRow("matching entry") << 2 << 3 << 7 << 6 << 45.0 << true;
        QTest::newRow("another interval") << 2 << 3 << 8 << 6 << 45.0 << false;
        QTest::newRow("another area") << 2 << 4 << 7 << 6 << 45.0 << false;
        QTest::newRow("unknown entry") << 9 << 3 << 7 << 6 << 45.0 << false;
        QTest::newRow("negative speed") << 2 << 3 << 7 << 6 << -3.0 << false;
        QTest::newRow("negative code") << 2 << 3 << 7 << -1 << 45.0 << false;
    }

    void updating()
    {
        QFETCH(int, entryId);
        QFETCH(int, areaId);
        QFETCH(int, intervalId);
        QFETCH(int, code);
        QFETCH(double, average);
        QFETCH(bool, expected);
        std::unique_ptr<ReduceSpeedInterval> interval(intervalWith(7, {entry(1, 4, 10.0), entry(2, 5, 20.0)}));
        Online::DynaReduceSpeedVehiTypeParam given = param(code, average, 2.5);
        given.id = entryId;
        given.reduceSpeedAreaId = areaId;
        given.reduceSpeedIntervalId = intervalId;

        QCOMPARE(interval->updateReduceSpeedVehiType(given), expected);

        const ReduceSpeedVehiType* second = interval->vehiTypes.at(1);
        QCOMPARE(second->vehicleTypeCode, expected ? code : 5);
        QCOMPARE(second->avgSpeed, expected ? average : 20.0);
        QCOMPARE(second->speedSD, expected ? 2.5 : 4.0);
        QCOMPARE(interval->vehiTypes.at(0)->avgSpeed, 10.0);
    }

    void removingAndReleasing()
    {
        std::unique_ptr<ReduceSpeedInterval> interval(
            intervalWith(7, {entry(1, 4, 10.0), entry(2, 5, 20.0), entry(3, 6, 30.0)}));
        interval->removeReduceSpeedVehiType(8);
        QCOMPARE(ids(*interval), (QList<long>{1, 2, 3}));
        interval->removeReduceSpeedVehiType(2);
        QCOMPARE(ids(*interval), (QList<long>{1, 3}));
        interval->releaseVehiType();
        QVERIFY(interval->vehiTypes.isEmpty());
        QVERIFY(interval->reduceSpeedVehiTypes().isEmpty());

        ReduceSpeedArea area;
        area.intervals.append(intervalWith(1, {entry(1, 4, 10.0)}));
        area.intervals.append(intervalWith(2, {}));
        area.releaseSpeedInterval();
        QVERIFY(area.intervals.isEmpty());
    }

    void speedsInBothUnits()
    {
        gNet.config()->scale = 0.5;
        std::unique_ptr<ReduceSpeedVehiType> subject(entry(1, 4, 30.0));
        QCOMPARE(subject->averageSpeed(), 30.0);
        QCOMPARE(subject->speedStandardDeviation(), 4.0);
        // Kept as designed: the metric unit multiplies the stored km/h by the scale.
        QCOMPARE(subject->averageSpeed(UnitOfMeasure::Metric), 15.0);
        QCOMPARE(subject->speedStandardDeviation(UnitOfMeasure::Metric), 2.0);
    }

    void areaCopiesOwnTheirIntervalsAndEntries()
    {
        auto source = std::make_unique<ReduceSpeedArea>();
        source->reduceSpeedAreaID = 3;
        source->name = QStringLiteral("减速区");
        source->areaLength = 25.0;
        source->intervals.append(intervalWith(7, {entry(1, 4, 10.0), entry(2, 5, 20.0)}));

        ReduceSpeedArea copy(*source);
        ReduceSpeedArea assigned;
        assigned = *source;
        source.reset();

        for (ReduceSpeedArea* area : {&copy, &assigned}) {
            QCOMPARE(area->reduceSpeedAreaID, 3);
            QCOMPARE(area->name, QStringLiteral("减速区"));
            QCOMPARE(area->intervals.size(), 1);
            ReduceSpeedInterval* interval = area->intervals.at(0);
            QCOMPARE(interval->id(), 7L);
            QCOMPARE(interval->intervalStartTime(), 100L);
            QCOMPARE(interval->intervalEndTime(), 400L);
            QCOMPARE(ids(*interval), (QList<long>{1, 2}));
            QCOMPARE(interval->vehiTypes.at(1)->avgSpeed, 20.0);
        }
        QVERIFY(copy.intervals.at(0)->vehiTypes.at(0) != assigned.intervals.at(0)->vehiTypes.at(0));
    }

    void copyingIntervalsLeavesTheAreaMembers()
    {
        ReduceSpeedArea source;
        source.name = QStringLiteral("source");
        source.location = 1.0;
        source.areaLength = 2.0;
        source.intervals.append(intervalWith(7, {entry(1, 4, 10.0)}));
        ReduceSpeedArea target;
        target.name = QStringLiteral("target");
        target.location = 5.0;
        target.areaLength = 6.0;
        ReduceSpeedInterval* former = intervalWith(9, {entry(5, 4, 50.0)});
        target.intervals.append(former);

        target.copyIntervalsFrom(source);

        QCOMPARE(target.name, QStringLiteral("target"));
        QCOMPARE(target.location, 5.0);
        QCOMPARE(target.areaLength, 6.0);
        QCOMPARE(target.intervals.size(), 1);
        QCOMPARE(target.intervals.at(0)->intervalID, 7);
        QVERIFY(target.intervals.at(0) != source.intervals.at(0));
        // The former interval stays usable until the target is destroyed.
        QCOMPARE(former->id(), 9L);
        QCOMPARE(ids(*former), QList<long>{5});
        target.copyIntervalsFrom(target);
        QCOMPARE(target.intervals.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestReduceSpeedArea)
#include "tst_ReduceSpeedArea.moc"
