#include "tests/common/QuorelTest.h"
#include "tst_DBToolsSignals_controlFile.h"

#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/PassengerArriving.h"

#include <memory>

using namespace ControlTest;

namespace {

// A stop of line `lineId` at station `stationId` with `arrivals` arrival intervals.
BusStationLine* stop(int id, int stationId, int lineId, int arrivals)
{
    auto* s = new BusStationLine;
    s->stationLineID = id;
    s->busStationID = stationId;
    s->busLineID = lineId;
    s->parkingTime = 20 + id;
    s->leavingPercent = 12.5;
    s->getOnTimePerson = 1.75;
    s->getOutTimePerson = 0.5;
    for (int i = 0; i < arrivals; ++i)
        s->passengerArrivings.append(new PassengerArriving(id * 10 + i, i * 600, (i + 1) * 600, 5 + i));
    return s;
}

void writeStation(ControlFile& file, int id, long linkId)
{
    file.exec({QStringLiteral("insert into BusStation values (%1, %2, 's', 1, 0, 0, 20, '路侧式')").arg(id).arg(linkId)});
}

} // namespace

class TestDBToolsBus : public QObject
{
    Q_OBJECT

private:
    const QString mTemplate = QFINDTESTDATA("../storage/templates/control.sql");

private slots:
    // The station type is a stored word; the rest is stored as it is.
    void stationRoundTrip_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("stored");
        QTest::newRow("bay, English file") << QStringLiteral("港湾式") << true << QStringLiteral("BusBay");
        QTest::newRow("kerbside, English file") << QStringLiteral("路侧式") << true << QStringLiteral("Curbside");
        QTest::newRow("bay, Chinese file") << QStringLiteral("港湾式") << false << QStringLiteral("港湾式");
    }

    void stationRoundTrip()
    {
        QFETCH(QString, type);
        QFETCH(bool, english);
        QFETCH(QString, stored);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {7});
        StoredWords words(english, true);
        BusStation written(net.links.value(7), 2);
        written.busStationID = 31;
        written.name = QStringLiteral("站 31");
        written.x = 101.5;
        written.y = -40.25;
        written.length = 25.5;
        written.type = type;
        QVERIFY(DBTools::insertBusStation(file.db(), 0, &written, true));
        QCOMPARE(file.scalar(QStringLiteral("select type from BusStation")).toString(), stored);

        StoredWords::set(english, false);
        QList<long> ids;
        QVERIFY(DBTools::selectBusStationIds(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{31});
        std::unique_ptr<BusStation> read(DBTools::selectBusStation(file.db(), 0, 31));
        QVERIFY(read != nullptr);
        QCOMPARE(read->name, written.name);
        QCOMPARE(read->link, net.links.value(7));
        QCOMPARE(read->laneNumber, 2);
        QCOMPARE(read->x, 101.5);
        QCOMPARE(read->y, -40.25);
        QCOMPARE(read->length, 25.5);
        QCOMPARE(read->type, type);
        QVERIFY(DBTools::selectBusStation(file.db(), 0, 32) == nullptr);
    }

    void stationOnDeletedLink()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {7});
        writeStation(file, 1, 7);
        writeStation(file, 2, 404);
        QList<long> ids;
        QVERIFY(DBTools::selectBusStationIds(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{1});
        std::unique_ptr<BusStation> orphan(DBTools::selectBusStation(file.db(), 0, 2));
        QVERIFY(orphan != nullptr);
        QVERIFY(orphan->link == nullptr);
    }

    // Route, stops (in route order of their links) and arrivals come back; links
    // gone from the network drop out of the route, and a line without any is not read.
    void lineRoundTrip_data()
    {
        QTest::addColumn<QList<long>>("existing");
        QTest::addColumn<QList<int>>("route");
        QTest::addColumn<QList<int>>("stopOrder");
        QTest::newRow("whole route") << QList<long>{7, 8, 9} << QList<int>{7, 8, 9} << QList<int>{3, 1, 2};
        QTest::newRow("link 8 deleted") << QList<long>{7, 9} << QList<int>{7, 9} << QList<int>{3, 1, 2};
        QTest::newRow("only link 9 left") << QList<long>{9} << QList<int>{9} << QList<int>{1, 2};
        QTest::newRow("no link left") << QList<long>{} << QList<int>{} << QList<int>{};
    }

    void lineRoundTrip()
    {
        QFETCH(QList<long>, existing);
        QFETCH(QList<int>, route);
        QFETCH(QList<int>, stopOrder);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        BusLine written;
        {
            ControlNet all(file, {7, 8, 9});
            writeStation(file, 70, 7);
            writeStation(file, 90, 9);
            writeStation(file, 91, 9);
            written.busLineID = 5;
            written.name = QStringLiteral("5路");
            written.length = 1234.5;
            written.dischargeFreq = 300;
            written.dischargeStartTime = 25200;
            written.dischargeEndTime = 72000;
            written.startX = -10.5;
            written.startY = 20.25;
            written.endX = 900.125;
            written.endY = -1.0;
            written.desirSpeed = 11.5;
            written.speedSD = 2.5;
            written.passCountAtStartTime = 12;
            written.links = {all.links.value(7), all.links.value(8), all.links.value(9)};
            written.stationLines = {stop(1, 90, 5, 0), stop(2, 91, 5, 3), stop(3, 70, 5, 1)};
            QVERIFY(DBTools::insertBusLine(file.db(), 0, &written, true));
            written.links.clear();
        }
        QCOMPARE(file.scalar(QStringLiteral("select group_concat(serialNumber || ':' || roadID, ' ') from "
                                            "(select * from BusLineRoad order by serialNumber)"))
                     .toString(),
                 QStringLiteral("1:7 2:8 3:9"));
        QCOMPARE(file.count(QStringLiteral("select count(*) from BusStationPassengerArriving")), 4);
        QVERIFY(file.exec({QStringLiteral("delete from Link"), QStringLiteral("delete from Lane")}));

        ControlNet net(file, existing);
        QList<long> ids;
        QVERIFY(DBTools::selectBusLineIds(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{5});
        std::unique_ptr<BusLine> read(DBTools::selectBusLine(file.db(), 0, 5));
        if (route.isEmpty()) {
            QVERIFY(read == nullptr);
            return;
        }
        QVERIFY(read != nullptr);
        QCOMPARE(read->name, written.name);
        QCOMPARE(read->length, 1234.5);
        QCOMPARE(read->dischargeFreq, 300);
        QCOMPARE(read->dischargeStartTime, 25200);
        QCOMPARE(read->dischargeEndTime, 72000);
        QCOMPARE(read->startX, -10.5);
        QCOMPARE(read->startY, 20.25);
        QCOMPARE(read->endX, 900.125);
        QCOMPARE(read->endY, -1.0);
        QCOMPARE(read->desirSpeed, 11.5);
        QCOMPARE(read->speedSD, 2.5);
        QCOMPARE(read->passCountAtStartTime, 12);
        QCOMPARE(read->roadIds, route);
        QCOMPARE(read->links.size(), route.size());
        for (int i = 0; i < route.size(); ++i)
            QCOMPARE(read->links.at(i), net.links.value(route.at(i)));
        QList<int> order;
        for (BusStationLine* s : qAsConst(read->stationLines))
            order.append(s->stationLineID);
        QCOMPARE(order, stopOrder);
        const BusStationLine* second = read->stationLines.at(stopOrder.indexOf(2));
        QCOMPARE(second->busStationID, 91);
        QCOMPARE(second->busLineID, 5);
        QCOMPARE(second->linkID, 9);
        QCOMPARE(second->parkingTime, 22);
        QCOMPARE(second->leavingPercent, 12.5);
        QCOMPARE(second->getOnTimePerson, 1.75);
        QCOMPARE(second->getOutTimePerson, 0.5);
        QCOMPARE(second->passengerArrivings.size(), 3);
        const PassengerArriving* last = second->passengerArrivings.at(2);
        QCOMPARE(last->passengerArrivingID, 22);
        QCOMPARE(last->startTime, 1200);
        QCOMPARE(last->endTime, 1800);
        QCOMPARE(last->passengerCount, 7);
    }

    // A failed stop ends the writing: no later stop, arrival or route row.
    void failedStopEndsTheWriting()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {7});
        QVERIFY(file.exec({QStringLiteral("insert into BusStationLine values (2, 1, 99, 0, 0, 0, 0)")}));
        BusLine line;
        line.busLineID = 6;
        line.name = QStringLiteral("6");
        line.links = {net.links.value(7)};
        line.stationLines = {stop(1, 1, 6, 1), stop(2, 1, 6, 1), stop(3, 1, 6, 1)};
        QVERIFY(!DBTools::insertBusLine(file.db(), 0, &line, false));
        line.links.clear();
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.last().sql.contains(QStringLiteral("BusStationLine")));
        QCOMPARE(file.count(QStringLiteral("select count(*) from BusStationLine where busLineID = 6")), 1);
        QCOMPARE(file.count(QStringLiteral("select count(*) from BusStationPassengerArriving")), 1);
        QCOMPARE(file.count(QStringLiteral("select count(*) from BusLineRoad")), 0);
    }

    void idListsOfMissingTables()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(file.exec({QStringLiteral("drop table BusLine"), QStringLiteral("drop table BusStation")}));
        QList<long> ids;
        QVERIFY(!DBTools::selectBusLineIds(file.db(), 0, ids));
        QVERIFY(!DBTools::selectBusStationIds(file.db(), 0, ids));
        QVERIFY(ids.isEmpty());
        QCOMPARE(DBTools::mlCallDbResult.size(), 2);
    }

    void fractionalStartTimeIsTruncated()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {7});
        QVERIFY(file.exec({QStringLiteral("insert into BusLine values (8, 'x', null, 60, 25200.9, 30000, 0, 0, 0, 0,"
                                          " 10, 1, 0)"),
                           QStringLiteral("insert into BusLineRoad values (8, 1, 7)")}));
        std::unique_ptr<BusLine> read(DBTools::selectBusLine(file.db(), 0, 8));
        QVERIFY(read != nullptr);
        QCOMPARE(read->dischargeStartTime, 25200);
        QVERIFY(read->stationLines.isEmpty());
        QVERIFY(DBTools::selectBusLine(file.db(), 0, 9) == nullptr);
        QVERIFY(!DBTools::insertBusLine(file.db(), 0, nullptr, false));
        QVERIFY(!DBTools::insertBusStation(file.db(), 0, nullptr, false));
    }
};

QUOREL_TEST_MAIN(TestDBToolsBus)
#include "tst_DBToolsBus.moc"
