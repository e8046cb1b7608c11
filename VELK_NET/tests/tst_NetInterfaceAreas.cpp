// Reduced-speed areas through the interface: placement on a lane of a link or
// a lane connector (lane numbers from 0 at the interface, from 1 stored),
// intervals that the area may refuse, look-up, change and removal.

#include "tst_api_fixture.h"

#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"
#include "tests/common/QuorelTest.h"

using namespace ApiFixture;

namespace {

Online::DynaReduceSpeedIntervalParam interval(int start, int end)
{
    Online::DynaReduceSpeedIntervalParam param;
    param.startTime = start;
    param.endTime = end;
    return param;
}

} // namespace

class TestNetInterfaceAreas : public QObject
{
    Q_OBJECT

private slots:
    void createReduceSpeedArea_data()
    {
        QTest::addColumn<QString>("road");   // "link", "connector" or "nowhere"
        QTest::addColumn<int>("lane");
        QTest::addColumn<int>("toLane");
        QTest::addColumn<QList<int>>("times");   // start, end pairs
        QTest::addColumn<bool>("created");
        QTest::newRow("on a lane of a link") << "link" << 1 << -1 << QList<int>{0, 600} << true;
        QTest::newRow("lane number equal to the lane count") << "link" << 2 << -1 << QList<int>{0, 600} << false;
        QTest::newRow("negative lane number") << "link" << -1 << -1 << QList<int>{} << false;
        QTest::newRow("a link that does not exist") << "nowhere" << 0 << -1 << QList<int>{} << false;
        QTest::newRow("on a lane connector") << "connector" << 1 << 0 << QList<int>{} << true;
        QTest::newRow("lanes the connector does not join") << "connector" << 0 << 0 << QList<int>{} << false;
        QTest::newRow("a second interval the area refuses") << "link" << 0 << -1 << QList<int>{0, 600, 300, 900}
                                                             << false;
    }
    void createReduceSpeedArea()
    {
        QFETCH(QString, road);
        QFETCH(int, lane);
        QFETCH(int, toLane);
        QFETCH(QList<int>, times);
        QFETCH(bool, created);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        root.net = &net;
        GLink* a = network.addLink({QPointF(0, 0), QPointF(200, 0)}, {3.5, 3.5});
        GLink* b = network.addLink({QPointF(240, 0), QPointF(440, 0)}, {3.5});
        GConnector* connector = network.connect(a, b, {2}, {1});
        QVERIFY(connector);
        Online::DynaReduceSpeedAreaParam param;
        param.name = QStringLiteral("学校");
        param.location = 5.0;
        param.length = 8.0;
        param.roadId = road == QLatin1String("link") ? int(a->id())
                       : road == QLatin1String("connector") ? int(connector->id())
                                                            : 999999;
        param.laneNumber = lane;
        param.toLaneNumber = toLane;
        for (int i = 0; i + 1 < times.size(); i += 2)
            param.reduceSpeedIntervalParams.append(interval(times.at(i), times.at(i + 1)));
        IReduceSpeedArea* area = net.createReduceSpeedArea(param);
        QCOMPARE(area != nullptr, created);
        QCOMPARE(net.reduceSpeedAreas().size(), created ? 1 : 0);
        if (!created)
            return;
        const ReduceSpeedArea* record = GReduceSpeedArea::iToGReduceSpeedArea(area)->mpReduceSpeedArea;
        QCOMPARE(record->name, QStringLiteral("学校"));
        // Metres halved into scene units.
        QCOMPARE(record->location, 10.0);
        QCOMPARE(record->areaLength, 16.0);
        QCOMPARE(record->laneNumber, lane + 1);
        QCOMPARE(record->toLaneNumber, toLane + 1);
        QCOMPARE(record->intervals.size(), times.size() / 2);
        QCOMPARE(net.findReduceSpeedArea(area->id()), area);
        QCOMPARE(net.findReduceSpeedArea(999999), nullptr);
    }

    void updateAndRemove()
    {
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        GLink* a = network.addLink({QPointF(0, 0), QPointF(200, 0)}, {3.5, 3.5});
        QVERIFY(a);
        Online::DynaReduceSpeedAreaParam param;
        param.roadId = int(a->id());
        param.laneNumber = 0;
        param.location = 10.0;
        param.length = 20.0;
        param.reduceSpeedIntervalParams = {interval(0, 600)};
        IReduceSpeedArea* area = net.createReduceSpeedArea(param);
        QVERIFY(area);
        const ReduceSpeedArea* record = GReduceSpeedArea::iToGReduceSpeedArea(area)->mpReduceSpeedArea;

        param.id = int(area->id());
        param.name = QStringLiteral("新名");
        param.location = 30.0;
        param.reduceSpeedIntervalParams = {interval(0, 300), interval(300, 900)};
        QVERIFY(net.updateReduceSpeedArea(param));
        QCOMPARE(record->name, QStringLiteral("新名"));
        QCOMPARE(record->location, 30.0);
        QCOMPARE(record->intervals.size(), 2);
        // A link id that names no link still updates the area.
        param.roadId = 999999;
        param.name = QStringLiteral("再改");
        QVERIFY(net.updateReduceSpeedArea(param));
        QCOMPARE(record->name, QStringLiteral("再改"));
        param.laneNumber = -1;
        QVERIFY(!net.updateReduceSpeedArea(param));
        param.laneNumber = 0;
        param.id = 999999;
        QVERIFY(!net.updateReduceSpeedArea(param));
        // An interval the area refuses stops the change where it is.
        param.id = int(area->id());
        param.reduceSpeedIntervalParams = {interval(0, 300), interval(100, 200)};
        QVERIFY(!net.updateReduceSpeedArea(param));
        QCOMPARE(record->intervals.size(), 1);

        // Vehicles find the area through the per-lane index, until it is removed.
        ILaneObject* lane = GReduceSpeedArea::iToGReduceSpeedArea(area)->mpLaneObject;
        QVERIFY(lane);
        QCOMPARE(gpScene->lGReduceSpeedAreaOnLaneObject(lane),
                 QList<GReduceSpeedArea*>{GReduceSpeedArea::iToGReduceSpeedArea(area)});

        net.removeReduceSpeedArea(area);
        QVERIFY(net.reduceSpeedAreas().isEmpty());
        QCOMPARE(net.findReduceSpeedArea(area->id()), nullptr);
        QVERIFY(gpScene->lGReduceSpeedAreaOnLaneObject(lane).isEmpty());
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceAreas)
#include "tst_NetInterfaceAreas.moc"
