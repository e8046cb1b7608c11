// The network interface's frame and network-wide members: the file path,
// ids through the storage layer (only id sequences of the network file),
// import bracketing, registry lists, centre points, the crossing test of a
// link, the bounding rectangle, customer items, the scene's scale, size and
// attributes, and the refusal or hand-over of edits while a run drives.

#include "tst_api_fixture.h"

#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "tests/common/PgTestServer.h"
#include "tests/common/QuorelTest.h"

#include <QtWidgets/QGraphicsScene>

using namespace ApiFixture;

namespace {

class PlainCustomerItem : public CustomerGraphicsObject
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 1, 1); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// A straight link of the given length from the origin at `angle` degrees
// (counter-clockwise on the screen, as QLineF measures it).
QList<QPointF> ray(QPointF origin, double angle, double length = 100.0)
{
    QLineF line(origin, origin + QPointF(length, 0));
    line.setAngle(angle);
    return {line.p1(), line.p2()};
}

} // namespace

class TestNetInterfaceFrame : public QObject
{
    Q_OBJECT

private slots:
    void netFilePath_ofTheOpenDatabase()
    {
        BuildingNet net;
        QCOMPARE(net.netFilePath(), QString());
        NetFile file;
        QVERIFY(file.open());
        QCOMPARE(net.netFilePath(), file.path());
    }

    void netFilePath_namesTheNetworkOfAServer()
    {
        PgTestServer server;
        QUOREL_START_PG(server);
        QVERIFY(server.createDatabase(QStringLiteral("paths")));
        gDB = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
        gDB.setHostName(server.host());
        gDB.setPort(server.port());
        gDB.setUserName(server.user());
        gDB.setDatabaseName(QStringLiteral("paths"));
        QVERIFY(gDB.open());
        gNet.netId = 7;
        BuildingNet net;
        const QString path = net.netFilePath();
        gNet.netId = 0;
        gDB.close();
        gDB = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        QCOMPARE(path, QStringLiteral("paths, NetId:7"));
    }

    void ids_onlyNetworkSequencesReachStorage_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("id sequence of the file") << "Link" << true;
        QTest::newRow("unknown name") << "NoSuchTable" << false;
        QTest::newRow("statement text") << "Link' ; drop table Link; --" << false;
        QTest::newRow("empty name") << "" << false;
    }
    void ids_onlyNetworkSequencesReachStorage()
    {
        QFETCH(QString, table);
        QFETCH(bool, accepted);
        NetFile file;
        QVERIFY(file.open());
        BuildingNet net;
        DBTools::mlCallDbResult.clear();
        const long id = net.getIDByItemName(table);
        QCOMPARE(id > 0, accepted);
        if (!accepted)
            QCOMPARE(id, -1L);
        QCOMPARE(net.initSequence(table), accepted);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        QSqlQuery links(gDB);
        QVERIFY(links.exec(QStringLiteral("select count(*) from Link")));
    }

    void ids_failingGeneratorGivesMinusOne()
    {
        NetFile file;
        QVERIFY(file.open());
        QVERIFY(file.exec({QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON IDGenerater"
                                          " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                           QStringLiteral("CREATE TRIGGER refuse_new BEFORE INSERT ON IDGenerater"
                                          " BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
        BuildingNet net;
        QCOMPARE(net.getIDByItemName(QStringLiteral("Link")), -1L);
        // Between the brackets ids come from memory, not from the file.
        net.beginImportData();
        const long first = net.getIDByItemName(QStringLiteral("Link"));
        const long second = net.getIDByItemName(QStringLiteral("Link"));
        net.endImportData();
        QVERIFY(first > 0);
        QCOMPARE(second, first + 1);
        QCOMPARE(net.getIDByItemName(QStringLiteral("Link")), -1L);
    }

    void registries_inRegistryOrder()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        QVERIFY(net.links().isEmpty());
        QCOMPARE(net.linkCount(), 0);
        GLink* a = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        GLink* b = network.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5});
        GConnector* c = network.connect(a, b, {1}, {1});
        QVERIFY(a && b && c);
        QCOMPARE(net.links(), (QList<ILink*>{a, b}));
        QCOMPARE(net.linkIds(), (QList<long>{a->id(), b->id()}));
        QCOMPARE(net.linkCount(), 2);
        QCOMPARE(net.connectors(), QList<IConnector*>{c});
        QCOMPARE(net.connectorIds(), QList<long>{c->id()});
        QCOMPARE(net.connectorCount(), 1);
        QCOMPARE(net.sections(), (QList<ISection*>{a, b, c}));
    }

    void centerPoints_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("factor");
        QTest::newRow("scene units") << true << int(UnitOfMeasure::Default) << 1.0;
        QTest::newRow("metres at 0.5 m per unit") << true << int(UnitOfMeasure::Metric) << 0.5;
        QTest::newRow("unknown id") << false << int(UnitOfMeasure::Default) << 1.0;
    }
    void centerPoints()
    {
        QFETCH(bool, known);
        QFETCH(int, unit);
        QFETCH(double, factor);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        GLink* link = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {4.0});
        QVERIFY(link);
        const long linkId = known ? link->id() : 999999;
        const long laneId = known ? link->mlGLane.at(0)->id() : 999999;
        const QList<QPointF> linkPoints = net.linkCenterPoints(linkId, UnitOfMeasure(unit));
        const QList<QPointF> lanePoints = net.laneCenterPoints(laneId, UnitOfMeasure(unit));
        if (!known) {
            QVERIFY(linkPoints.isEmpty());
            QVERIFY(lanePoints.isEmpty());
            return;
        }
        QVERIFY(!linkPoints.isEmpty() && !lanePoints.isEmpty());
        QUOREL_COMPARE_NEAR(linkPoints.last().x(), 100.0 * factor, 1e-9);
        QUOREL_COMPARE_NEAR(lanePoints.last().x(), 100.0 * factor, 1e-6);
    }

    void judgeLinkToCross_data()
    {
        QTest::addColumn<QList<double>>("downstreamAngles");
        QTest::addColumn<bool>("crossing");
        QTest::newRow("no way on") << QList<double>{} << false;
        QTest::newRow("one straight on") << QList<double>{0.0} << false;
        QTest::newRow("one turning by 59 degrees") << QList<double>{59.0} << false;
        QTest::newRow("one turning by 61 degrees") << QList<double>{61.0} << true;
        QTest::newRow("two, 40 degrees apart") << QList<double>{0.0, 40.0} << false;
        QTest::newRow("two, 50 degrees apart") << QList<double>{0.0, 50.0} << true;
        QTest::newRow("three, all straight on") << QList<double>{0.0, 1.0, 2.0} << true;
    }
    void judgeLinkToCross()
    {
        QFETCH(QList<double>, downstreamAngles);
        QFETCH(bool, crossing);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        GLink* approach = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5, 3.5});
        QVERIFY(approach);
        for (int i = 0; i < downstreamAngles.size(); ++i) {
            GLink* away = network.addLink(ray(QPointF(120, 0), downstreamAngles.at(i)), {3.5});
            QVERIFY(away);
            QVERIFY(network.connect(approach, away, {i + 1}, {1}));
        }
        QCOMPARE(net.judgeLinkToCross(approach->id()), crossing);
        QCOMPARE(net.judgeLinkToCross(999999), false);
    }

    void boundingRect_fromStoredVertices()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        QVERIFY(net.boundingRect().isNull());
        GLink* a = network.addLink({QPointF(-10, 5), QPointF(100, 40)}, {3.5});
        GLink* b = network.addLink({QPointF(120, -20), QPointF(220, 0)}, {3.5});
        QVERIFY(a && b);
        // The rectangle comes from storage: nothing stored yet.
        QVERIFY(net.boundingRect().isNull());
        for (Link* link : network.linkRecords)
            QVERIFY(DBTools::insertLink(gDB, gNet.netId, link, true));
        QCOMPARE(net.boundingRect(), QRectF(QPointF(-10, -20), QPointF(220, 40)));
    }

    void customerItems_admittedOnceAndParkedOnRemoval()
    {
        ApiNetwork network;
        BuildingNet net(&network);
        auto* item = new PlainCustomerItem;
        net.addCustomerItem(item);
        net.addCustomerItem(item);
        QCOMPARE(gpScene->mlCustomerItem, QList<CustomerGraphicsObject*>{item});
        QCOMPARE(item->scene(), gpScene->scene());
        net.removeCustomerItem(item);
        QVERIFY(gpScene->mlCustomerItem.isEmpty());
        QCOMPARE(gpScene->mlRemovedCustomerItem, QList<CustomerGraphicsObject*>{item});
        QCOMPARE(item->scene(), nullptr);
        gpScene->mlRemovedCustomerItem.clear();
        delete item;
    }

    void sceneSize_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("metres") << int(UnitOfMeasure::Metric) << 100.0 << 60.0;
        QTest::newRow("scene units") << int(UnitOfMeasure::Default) << 500.0 << 300.0;
    }
    void sceneSize()
    {
        QFETCH(int, unit);
        QFETCH(double, width);
        QFETCH(double, height);
        ApiNetwork network;
        gNet.config()->scale = 0.2;
        gNet.config()->sceneWidth = 500;
        gNet.config()->sceneHeight = 300;
        BuildingNet net(&network);
        QCOMPARE(net.sceneScale(), 0.2);
        QUOREL_COMPARE_NEAR(net.sceneWidth(UnitOfMeasure(unit)), width, 1e-9);
        QUOREL_COMPARE_NEAR(net.sceneHeigth(UnitOfMeasure(unit)), height, 1e-9);
    }

    void setPixelRatio_data()
    {
        QTest::addColumn<double>("newScale");
        QTest::addColumn<double>("expectedEndX");
        QTest::newRow("the same scale") << 1.0 << 100.0;
        QTest::newRow("a difference below 0.00001") << 1.000005 << 100.0;
        QTest::newRow("doubled") << 2.0 << 50.0;
    }
    void setPixelRatio()
    {
        QFETCH(double, newScale);
        QFETCH(double, expectedEndX);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 1.0;
        gNet.config()->sceneWidth = 1000;
        gNet.config()->sceneHeight = 1000;
        BuildingNet net(&network);
        GLink* a = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        GLink* b = network.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5});
        QVERIFY(a && b && network.connect(a, b, {1}, {1}));
        const double metres = a->length(UnitOfMeasure::Metric);
        gpScene->scene()->setSceneRect(QRectF(0, 0, 1, 1));
        net.setPixelRatio(newScale);
        QUOREL_COMPARE_NEAR(a->mpLink->mlVertex.last()->x, expectedEndX, 1e-9);
        QUOREL_COMPARE_NEAR(a->length(UnitOfMeasure::Metric), metres, 1e-3);
        // The scene rectangle follows the configuration in every case.
        QVERIFY(gpScene->scene()->sceneRect().width() > 1.0);
        QCOMPARE(gpScene->scene()->sceneRect().center(), QPointF(0, 0));
    }

    void setNetAttrs_writesTheNetworkRow()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        const QJsonObject others{{QStringLiteral("城市"), QStringLiteral("北京")}};
        IRoadNet* result = net.setNetAttrs(QStringLiteral("路网"), QStringLiteral("OSM"), QPointF(10, 20),
                                           QString(), others, UnitOfMeasure::Metric);
        QCOMPARE(result, static_cast<IRoadNet*>(&gNet));
        QCOMPARE(gNet.name, QStringLiteral("路网"));
        QCOMPARE(gNet.sourceType, QStringLiteral("OSM"));
        QCOMPARE(gNet.otherAttrs(), others);
        QSqlQuery row(gDB);
        QVERIFY(row.exec(QStringLiteral("select centerX, centerY, name from Net where NetId = 0")) && row.next());
        QCOMPARE(row.value(0).toDouble(), 20.0);
        QCOMPARE(row.value(1).toDouble(), 40.0);

        gDB.close();
        QCOMPARE(net.setNetAttrs(QStringLiteral("另一个"), QString(), QPointF(), QString(), QJsonObject(),
                                 UnitOfMeasure::Default),
                 nullptr);
        QCOMPARE(gNet.name, QStringLiteral("路网"));
        gNet.name.clear();
        gNet.sourceType.clear();
        gNet.otherAttrsJson.clear();
    }

    void visibilityFlags_storedInTheConfiguration()
    {
        ApiNetwork network;
        BuildingNet net(&network);
        net.setBackgroundMapVisible(false);
        net.setNetGridVisible(false);
        QCOMPARE(gNet.config()->showBackgroundMap, false);
        QCOMPARE(gNet.config()->showGrid, false);
        net.setBackgroundMapVisible(true);
        net.setNetGridVisible(true);
        QCOMPARE(gNet.config()->showBackgroundMap, true);
        QCOMPARE(gNet.config()->showGrid, true);
    }

    // Moving links rebuilds what the workers read: never while they drive.
    void editsDuringARun_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("hook");   // 0 none, 1 runs the edit, 2 refuses it
        QTest::addColumn<bool>("applied");
        QTest::newRow("no run") << false << 0 << true;
        QTest::newRow("a run without the engine's hook") << true << 0 << false;
        QTest::newRow("a run whose engine runs it between steps") << true << 1 << true;
        QTest::newRow("a run whose engine refuses it") << true << 2 << false;
    }
    void editsDuringARun()
    {
        QFETCH(bool, running);
        QFETCH(int, hook);
        QFETCH(bool, applied);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        GLink* link = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        QVERIFY(link);
        int handed = 0;
        if (hook != 0) {
            SimuEditGate::installBetweenStepsExecutor([&](const SimuEditGate::Edit& edit) {
                ++handed;
                if (hook == 2)
                    return false;
                edit();
                return true;
            });
        }
        root.simu.running = running;
        net.moveLinks({link}, QPointF(10, 5));
        SimuEditGate::removeBetweenStepsExecutor();
        QCOMPARE(handed, running && hook != 0 ? 1 : 0);
        QCOMPARE(link->mpLink->mlVertex.first()->x, applied ? 10.0 : 0.0);
        QCOMPARE(link->mlGVertex.first()->pos(), applied ? QPointF(10, 5) : QPointF(0, 0));
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceFrame)
#include "tst_NetInterfaceFrame.moc"
