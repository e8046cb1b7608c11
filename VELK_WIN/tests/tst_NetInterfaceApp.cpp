// The user interface's network interface reached through the root interface,
// without main window or view: links made by the link editor's factory
// (metric input, lane widths and heights, lane point sets, names, scene
// registry), connectors made by the connector editor (names, lane numbers,
// connectors kept out of the scene), the forwarded network operations, and
// the operations that need a window answering nothing without one.

#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/editors/link/LinkEditor.h"
#include "VELK_WIN/plugins/NetInterfaceApp.h"

#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/tests/tst_api_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QJsonArray>

#include <memory>

using namespace ApiFixture;

namespace {

using PointMap = QMap<QString, QList<QVector3D>>;

// A network file, a live scene, both editors and the interface under test as
// the root interface's network half. Records and items the editors made are
// freed with the network.
class Stage
{
public:
    Stage()
        : app(nullptr)
    {
        ok = file.open();
        net.reset(new ApiNetwork);
        gNet.config()->scale = 1.0;
        linkEditor.reset(new LinkEditor);
        connectorEditor.reset(new ConnectorEditor);
        gpLinkEditor = linkEditor.get();
        gpConnectorEditor = connectorEditor.get();
        root.net = &app;
    }
    ~Stage()
    {
        connectorEditor.reset();
        linkEditor.reset();
        QList<GConnector*> connectors = gpScene->mlGConnector.toList() + gpScene->mlParkedGConnector.toList();
        for (GConnector* connector : connectors) {
            if (connector->mpConnector && !net->connectorRecords.contains(connector->mpConnector))
                net->connectorRecords.append(connector->mpConnector);
        }
        QList<GLink*> links = gpScene->mlGLink.toList() + gpScene->mlParkedGLink.toList();
        for (GLink* link : links)
            keep(link);
        // Links made outside the scene belong to the caller.
        for (GLink* link : qAsConst(outside)) {
            if (!links.contains(link))
                delete link;
        }
        net.reset();
    }

    // The interface as a plug-in reaches it.
    NetInterface* api() const { return gpVelkInterface->netInterface(); }

    GLink* keep(ILink* made)
    {
        GLink* link = GLink::iToGLink(made);
        if (link && link->mpLink && !net->linkRecords.contains(link->mpLink))
            net->linkRecords.append(link->mpLink);
        if (link && !outside.contains(link))
            outside.append(link);
        return link;
    }

    long storedId(const QString& table) const
    {
        QSqlQuery query(gDB);
        query.prepare(QStringLiteral("SELECT ID FROM IDGenerater WHERE TableName = ?"));
        query.addBindValue(table);
        return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
    }

    NetFile file;
    bool ok = false;
    TestRoot root;
    std::unique_ptr<ApiNetwork> net;
    std::unique_ptr<LinkEditor> linkEditor;
    std::unique_ptr<ConnectorEditor> connectorEditor;
    NetInterfaceApp app;
    QList<GLink*> outside;
};

// One lane's three lines along x, at the given offsets across and heights.
PointMap laneLines(double right, double left, const QList<double>& xs, int leftCount = -1)
{
    PointMap lines;
    const double centre = (right + left) / 2.0;
    for (int i = 0; i < xs.size(); ++i) {
        const float x = float(xs.at(i));
        lines[QStringLiteral("right")].append(QVector3D(x, float(right), 0.0f));
        lines[QStringLiteral("center")].append(QVector3D(x, float(centre), 0.0f));
        if (leftCount < 0 || i < leftCount)
            lines[QStringLiteral("left")].append(QVector3D(x, float(left), 0.0f));
    }
    return lines;
}

QList<QVector3D> alongX(const QList<double>& xs)
{
    QList<QVector3D> points;
    for (double x : xs)
        points.append(QVector3D(float(x), 0.0f, 0.0f));
    return points;
}

QList<double> heightsOf(const QList<QVector3D>& points)
{
    QList<double> heights;
    for (const QVector3D& point : points)
        heights.append(double(point.z()));
    return heights;
}

} // namespace

class TestNetInterfaceApp : public QObject
{
    Q_OBJECT

private slots:
    // ---- flat links ------------------------------------------------------------------------

    void createLink_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<int>("lanes");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QPointF>("firstScenePoint");
        const QList<QPointF> two = {QPointF(10, 20), QPointF(110, 20)};
        QTest::newRow("one point") << QList<QPointF>{QPointF(10, 20)} << 3 << int(UnitOfMeasure::Default) << 1.0
                                   << false << QPointF();
        QTest::newRow("no lane") << two << 0 << int(UnitOfMeasure::Default) << 1.0 << false << QPointF();
        QTest::newRow("three lanes in scene units") << two << 3 << int(UnitOfMeasure::Default) << 0.5 << true
                                                    << QPointF(10, 20);
        QTest::newRow("metres at 0.5 m per unit") << two << 3 << int(UnitOfMeasure::Metric) << 0.5 << true
                                                  << QPointF(20, 40);
    }
    void createLink()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(int, lanes);
        QFETCH(int, unit);
        QFETCH(double, scale);
        QFETCH(bool, made);
        QFETCH(QPointF, firstScenePoint);
        Stage stage;
        QVERIFY(stage.ok);
        gNet.config()->scale = scale;
        const long linkIds = stage.storedId(QStringLiteral("Link"));

        GLink* link = stage.keep(
            stage.api()->createLink(points, lanes, QStringLiteral("平面"), true, UnitOfMeasure(unit)));

        QCOMPARE(link != nullptr, made);
        QVERIFY(stage.root.gui.boxes.isEmpty());
        if (!made) {
            QCOMPARE(stage.storedId(QStringLiteral("Link")), linkIds);
            QVERIFY(gpScene->mlGLink.isEmpty());
            return;
        }
        QCOMPARE(link->mpLink->linkName, QStringLiteral("平面"));
        QCOMPARE(link->mlCenterPoint.first(), firstScenePoint);
        QCOMPARE(link->mlGLane.count(), 3);
        for (Lane* lane : link->mpLink->mlLane)
            QCOMPARE(lane->width, 3.5);
        for (GVertex* vertex : link->mlGVertex)
            QCOMPARE(vertex->mpVertex->z, 0.0);
        QCOMPARE(gpScene->findGLinkByLinkID(link->id()), link);
        // The editor's factory records no undo step.
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    void createLinkOutsideTheScene()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.keep(
            stage.api()->createLink({QPointF(0, 0), QPointF(50, 0)}, 1, QString(), false, UnitOfMeasure::Default));
        QVERIFY(link);
        QVERIFY(!gpScene->findGLinkByLinkID(link->id(), true));
        QVERIFY(!link->scene());
        // Its lanes neither: the caller may free it.
        QCOMPARE(stage.api()->findLane(link->mlGLane.at(0)->id()), nullptr);
        QVERIFY(gpScene->mlGLane.isEmpty());
        // The flat creation passes the name unchanged.
        QVERIFY(link->mpLink->linkName.isEmpty());
    }

    // ---- links from widths -------------------------------------------------------------------

    void createLinkFromWidths_data()
    {
        QTest::addColumn<bool>("plural");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<QList<double>>("metres");
        // At 0.5 m per unit: 6 units are 3 m; 3 m given in metres are 3 m.
        QTest::newRow("one lane per width, scene units") << false << int(UnitOfMeasure::Default)
                                                         << QList<double>{6.0, 7.0} << QList<double>{3.0, 3.5};
        QTest::newRow("the plural name, scene units") << true << int(UnitOfMeasure::Default)
                                                      << QList<double>{6.0, 7.0} << QList<double>{3.0, 3.5};
        QTest::newRow("widths in metres") << false << int(UnitOfMeasure::Metric) << QList<double>{3.0, 3.5}
                                          << QList<double>{3.0, 3.5};
    }
    void createLinkFromWidths()
    {
        QFETCH(bool, plural);
        QFETCH(int, unit);
        QFETCH(QList<double>, widths);
        QFETCH(QList<double>, metres);
        Stage stage;
        QVERIFY(stage.ok);
        gNet.config()->scale = 0.5;
        // Heights 0, 5 and 10 (scene units) on a bent line that keeps its three vertices.
        QList<QVector3D> points = {QVector3D(0, 0, 0), QVector3D(100, 10, 5), QVector3D(200, 0, 10)};
        if (unit == int(UnitOfMeasure::Metric)) {
            for (QVector3D& point : points)
                point *= 0.5f;
        }
        NetInterface* api = stage.api();
        ILink* made = plural ? api->createLink3DWithLanesWidth(points, widths, QString(), true, UnitOfMeasure(unit))
                             : api->createLink3DWithLaneWidth(points, widths, QString(), true, UnitOfMeasure(unit));
        GLink* link = stage.keep(made);
        QVERIFY(link);

        QCOMPARE(link->mlGVertex.size(), 3);
        QCOMPARE(link->mlCenterPoint.at(1), QPointF(100, 10));
        QCOMPARE(link->mpLink->mlLane.size(), metres.size());
        // The lanes' widths are measured again from their lines: the bend widens them a little.
        for (int i = 0; i < metres.size(); ++i) {
            const double width = link->mpLink->mlLane.at(i)->width;
            QVERIFY2(qAbs(width - metres.at(i)) < 0.02, qPrintable(QString::number(width)));
        }
        const QList<double> rising = {0.0, 5.0, 10.0};
        for (int i = 0; i < link->mlGVertex.size(); ++i)
            QCOMPARE(link->mlGVertex.at(i)->mpVertex->z, rising.at(i));
        for (int i = 0; i < link->mlGLane.count(); ++i) {
            GLane* lane = link->mlGLane.at(i);
            QCOMPARE(heightsOf(lane->mlCenterPoint3D), rising);
            QCOMPARE(heightsOf(lane->mlLeftBreakPoint3D), rising);
            QCOMPARE(heightsOf(lane->mlRightBreakPoint3D), rising);
        }
        // An empty name becomes the link's id.
        QCOMPARE(link->mpLink->linkName, QString::number(link->id()));
        QCOMPARE(gpScene->findGLinkByLinkID(link->id()), link);
        QVERIFY(stage.root.gui.boxes.isEmpty());
    }

    void createLinkFromWidthsRefusals_data()
    {
        QTest::addColumn<QList<QVector3D>>("points");
        QTest::addColumn<QList<double>>("widths");
        QTest::newRow("one point") << QList<QVector3D>{QVector3D(0, 0, 0)} << QList<double>{3.5};
        QTest::newRow("no width") << alongX({0, 50}) << QList<double>();
    }
    void createLinkFromWidthsRefusals()
    {
        QFETCH(QList<QVector3D>, points);
        QFETCH(QList<double>, widths);
        Stage stage;
        QVERIFY(stage.ok);
        const long linkIds = stage.storedId(QStringLiteral("Link"));
        QCOMPARE(stage.api()->createLink3DWithLaneWidth(points, widths, QString(), true, UnitOfMeasure::Default),
                 nullptr);
        QCOMPARE(stage.api()->createLink3DWithLanesWidth(points, widths, QString(), true, UnitOfMeasure::Default),
                 nullptr);
        QCOMPARE(stage.storedId(QStringLiteral("Link")), linkIds);
        QVERIFY(gpScene->mlGLink.isEmpty());
    }

    // The scale-free variants of the network library reach the editor through these.
    void networkLibraryVariantsUseTheEditor()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* flat = stage.keep(stage.api()->createLinkWithLaneWidth({QPointF(0, 0), QPointF(60, 0)}, {3.0},
                                                                      QStringLiteral("w"),
                                                                      true, UnitOfMeasure::Default));
        GLink* counted = stage.keep(
            stage.api()->createLink3D(alongX({0, 60}), 2, QStringLiteral("c"), false, UnitOfMeasure::Default));
        QVERIFY(flat && counted);
        QCOMPARE(flat->mpLink->mlLane.size(), 1);
        QCOMPARE(counted->mpLink->mlLane.size(), 2);
        QVERIFY(gpScene->findGLinkByLinkID(flat->id()));
        QVERIFY(!gpScene->findGLinkByLinkID(counted->id(), true));
        QCOMPARE(gpScene->mlGLane.size(), 1);
    }

    // ---- links from lane point sets ----------------------------------------------------------

    void createLinkFromLanePoints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("addToScene");
        QTest::addColumn<int>("unit");
        QTest::newRow("named, in the scene") << QStringLiteral("车道点") << true << int(UnitOfMeasure::Default);
        QTest::newRow("unnamed") << QString() << true << int(UnitOfMeasure::Default);
        QTest::newRow("outside the scene") << QStringLiteral("外") << false << int(UnitOfMeasure::Default);
        QTest::newRow("in metres") << QStringLiteral("米") << true << int(UnitOfMeasure::Metric);
    }
    void createLinkFromLanePoints()
    {
        QFETCH(QString, name);
        QFETCH(bool, addToScene);
        QFETCH(int, unit);
        Stage stage;
        QVERIFY(stage.ok);
        gNet.config()->scale = unit == int(UnitOfMeasure::Metric) ? 0.5 : 1.0;
        const QList<double> xs = {0, 40, 80};
        const QList<PointMap> lanes = {laneLines(-4, 0, xs), laneLines(0, 4, xs)};

        GLink* link = stage.keep(stage.api()->createLink3DWithLanePoints(alongX(xs), lanes, name, addToScene,
                                                                         UnitOfMeasure(unit)));
        QVERIFY(link);
        QCOMPARE(link->mpLink->linkName, name.isEmpty() ? QString::number(link->id()) : name);
        QCOMPARE(gpScene->findGLinkByLinkID(link->id(), true) != nullptr, addToScene);
        QCOMPARE(link->mlGLane.count(), 2);
        for (GLane* lane : link->mlGLane.toList())
            QCOMPARE(gpScene->mlGLane.containsItem(lane), addToScene);
        // Metres are halved into scene units at 0.5 m per unit.
        const double factor = unit == int(UnitOfMeasure::Metric) ? 2.0 : 1.0;
        QCOMPARE(link->mlCenterPoint.last(), QPointF(80 * factor, 0));

        const QJsonArray data = link->mpLink->centerLinePointsJson.value(QStringLiteral("data")).toArray();
        QCOMPARE(data.size(), link->mlGVertex.size());
        for (int i = 0; i < data.size(); ++i) {
            const QJsonObject point = data.at(i).toObject();
            QCOMPARE(point.value(QStringLiteral("x")).toDouble(), link->mlGVertex.at(i)->scenePos().x());
            QCOMPARE(point.value(QStringLiteral("y")).toDouble(), link->mlGVertex.at(i)->scenePos().y());
            QCOMPARE(point.value(QStringLiteral("z")).toDouble(), link->mlGVertex.at(i)->mpVertex->z);
        }
        // The link's edges are its outer lanes' edges.
        QCOMPARE(link->mpLink->leftBreakPointsJson, link->mpLink->mlLane.last()->leftBreakPointsJson);
        QCOMPARE(link->mpLink->rightBreakPointsJson, link->mpLink->mlLane.first()->rightBreakPointsJson);
        QVERIFY(!link->mpLink->leftBreakPointsJson.isEmpty());
        QVERIFY(stage.root.gui.boxes.isEmpty());
    }

    void createLinkFromLanePointsRefusals_data()
    {
        QTest::addColumn<QList<QVector3D>>("centre");
        QTest::addColumn<QList<PointMap>>("lanes");
        const QList<double> five = {0, 20, 40, 60, 80};
        const QList<double> six = {0, 16, 32, 48, 64, 80};
        QTest::newRow("left lines of 5 and 6 points") << alongX(six)
                                                       << QList<PointMap>{laneLines(-4, 0, six, 5),
                                                                          laneLines(0, 4, six)};
        QTest::newRow("lanes of 5 and 6 points") << alongX(five)
                                                  << QList<PointMap>{laneLines(-4, 0, five), laneLines(0, 4, six)};
        QTest::newRow("one centre point") << alongX({0}) << QList<PointMap>{laneLines(-2, 2, {0, 40})};
        QTest::newRow("no lane") << alongX({0, 40}) << QList<PointMap>();
    }
    void createLinkFromLanePointsRefusals()
    {
        QFETCH(QList<QVector3D>, centre);
        QFETCH(QList<PointMap>, lanes);
        Stage stage;
        QVERIFY(stage.ok);
        const long linkIds = stage.storedId(QStringLiteral("Link"));
        QCOMPARE(stage.api()->createLink3DWithLanePoints(centre, lanes, QString(), true, UnitOfMeasure::Default),
                 nullptr);
        QCOMPARE(stage.storedId(QStringLiteral("Link")), linkIds);
        QVERIFY(gpScene->mlGLink.isEmpty());
        QVERIFY(stage.root.gui.boxes.isEmpty());
    }

    // ---- connectors ----------------------------------------------------------------------------

    void createConnector_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("addToScene");
        QTest::newRow("unnamed, in the scene") << QString() << true;
        QTest::newRow("named") << QStringLiteral("匝道") << true;
        QTest::newRow("outside the scene") << QString() << false;
    }
    void createConnector()
    {
        QFETCH(QString, name);
        QFETCH(bool, addToScene);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.net->addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* to = stage.net->addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5});
        QVERIFY(from && to);

        IConnector* made = stage.api()->createConnector(from->id(), to->id(), {1, 2}, {1, 2}, name, addToScene);
        GConnector* connector = GConnector::iToGConnector(made);
        QVERIFY(connector);
        QCOMPARE(connector->mpConnector->connName,
                 name.isEmpty() ? QStringLiteral("%1-%2").arg(from->id()).arg(to->id()) : name);
        // Lane numbers count from 1.
        QCOMPARE(connector->mlGLaneConnector.size(), 2);
        QCOMPARE(connector->mlGLaneConnector.first()->mpFromGLane, from->mlGLane.at(0));
        QCOMPARE(connector->mlGLaneConnector.last()->mpToGLane, to->mlGLane.at(1));
        QVERIFY(gpScene->mlOneOper.isEmpty());
        QVERIFY(stage.root.gui.boxes.isEmpty());

        QCOMPARE(gpScene->mlGConnector.containsItem(connector), addToScene);
        QCOMPARE(gpScene->mlParkedGConnector.containsItem(connector), !addToScene);
        QCOMPARE(from->mlToGConnector.containsItem(connector), addToScene);
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            QCOMPARE(gpScene->mlGLaneConnector.containsItem(laneConnector), addToScene);
        if (!addToScene) {
            // Brought back whole by the scene.
            QCOMPARE(gpScene->restoreGConnector(connector->id()), connector);
            QVERIFY(gpScene->mlGConnector.containsItem(connector));
            QVERIFY(from->mlToGConnector.containsItem(connector));
            for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
                QVERIFY(gpScene->mlGLaneConnector.containsItem(laneConnector));
        }
    }

    void createConnectorRefusals_data()
    {
        QTest::addColumn<bool>("missingFrom");
        QTest::addColumn<bool>("missingTo");
        QTest::addColumn<QList<int>>("fromLanes");
        QTest::addColumn<QString>("box");
        QTest::newRow("no from link") << true << false << QList<int>{1} << QString();
        QTest::newRow("no to link") << false << true << QList<int>{1} << QString();
        QTest::newRow("lane 3 of two") << false << false << QList<int>{3} << QStringLiteral("起始车道的序号为3无效");
    }
    void createConnectorRefusals()
    {
        QFETCH(bool, missingFrom);
        QFETCH(bool, missingTo);
        QFETCH(QList<int>, fromLanes);
        QFETCH(QString, box);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.net->addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* to = stage.net->addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5});
        QVERIFY(from && to);
        const long fromId = missingFrom ? to->id() + 100 : from->id();
        const long toId = missingTo ? to->id() + 100 : to->id();
        const long connectorIds = stage.storedId(QStringLiteral("Connector"));

        QCOMPARE(stage.api()->createConnector(fromId, toId, fromLanes, {1}, QString(), true), nullptr);

        QVERIFY(gpScene->mlGConnector.isEmpty());
        QVERIFY(gpScene->mlGLaneConnector.isEmpty());
        QCOMPARE(stage.storedId(QStringLiteral("Connector")), connectorIds);
        // The editor's own warning, through the message seam.
        QCOMPARE(stage.root.gui.boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(stage.root.gui.boxes.first().text, box);
    }

    // ---- forwarded operations and those of the main window -----------------------------------

    void networkOperationsAreTheNetworkLibrarys()
    {
        Stage stage;
        QVERIFY(stage.ok);
        NetInterface* api = stage.api();
        QCOMPARE(api->netFilePath(), stage.file.path());
        GLink* link = stage.keep(
            api->createLink({QPointF(0, 0), QPointF(80, 0)}, 2, QStringLiteral("l"), true, UnitOfMeasure::Default));
        QVERIFY(link);
        QCOMPARE(api->linkCount(), 1);
        QCOMPARE(api->findLink(link->id()), static_cast<ILink*>(link));
        ISignalController* controller = api->createSignalController(QStringLiteral("信号机"));
        QVERIFY(controller);
        QCOMPARE(gpScene->findTrafficLightById(int(controller->id())), dynamic_cast<SignalController*>(controller));
        // Left at the interface's default.
        api->openNetByNetId(2);
        QCOMPARE(api->netFilePath(), stage.file.path());
    }

    void withoutWindowOrEditors()
    {
        Stage stage;
        QVERIFY(stage.ok);
        NetInterface* api = stage.api();
        QVERIFY(!api->saveRoadNet());
        api->openNetFle(stage.file.dir() + QStringLiteral("/other.velk"));
        QCOMPARE(gDB.databaseName(), stage.file.path());

        gpLinkEditor = nullptr;
        gpConnectorEditor = nullptr;
        QCOMPARE(api->createLink({QPointF(0, 0), QPointF(80, 0)}, 1, QString(), true, UnitOfMeasure::Default),
                 nullptr);
        QCOMPARE(api->createLink3DWithLanePoints(alongX({0, 40}), {laneLines(-2, 2, {0, 40})}, QString(), true,
                                                 UnitOfMeasure::Default),
                 nullptr);
        QCOMPARE(api->createConnector(1, 2, {1}, {1}, QString(), true), nullptr);
        QVERIFY(gpScene->mlGLink.isEmpty());
    }

    void setSceneSize_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("stored");
        QTest::newRow("scene units") << int(UnitOfMeasure::Default) << 4000.0 << 3000.0 << true;
        QTest::newRow("metres") << int(UnitOfMeasure::Metric) << 2000.0 << 1500.0 << true;
        QTest::newRow("no width") << int(UnitOfMeasure::Default) << 0.0 << 3000.0 << false;
    }
    void setSceneSize()
    {
        QFETCH(int, unit);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, stored);
        Stage stage;
        QVERIFY(stage.ok);
        gNet.config()->scale = 0.5;
        gNet.config()->sceneWidth = 1000.0;
        gNet.config()->sceneHeight = 800.0;
        NetInterface* api = stage.api();
        const QRectF unset(0, 0, 1, 1);
        gpScene->scene()->setSceneRect(unset);

        api->setSceneSize(width, height, UnitOfMeasure(unit));

        if (stored) {
            QCOMPARE(api->sceneWidth(UnitOfMeasure(unit)), width);
            QCOMPARE(api->sceneHeigth(UnitOfMeasure(unit)), height);
        } else {
            QCOMPARE(gNet.config()->sceneWidth, 1000.0);
            QCOMPARE(gNet.config()->sceneHeight, 800.0);
        }
        // The rectangle is the configuration's.
        const QRectF applied = gpScene->sceneRect();
        gpScene->setSceneRectByConfig();
        QCOMPARE(applied, gpScene->sceneRect());
        QVERIFY(applied != unset);
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceApp)
#include "tst_NetInterfaceApp.moc"
