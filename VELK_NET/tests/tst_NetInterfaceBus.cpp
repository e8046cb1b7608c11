// Bus lines and stations through the interface: paths along the shortest
// routes between the given links, stations on lanes, their entries on lines
// with stop settings and passenger arrivals, and their removals.

#include "tst_api_fixture.h"

#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "tests/common/QuorelTest.h"

using namespace ApiFixture;

namespace {

// A -> B -> C in a row, D apart.
struct Road
{
    explicit Road(ApiNetwork& network)
    {
        a = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        b = network.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5});
        c = network.addLink({QPointF(240, 0), QPointF(340, 0)}, {3.5, 3.5});
        d = network.addLink({QPointF(0, 300), QPointF(100, 300)}, {3.5});
        joined = network.connect(a, b, {1, 2}, {1, 2}) && network.connect(b, c, {1, 2}, {1, 2});
    }
    bool valid() const { return a && b && c && d && joined; }
    GLink* a = nullptr;
    GLink* b = nullptr;
    GLink* c = nullptr;
    GLink* d = nullptr;
    bool joined = false;
};

QList<long> pathOf(IBusLine* line)
{
    QList<long> ids;
    for (ILink* link : line->links())
        ids.append(link->id());
    return ids;
}

} // namespace

class TestNetInterfaceBus : public QObject
{
    Q_OBJECT

private slots:
    void createBusLine_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("path");
        QTest::newRow("a link repeated and the links between filled in") << "AAC" << "ABC";
        QTest::newRow("no route onward") << "AD" << "A";
        QTest::newRow("consecutive links") << "ABC" << "ABC";
    }
    void createBusLine()
    {
        QFETCH(QString, given);
        QFETCH(QString, path);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Road road(network);
        QVERIFY(road.valid());
        const QHash<QChar, GLink*> byLetter{{QLatin1Char('A'), road.a}, {QLatin1Char('B'), road.b},
                                            {QLatin1Char('C'), road.c}, {QLatin1Char('D'), road.d}};
        QList<ILink*> links;
        for (QChar letter : given)
            links.append(byLetter.value(letter));
        IBusLine* line = net.createBusLine(links);
        QVERIFY(line);
        QList<long> expected;
        for (QChar letter : path)
            expected.append(byLetter.value(letter)->id());
        QCOMPARE(pathOf(line), expected);
        QCOMPARE(line->name(), QString::number(line->id()));
        QCOMPARE(net.buslines(), QList<IBusLine*>{line});
        QCOMPARE(net.findBusline(line->id()), line);
        QCOMPARE(net.findBuslineByFirstLinkId(road.a->id()), line);
        QCOMPARE(net.findBuslineByFirstLinkId(road.b->id()), nullptr);
        QCOMPARE(net.createBusLine({}), nullptr);
    }

    void removeBusLine_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("no run") << false;
        QTest::newRow("a run without a between-steps executor") << true;
    }
    void removeBusLine()
    {
        QFETCH(bool, running);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        Road road(network);
        QVERIFY(road.valid());
        IBusLine* line = net.createBusLine({road.a, road.c});
        QVERIFY(line);
        const long id = line->id();
        GBusLine* item = GBusLine::iToBusLine(line);
        road.b->withGBusLine();
        QVERIFY(road.b->mlGBusLine.contains(item));
        QVERIFY(!net.removeBusLine(nullptr));
        root.simu.running = running;
        QCOMPARE(net.removeBusLine(line), !running);
        QCOMPARE(net.findBusline(id) == nullptr, !running);
        QCOMPARE(net.buslines().isEmpty(), !running);
        // The links forget the line once it is gone.
        QCOMPARE(road.b->mlGBusLine.contains(item), running);
    }

    void createBusLine_noIdSaysSoWithAView()
    {
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        Road road(network);
        QVERIFY(road.valid());
        QVERIFY(file.failSequence(QStringLiteral("BusLine")));
        QCOMPARE(net.createBusLine({road.a}), nullptr);
        QVERIFY(root.gui.boxes.isEmpty());
        GraphicsView view;
        gpView = &view;
        QCOMPARE(net.createBusLine({road.a}), nullptr);
        gpView = nullptr;
        QCOMPARE(root.gui.boxes.size(), 1);
        QCOMPARE(root.gui.boxes.first().title, netTextTable()[63]);
        QCOMPARE(root.gui.boxes.first().text, netTextTable()[72]);
        QCOMPARE(root.gui.boxes.first().buttons, int(QMessageBox::Yes));
    }

    void createBusStation_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("placed");
        QTest::newRow("centre 60 m from the lane start") << 20.0 << 50.0 << true;
        QTest::newRow("centre beyond the lane") << 20.0 << 95.0 << false;
    }
    void createBusStation()
    {
        QFETCH(double, length);
        QFETCH(double, distance);
        QFETCH(bool, placed);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        gNet.config()->scale = 0.1;
        BuildingNet net(&network);
        root.net = &net;
        GLink* link = network.addLink({QPointF(0, 0), QPointF(1000, 0)}, {35.0, 35.0});
        QVERIFY(link);
        IBusStation* station =
            net.createBusStation(link->lanes().at(1), length, distance, QString(), UnitOfMeasure::Metric);
        QCOMPARE(station != nullptr, placed);
        QCOMPARE(net.busStations().size(), placed ? 1 : 0);
        if (!placed)
            return;
        QCOMPARE(station->name(), QString::number(station->id()));
        QCOMPARE(station->laneNumber(), 2);
        // 50 m plus half of 20 m at 0.1 m per unit.
        QUOREL_COMPARE_NEAR(station->x(), 600.0, 1e-6);
        QUOREL_COMPARE_NEAR(station->length(), 200.0, 1e-9);
        QCOMPARE(net.findBusStation(station->id()), station);
    }

    void stationsOnLines()
    {
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        Road road(network);
        QVERIFY(road.valid());
        IBusLine* line = net.createBusLine({road.a, road.b});
        IBusStation* station = net.createBusStation(road.b->lanes().first(), 20.0, 30.0, QStringLiteral("站"));
        IBusStation* elsewhere = net.createBusStation(road.d->lanes().first(), 20.0, 30.0, QString());
        QVERIFY(line && station && elsewhere);
        QVERIFY(net.addBusStationToLine(line, station));
        QVERIFY(!net.addBusStationToLine(line, station));
        QVERIFY(!net.addBusStationToLine(line, elsewhere));
        QCOMPARE(line->stations(), QList<IBusStation*>{station});
        const QList<IBusStationLine*> entries = net.findBusStationLineByStationId(station->id());
        QCOMPARE(entries.size(), 1);
        IBusStationLine* entry = entries.first();
        QCOMPARE(entry->busParkingTime(), 5);
        QCOMPARE(entry->getOutPercent(), 10.0);

        QVERIFY(net.editBusStationBasicInformation(line, station, 30, 25.0, 1.5, 0.5));
        QCOMPARE(entry->busParkingTime(), 30);
        QCOMPARE(entry->getOutPercent(), 25.0);
        QCOMPARE(entry->getOnTimePerPerson(), 1.5);
        QCOMPARE(entry->getOutTimePerPerson(), 0.5);
        QVERIFY(!net.editBusStationBasicInformation(line, elsewhere, 30, 25.0, 1.5, 0.5));

        Online::PassengerArrivings arrival;
        arrival.startTime = 0;
        arrival.endTime = 600;
        arrival.passengerCount = 40;
        QVERIFY(net.editBusStation(line, station, {arrival, arrival}));
        auto* record = static_cast<BusStationLine*>(entry);
        QCOMPARE(record->passengerArrivings.size(), 2);
        QCOMPARE(record->passengerArrivings.first()->passengerCount, 40);
        QVERIFY(net.editBusStation(line, station, {}));
        QVERIFY(record->passengerArrivings.isEmpty());
        QVERIFY(!net.editBusStation(line, elsewhere, {}));

        QVERIFY(net.removeBusStationFromLine(line, station));
        QVERIFY(!net.removeBusStationFromLine(line, station));
        QVERIFY(line->stations().isEmpty());
        QVERIFY(net.findBusStationLineByStationId(station->id()).isEmpty());
        // The station itself stays.
        QCOMPARE(net.busStations().size(), 2);
        QVERIFY(net.removeBusStation(station));
        QCOMPARE(net.busStations(), QList<IBusStation*>{elsewhere});
        QVERIFY(!net.removeBusStation(nullptr));
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceBus)
#include "tst_NetInterfaceBus.moc"
