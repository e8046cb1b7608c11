#include "tests/common/QuorelTest.h"
#include "tst_RoadFixtures.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"

#include <QtCore/QPointer>

#include <memory>

using namespace RoadTest;

namespace {

const QString kSingleConfiguration = QStringLiteral(
    "create table Configuration (sceneWidth numeric, sceneHeight numeric, scale numeric,"
    " backgroundMap blob, showBackgroundMap char(1), showGrid char(1), saveDate varchar(32),"
    " scaleFactor real)");
const QString kMultiConfiguration = QStringLiteral(
    "create table Configuration (NetId bigint not null, sceneWidth numeric, sceneHeight numeric,"
    " scale numeric, backgroundMap blob, showBackgroundMap char(1), showGrid char(1),"
    " saveDate varchar(32), scaleFactor real)");

bool insertConfiguration(TempNetworkFile& file, double width, double height, const QString& grid,
                         const QByteArray& picture, long netId = -1)
{
    QSqlQuery query(file.db());
    query.prepare(netId < 0 ? QStringLiteral("insert into Configuration values (:w, :h, 2.5, :map, 'F', :grid, '', 1.5)")
                            : QStringLiteral("insert into Configuration values (:net, :w, :h, 2.5, :map, 'F', :grid, '', 1.5)"));
    if (netId >= 0)
        query.bindValue(QStringLiteral(":net"), qlonglong(netId));
    query.bindValue(QStringLiteral(":w"), width);
    query.bindValue(QStringLiteral(":h"), height);
    query.bindValue(QStringLiteral(":map"), picture);
    query.bindValue(QStringLiteral(":grid"), grid);
    return query.exec();
}

// Keeps gNet's id and scale as they were.
class GNetState
{
public:
    GNetState() : mId(gNet.netId), mScale(gNet.config()->scale) {}
    ~GNetState()
    {
        gNet.netId = mId;
        gNet.config()->scale = mScale;
    }

private:
    long mId;
    double mScale;
};

} // namespace

class TestNet : public QObject
{
    Q_OBJECT

private slots:
    void freshNet()
    {
        Net net;
        QCOMPARE(net.sourceType, QStringLiteral("QUOREL"));
        QCOMPARE(net.type(), QStringLiteral("QUOREL"));
        QCOMPARE(net.netId, 0L);
        QVERIFY(net.mhLink.isEmpty() && net.mhLane.isEmpty() && net.mhConnector.isEmpty());
        QVERIFY(net.mhTrafficLight.isEmpty());
        QVERIFY(net.config());
        QCOMPARE(net.config()->sceneWidth, 5000.0);
        QVERIFY(!net.mbBackgroundUpdating);
    }

    void otherAttrs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keys");
        QTest::newRow("object") << QStringLiteral("{\"a\": 1, \"b\": \"中\"}") << 2;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("array") << QStringLiteral("[1, 2]") << 0;
        QTest::newRow("broken") << QStringLiteral("{\"a\": ") << 0;
    }

    void otherAttrs()
    {
        QFETCH(QString, text);
        QFETCH(int, keys);
        Net net;
        net.otherAttrsJson = text;
        QCOMPARE(net.otherAttrs().size(), keys);
    }

    void centerPointUsesGNetScale()
    {
        GNetState keep;
        gNet.config()->scale = 2.0;
        Net other;
        other.config()->scale = 5.0;
        other.centerX = 10;
        other.centerY = -4;
        QCOMPARE(other.centerPoint(), QPointF(10, -4));
        QCOMPARE(other.centerPoint(UnitOfMeasure::Metric), QPointF(20, -8));
        QCOMPARE(other.centerPoint(static_cast<UnitOfMeasure>(1)), QPointF(10, -4));
    }

    void readConfigurationWithoutRow()
    {
        TempNetworkFile file;
        QVERIFY(file.exec({kSingleConfiguration}));
        Net net;
        net.config()->sceneWidth = 10;
        net.config()->scale = 3;
        net.config()->showGrid = false;
        net.config()->showBackgroundMap = false;
        net.config()->scaleFactor = 4;
        QCOMPARE(net.readConfiguration(file.db(), 0), 0);
        QCOMPARE(net.config()->sceneWidth, 5000.0);
        QCOMPARE(net.config()->sceneHeight, 5000.0);
        QCOMPARE(net.config()->scale, 1.0);
        QVERIFY(net.config()->showGrid);
        QVERIFY(net.config()->showBackgroundMap);
        QCOMPARE(net.config()->scaleFactor, 1.0);
    }

    void readConfigurationSceneSize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("600 x 400") << 600.0 << 400.0 << false;
        QTest::newRow("600 x 800") << 600.0 << 800.0 << false;
        QTest::newRow("1000 x 400") << 1000.0 << 400.0 << false;
        QTest::newRow("1000 x 800") << 1000.0 << 800.0 << true;
    }

    void readConfigurationSceneSize()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, replaced);
        TempNetworkFile file;
        QVERIFY(file.exec({kSingleConfiguration}));
        QVERIFY(insertConfiguration(file, width, height, QStringLiteral("T"), QByteArray("png")));
        Net net;
        net.config()->sceneWidth = 3000;
        net.config()->sceneHeight = 2000;
        QCOMPARE(net.readConfiguration(file.db(), gNet.netId), 0);
        QCOMPARE(net.config()->sceneWidth, replaced ? width : 3000.0);
        QCOMPARE(net.config()->sceneHeight, replaced ? height : 2000.0);
        QCOMPARE(net.config()->scale, 2.5);
        QCOMPARE(net.config()->scaleFactor, 1.5);
        QVERIFY(!net.config()->showBackgroundMap);
        QCOMPARE(net.config()->backgroundMap, QByteArray("png"));
    }

    void readConfigurationGridFlag_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("T") << QStringLiteral("T") << true;
        QTest::newRow("F") << QStringLiteral("F") << false;
        QTest::newRow("lower-case t") << QStringLiteral("t") << false;
        QTest::newRow("1") << QStringLiteral("1") << false;
    }

    void readConfigurationGridFlag()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        TempNetworkFile file;
        QVERIFY(file.exec({kSingleConfiguration}));
        QVERIFY(insertConfiguration(file, 1000, 800, stored, QByteArray()));
        Net net;
        net.readConfiguration(file.db(), gNet.netId);
        QCOMPARE(net.config()->showGrid, shown);
    }

    // Each network gets its own row and its own picture, also when it is not
    // gNet's network; a server stores the picture as Base64 text.
    void readConfigurationBackgroundOfAskedNetwork_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<long>("gNetId");
        QTest::addColumn<long>("asked");
        QTest::newRow("gNet's network") << QStringLiteral("QSQLITE") << 1L << 1L;
        QTest::newRow("another network") << QStringLiteral("QSQLITE") << 1L << 2L;
        QTest::newRow("another network on a server") << QStringLiteral("QPSQL") << 1L << 2L;
        QTest::newRow("gNet's network on a server") << QStringLiteral("QPSQL") << 2L << 2L;
    }

    void readConfigurationBackgroundOfAskedNetwork()
    {
        QFETCH(QString, driver);
        QFETCH(long, gNetId);
        QFETCH(long, asked);
        GNetState keep;
        TempNetworkFile file(6);
        QVERIFY(file.exec({kMultiConfiguration}));
        const bool server = driver == QLatin1String("QPSQL");
        auto stored = [server](const QByteArray& picture) { return server ? picture.toBase64() : picture; };
        QVERIFY(insertConfiguration(file, 1000, 800, QStringLiteral("T"), stored("picture one"), 1));
        QVERIFY(insertConfiguration(file, 1200, 900, QStringLiteral("F"), stored("picture two"), 2));
        DBTools::mDbDriver = driver;
        gNet.netId = gNetId;
        Net net;
        QCOMPARE(net.readConfiguration(file.db(), asked), 0);
        QCOMPARE(net.config()->backgroundMap, asked == 1 ? QByteArray("picture one") : QByteArray("picture two"));
        QCOMPARE(net.config()->sceneWidth, asked == 1 ? 1000.0 : 1200.0);
        QCOMPARE(net.config()->showGrid, asked == 1);

        Net missing;
        missing.readConfiguration(file.db(), 3);
        QCOMPARE(missing.config()->sceneWidth, 5000.0);
        QVERIFY(missing.config()->backgroundMap.isEmpty());
    }

    void copyBaseInfoShallow()
    {
        Net source;
        source.netId = 4;
        source.name = QStringLiteral("source");
        source.caption = QStringLiteral("explained");
        source.isDefault = true;
        source.centerX = 3;
        source.config()->scale = 0.25;
        indexLink(source, makeLink(9, {QPointF(0, 0), QPointF(1, 0)}, {3.0}, 90));

        Net target;
        Configuration* config = target.config();
        Link* a = makeLink(1, {QPointF(0, 0), QPointF(10, 0)}, {3.0}, 11);
        Link* b = makeLink(2, {QPointF(20, 0), QPointF(30, 0)}, {3.0}, 21);
        indexLink(target, a);
        indexLink(target, b);
        target.insertConnector(makeConnector(5, a, b, 1));
        auto* controller = new SignalController;
        controller->TrafficLightId = 8;
        target.mhTrafficLight.insert(8, controller);

        target.copyBaseInfo(source, false);
        QCOMPARE(target.netId, 4L);
        QCOMPARE(target.netName(), QStringLiteral("source"));
        QCOMPARE(target.explain(), QStringLiteral("explained"));
        QVERIFY(target.isDefault);
        QCOMPARE(target.centerX, 3.0);
        QCOMPARE(target.config(), config);
        QCOMPARE(config->scale, 0.25);
        QVERIFY(target.mhLink.isEmpty());
        QVERIFY(target.mhLane.isEmpty());
        QCOMPARE(target.mhConnector.size(), 1);
        QCOMPARE(target.getSignalControllerById(8), controller);
        // The dropped links wait in the holding lists.
        QVERIFY(Net::mlLinkTemp.contains(a) && Net::mlLinkTemp.contains(b));

        releaseAll(target);
        releaseAll(source);
    }

    void removeNetTwiceHoldsEachRecordOnce()
    {
        Net net;
        net.config()->scale = 4;
        net.name = QStringLiteral("kept");
        Link* a = makeLink(1, {QPointF(0, 0), QPointF(10, 0)}, {3.0, 3.0}, 11);
        Link* b = makeLink(2, {QPointF(20, 0), QPointF(30, 0)}, {3.0, 3.0}, 21);
        indexLink(net, a);
        indexLink(net, b);
        Connector* connector = makeConnector(5, a, b, 2);
        net.insertConnector(connector);
        auto* controller = new SignalController;
        net.mhTrafficLight.insert(1, controller);

        net.removeNet();
        QVERIFY(net.mhLink.isEmpty() && net.mhLane.isEmpty() && net.mhConnector.isEmpty());
        QVERIFY(net.mhTrafficLight.isEmpty());
        QCOMPARE(net.config()->scale, 1.0);
        QCOMPARE(net.name, QStringLiteral("kept"));
        indexLink(net, a);
        indexLink(net, b);
        net.insertConnector(connector);
        net.mhTrafficLight.insert(1, controller);
        net.removeNet();
        QCOMPARE(Net::mlLinkTemp.count(a), 1);
        QCOMPARE(Net::mlLaneTemp.count(a->mlLane.first()), 1);
        QCOMPARE(Net::mlConnectorTemp.count(connector), 1);
        QCOMPARE(Net::mlTrafficLightTemp.count(controller), 1);

        Net::releaseNet();
        QVERIFY(Net::mlLinkTemp.isEmpty() && Net::mlLaneTemp.isEmpty());
        QVERIFY(Net::mlConnectorTemp.isEmpty() && Net::mlTrafficLightTemp.isEmpty());
    }

    // A lane no held link owns is freed; a lane a held link owns is left to
    // it. The address sanitizer run sees any leak or second free.
    void releaseNetLaneOwnership()
    {
        Net net;
        Link* link = makeLink(1, {QPointF(0, 0), QPointF(10, 0)}, {3.0, 3.5}, 11);
        indexLink(net, link);
        auto* stray = new Lane;
        stray->laneID = 99;
        stray->mlGuideArrow.append(new GuideArrow);
        net.insertLane(stray);
        net.removeNet();
        QCOMPARE(Net::mlLaneTemp.size(), 3);
        Net::releaseNet();
        QVERIFY(Net::mlLaneTemp.isEmpty());
    }

    // Controllers, with the plans and phases nothing else holds, are freed.
    void releaseNetFreesSignalControllers()
    {
        Net net;
        auto* controller = new SignalController;
        controller->TrafficLightId = 3;
        auto* plan = new SignalPlan(1, QStringLiteral("plan"), 60, 0, 0, 3600);
        auto* phase = new SignalPhase;
        phase->mId = 7;
        plan->addPhase(phase);
        controller->addPlan(plan);
        QPointer<SignalController> watched(controller);
        net.mhTrafficLight.insert(3, controller);
        QCOMPARE(net.getSignalPhaseById(7), phase);
        net.removeNet();
        Net::releaseNet();
        QVERIFY(watched.isNull());
    }

    void signalPhaseOfLastPlan()
    {
        Net net;
        auto* controller = new SignalController;
        controller->TrafficLightId = 1;
        auto* early = new SignalPlan(1, QStringLiteral("early"), 60, 0, 0, 1800);
        auto* late = new SignalPlan(2, QStringLiteral("late"), 60, 0, 1800, 3600);
        auto* earlyPhase = new SignalPhase;
        earlyPhase->mId = 5;
        auto* latePhase = new SignalPhase;
        latePhase->mId = 5;
        early->addPhase(earlyPhase);
        late->addPhase(latePhase);
        controller->addPlan(early);
        controller->addPlan(late);
        net.mhTrafficLight.insert(1, controller);
        QCOMPARE(net.getSignalControllerById(1), controller);
        QVERIFY(!net.getSignalControllerById(2));
        QCOMPARE(net.getSignalPhaseById(5), latePhase);
        QVERIFY(!net.getSignalPhaseById(6));
        releaseAll(net);
    }

    void laneLookups()
    {
        Net net;
        Link* link = makeLink(1, {QPointF(0, 0), QPointF(10, 0)}, {3.0, 3.0}, 11);
        net.insertLink(link);   // its lanes are not in mhLane
        auto* loose = new Lane;
        loose->laneID = 50;
        net.insertLane(loose);
        QCOMPARE(net.getLaneById(12), link->mlLane.at(1));
        QVERIFY(!net.getLaneById(50));
        QCOMPARE(net.getLinkById(1), link);
        QVERIFY(!net.getLinkById(2));
        releaseAll(net);
    }

    void laneConnectorLookupOverAllConnectors()
    {
        Net net;
        Link* a = makeLink(1, {QPointF(0, 0), QPointF(10, 0)}, {3.0, 3.0}, 11);
        Link* b = makeLink(2, {QPointF(20, 0), QPointF(30, 0)}, {3.0, 3.0}, 21);
        Link* c = makeLink(3, {QPointF(40, 0), QPointF(50, 0)}, {3.0, 3.0}, 31);
        indexLink(net, a);
        indexLink(net, b);
        indexLink(net, c);
        net.insertConnector(makeConnector(5, a, b, 2));
        net.insertConnector(makeConnector(6, b, c, 2));
        net.insertConnector(makeConnector(7, a, c, 1));
        const QList<Connector*> connectors = net.lConnector();
        QCOMPARE(connectors.size(), 3);
        const LaneConnector* wanted = connectors.last()->mlLaneConnector.last();
        QCOMPARE(net.getLaneConnectorById(wanted->mpFromLane->laneID, wanted->mpToLane->laneID), wanted);
        QVERIFY(!net.getLaneConnectorById(12, 11));
        QCOMPARE(net.getConnectorById(6), net.mhConnector.value(6));
        QVERIFY(!net.getConnectorById(8));
        QCOMPARE(net.lLink().size(), 3);
        releaseAll(net);
    }
};

QUOREL_TEST_MAIN(TestNet)
#include "tst_Net.moc"
