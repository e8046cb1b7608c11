// Links, connectors and lanes through the interface: the preparing layer in
// front of the core creation operations (units, default widths, 3D points,
// break-point thinning), look-ups, lane connectors added and removed,
// crossing points in connector areas, moving links and the in-place updates
// of a link's 3D geometry, its heights and a connector's attributes.

#include "tst_api_fixture.h"

#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/records/_Connector.h"
#include "VelkInterfaces/records/_Lane.h"
#include "VelkInterfaces/records/_Link.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QJsonArray>

using namespace ApiFixture;

namespace {

using PointMap = QMap<QString, QList<QVector3D>>;

QList<QVector3D> alongX(const QList<double>& xs, float y = 0.0f)
{
    QList<QVector3D> points;
    for (double x : xs)
        points.append(QVector3D(float(x), y, 0.0f));
    return points;
}

QList<double> xsOf(const QList<QVector3D>& points)
{
    QList<double> xs;
    for (const QVector3D& point : points)
        xs.append(double(point.x()));
    return xs;
}

// A crossing: west-east and south-north links, joined straight on by two
// connectors whose lane connectors cross at (120, 0).
struct Crossing
{
    explicit Crossing(ApiNetwork& network, bool inAreas = true)
    {
        west = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        east = network.addLink({QPointF(140, 0), QPointF(240, 0)}, {3.5});
        south = network.addLink({QPointF(120, 120), QPointF(120, 20)}, {3.5});
        north = network.addLink({QPointF(120, -20), QPointF(120, -120)}, {3.5});
        eastbound = network.connect(west, east, {1}, {1}, QString(), inAreas);
        northbound = network.connect(south, north, {1}, {1}, QString(), inAreas);
    }
    bool valid() const { return west && east && south && north && eastbound && northbound; }
    GLink* west = nullptr;
    GLink* east = nullptr;
    GLink* south = nullptr;
    GLink* north = nullptr;
    GConnector* eastbound = nullptr;
    GConnector* northbound = nullptr;
};

} // namespace

class TestNetInterfaceLinks : public QObject
{
    Q_OBJECT

private slots:
    void createLink3D_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("lanes");
        QTest::addColumn<bool>("built");
        QTest::newRow("one point") << 1 << 2 << false;
        QTest::newRow("no lane") << 2 << 0 << false;
        QTest::newRow("three lanes") << 2 << 3 << true;
    }
    void createLink3D()
    {
        QFETCH(int, points);
        QFETCH(int, lanes);
        QFETCH(bool, built);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        ILink* link = net.createLink3D(alongX({0.0, 100.0}).mid(0, points), lanes, QStringLiteral("段"), true,
                                       UnitOfMeasure::Metric);
        QCOMPARE(link != nullptr, built);
        QCOMPARE(net.widthCalls.size(), built ? 1 : 0);
        if (built) {
            QCOMPARE(net.widthCalls.first(), (QList<double>{3.5, 3.5, 3.5}));
            QCOMPARE(net.unitCalls.first(), int(UnitOfMeasure::Default));
            QCOMPARE(link->laneCount(), 3);
        }
    }

    void createLinkWithWidths_inMetres_data()
    {
        QTest::addColumn<bool>("lanesWidth");
        QTest::newRow("createLinkWithLaneWidth") << false;
        QTest::newRow("createLinkWithLanesWidth") << true;
    }
    void createLinkWithWidths_inMetres()
    {
        QFETCH(bool, lanesWidth);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        const QList<QPointF> points{QPointF(0, 0), QPointF(10, 4)};
        ILink* link = lanesWidth
                          ? net.createLinkWithLanesWidth(points, {3.0, 3.5}, QString(), true, UnitOfMeasure::Metric)
                          : net.createLinkWithLaneWidth(points, {3.0, 3.5}, QString(), true, UnitOfMeasure::Metric);
        QVERIFY(link);
        QCOMPARE(net.pointCalls.first(), (QList<QVector3D>{QVector3D(0, 0, 0), QVector3D(20, 8, 0)}));
        QCOMPARE(net.widthCalls.first(), (QList<double>{6.0, 7.0}));
    }

    void coreOperationsAreNullInTheBaseClass()
    {
        NetInterfaceBaseImpl net;
        const QList<QVector3D> points = alongX({0.0, 100.0});
        const QList<PointMap> lanes{PointMap{{QStringLiteral("center"), points}}};
        QCOMPARE(net.createLink3DWithLaneWidth(points, {3.5}, QString(), true), nullptr);
        QCOMPARE(net.createLink3DWithLanesWidth(points, {3.5}, QString(), true), nullptr);
        QCOMPARE(net.createLink3DWithLanePoints(points, lanes, QString(), true), nullptr);
        QCOMPARE(net.createLink3D(points, 2, QString(), true), nullptr);
        QCOMPARE(net.createLinkWithLaneWidth({QPointF(0, 0), QPointF(1, 1)}, {3.5}, QString(), true), nullptr);
        QCOMPARE(net.createLink3DWithLanePointsAndAttrs(points, lanes, {}, {}, QString(), true), nullptr);
        QCOMPARE(net.createConnector(1, 2, {0}, {0}, QString(), true), nullptr);
        QCOMPARE(net.createConnector3DWithPoints(1, 2, {0}, {0}, lanes, QString(), true), nullptr);
    }

    void createLinkWithLanePointsAndAttrs()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        const PointMap lane{{QStringLiteral("center"), alongX({0.0, 50.0})},
                            {QStringLiteral("left"), alongX({0.0, 50.0}, -1.0f)},
                            {QStringLiteral("right"), alongX({0.0, 50.0}, 1.0f)}};
        ILink* link = net.createLink3DWithLanePointsAndAttrs(alongX({0.0, 50.0}), {lane},
                                                             {QStringLiteral("公交专用道")},
                                                             {QJsonObject{{QStringLiteral("k"), 1}}}, QString(),
                                                             true, UnitOfMeasure::Metric);
        QVERIFY(link);
        // The core operation received scene units: every list of every map doubled.
        QCOMPARE(xsOf(net.pointCalls.first()), (QList<double>{0.0, 100.0}));
        QCOMPARE(net.lanePointCalls.first().first().value(QStringLiteral("left")).first().y(), -2.0f);
        QCOMPARE(link->lanes().first()->actionType(), QStringLiteral("公交专用道"));
    }

    void checkBreakPointsForCreateGLink_data()
    {
        QTest::addColumn<QList<double>>("centre");
        QTest::addColumn<QList<double>>("kept");
        QTest::newRow("two points 0.5 m apart among points 10 m apart")
            << QList<double>{0, 10, 20, 20.5, 30, 40} << QList<double>{0, 10, 20.5, 30, 40};
        QTest::newRow("two points only") << QList<double>{0, 0.5} << QList<double>{0, 0.5};
        QTest::newRow("last pair close: the last point stays")
            << QList<double>{0, 10, 19.6, 20} << QList<double>{0, 10, 20};
    }
    void checkBreakPointsForCreateGLink()
    {
        QFETCH(QList<double>, centre);
        QFETCH(QList<double>, kept);
        NetInterfaceBaseImpl net;
        QList<QVector3D> points = alongX(centre);
        QList<PointMap> lanes;
        for (float offset : {-1.75f, 1.75f}) {
            lanes.append(PointMap{{QStringLiteral("center"), alongX(centre, offset)},
                                  {QStringLiteral("left"), alongX(centre, offset - 1.75f)},
                                  {QStringLiteral("right"), alongX(centre, offset + 1.75f)}});
        }
        net.checkBreakPointsForCreateGLink(points, lanes);
        QCOMPARE(xsOf(points), kept);
        for (const PointMap& lane : qAsConst(lanes)) {
            for (const QString& key : {QStringLiteral("center"), QStringLiteral("left"), QStringLiteral("right")})
                QCOMPARE(xsOf(lane.value(key)), kept);
        }
    }

    void checkBreakPointsForCreateGConnector_centreAlone()
    {
        NetInterfaceBaseImpl net;
        QList<PointMap> maps{PointMap{{QStringLiteral("center"), alongX({0, 10, 10.5, 20})}}};
        net.checkBreakPointsForCreateGConnector(maps);
        QCOMPARE(xsOf(maps.first().value(QStringLiteral("center"))), (QList<double>{0, 10.5, 20}));
        QVERIFY(maps.first().contains(QStringLiteral("left")) && maps.first().value(QStringLiteral("left")).isEmpty());
        QVERIFY(maps.first().contains(QStringLiteral("right")) && maps.first().value(QStringLiteral("right")).isEmpty());
    }

    void createConnector3DWithPoints_data()
    {
        QTest::addColumn<int>("maps");
        QTest::addColumn<bool>("shaped");
        QTest::newRow("one map per lane connector") << 2 << true;
        QTest::newRow("maps and lanes differ in number") << 1 << false;
    }
    void createConnector3DWithPoints()
    {
        QFETCH(int, maps);
        QFETCH(bool, shaped);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        GLink* a = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* b = network.addLink({QPointF(140, 0), QPointF(240, 0)}, {3.5, 3.5});
        QVERIFY(a && b);
        QList<PointMap> lines;
        for (int i = 0; i < maps; ++i) {
            const float y = float(i) * 3.5f;
            lines.append(PointMap{{QStringLiteral("center"), {QVector3D(100, y, 0), QVector3D(120, y + 5, 0),
                                                              QVector3D(140, y, 0)}},
                                  {QStringLiteral("left"), {QVector3D(100, y - 1, 0), QVector3D(120, y + 4, 0),
                                                            QVector3D(140, y - 1, 0)}},
                                  {QStringLiteral("right"), {QVector3D(100, y + 1, 0), QVector3D(120, y + 6, 0),
                                                             QVector3D(140, y + 1, 0)}}});
        }
        IConnector* connector =
            net.createConnector3DWithPoints(a->id(), b->id(), {0, 1}, {0, 1}, lines, QString(), true);
        QVERIFY(connector);
        GLaneConnector* first = GConnector::iToGConnector(connector)->mlGLaneConnector.first();
        const bool bent = first->centerBreakPoints().size() == 3 && first->centerBreakPoints().at(1) == QPointF(120, 5);
        QCOMPARE(bent, shaped);
        QCOMPARE(!first->mpLaneConnector->centerLinePointsJson.isEmpty(), shaped);
    }

    void lookUps()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Crossing crossing(network);
        QVERIFY(crossing.valid());
        GLaneConnector* laneConnector = crossing.eastbound->mlGLaneConnector.first();
        const long fromLane = crossing.west->mlGLane.at(0)->id();
        const long toLane = crossing.east->mlGLane.at(0)->id();
        QCOMPARE(net.findLink(crossing.west->id()), static_cast<ILink*>(crossing.west));
        QCOMPARE(net.findLane(fromLane), static_cast<ILane*>(crossing.west->mlGLane.at(0)));
        QCOMPARE(net.findLaneConnector(fromLane, toLane), static_cast<ILaneConnector*>(laneConnector));
        QCOMPARE(net.findLaneConnector(laneConnector->id()), static_cast<ILaneConnector*>(laneConnector));
        QCOMPARE(net.findConnector(crossing.eastbound->id()), static_cast<IConnector*>(crossing.eastbound));
        QCOMPARE(net.findConnectorByLinkIds(crossing.south->id(), crossing.north->id()),
                 static_cast<IConnector*>(crossing.northbound));
        QCOMPARE(net.findLink(999999), nullptr);
        QCOMPARE(net.findLane(999999), nullptr);
        QCOMPARE(net.findLaneConnector(toLane, fromLane), nullptr);
        QCOMPARE(net.findConnector(999999), nullptr);
        QCOMPARE(net.findConnectorByLinkIds(crossing.west->id(), crossing.north->id()), nullptr);
        QList<IConnectorArea*> areas;
        for (GConnectorArea* area : gpScene->mlGConnectorArea)
            areas.append(area);
        QVERIFY(!areas.isEmpty());
        QCOMPARE(net.allConnectorArea(), areas);
        QCOMPARE(net.findConnectorArea(areas.last()->id()), areas.last());
        QCOMPARE(net.findConnectorArea(999999), nullptr);
    }

    void crossPoints()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Crossing crossing(network, false);
        QVERIFY(crossing.valid());
        GLaneConnector* eastbound = crossing.eastbound->mlGLaneConnector.first();
        GLaneConnector* northbound = crossing.northbound->mlGLaneConnector.first();
        // Outside every connector area there is nothing to cross.
        QVERIFY(net.crossPoints(eastbound).isEmpty());

        auto* area = new GConnectorArea;
        area->addGConnector(crossing.eastbound);
        area->addGConnector(crossing.northbound);
        gpScene->mlGConnectorArea.append(area);
        const QList<Online::CrossPoint> points = net.crossPoints(eastbound);
        QCOMPARE(points.size(), 1);
        QCOMPARE(points.first().pLaneConnector, static_cast<ILaneConnector*>(eastbound));
        QCOMPARE(points.first().pCrossedLaneConnector, static_cast<ILaneConnector*>(northbound));
        QUOREL_COMPARE_NEAR(points.first().crossPoint.x(), 120.0, 1e-6);
        QUOREL_COMPARE_NEAR(points.first().crossPoint.y(), 0.0, 1e-6);
        // Along the crossed lane connector, which starts at (120, 20).
        QUOREL_COMPARE_NEAR(points.first().distance, 20.0, 1e-6);
    }

    void createLaneConnector_data()
    {
        QTest::addColumn<int>("fromLane");   // lane index on the from-link, -1 a lane of another link
        QTest::addColumn<int>("toLane");
        QTest::addColumn<bool>("created");
        QTest::newRow("a new pair") << 1 << 0 << true;
        QTest::newRow("a pair the connector has") << 0 << 0 << false;
        QTest::newRow("a lane of another link") << -1 << 0 << false;
    }
    void createLaneConnector()
    {
        QFETCH(int, fromLane);
        QFETCH(int, toLane);
        QFETCH(bool, created);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Crossing crossing(network);
        QVERIFY(crossing.valid());
        GLink* twoLanes = network.addLink({QPointF(0, 50), QPointF(100, 50)}, {3.5, 3.5});
        GLink* onward = network.addLink({QPointF(140, 50), QPointF(240, 50)}, {3.5});
        GConnector* connector = network.connect(twoLanes, onward, {1}, {1});
        QVERIFY(connector);
        const long fromId =
            fromLane < 0 ? crossing.west->mlGLane.at(0)->id() : twoLanes->mlGLane.at(fromLane)->id();
        const long toId = onward->mlGLane.at(toLane)->id();
        ILaneConnector* laneConnector = net.createLaneConnector(connector, fromId, toId);
        QCOMPARE(laneConnector != nullptr, created);
        QCOMPARE(connector->mlGLaneConnector.size(), created ? 2 : 1);
        QCOMPARE(connector->mpConnector->mlLaneConnector.size(), created ? 2 : 1);
        if (created) {
            QCOMPARE(net.findLaneConnector(fromId, toId), laneConnector);
            // It rides on the connector's area (the builder's connectors join one).
            QVERIFY(connector->mpGConnectorArea);
            QCOMPARE(GLaneConnector::iToGLaneConnector(laneConnector)->parentItem(),
                     static_cast<QGraphicsItem*>(connector->mpGConnectorArea));
        }
        QCOMPARE(net.createLaneConnector(nullptr, fromId, toId), nullptr);
    }

    void removeLaneConnector_oneOfTwo()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        GLink* a = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* b = network.addLink({QPointF(140, 0), QPointF(240, 0)}, {3.5, 3.5});
        GConnector* connector = network.connect(a, b, {1, 2}, {1, 2});
        QVERIFY(connector);
        GLaneConnector* second = connector->mlGLaneConnector.at(1);
        LaneConnector* record = second->mpLaneConnector;
        QVERIFY(!net.removeLaneConnector(nullptr));
        QVERIFY(net.removeLaneConnector(second));
        QCOMPARE(connector->mlGLaneConnector.size(), 1);
        QVERIFY(!connector->mpConnector->mlLaneConnector.contains(record));
        QVERIFY(!gpScene->mlGLaneConnector.contains(second));
        QVERIFY(gpScene->mlParkedGLaneConnector.contains(second));
        QCOMPARE(second->scene(), nullptr);
        // The record left its connector's list; nothing else holds it.
        delete record;
    }

    void moveLinks_data()
    {
        QTest::addColumn<bool>("bothEnds");
        QTest::newRow("both links of the connector") << true;
        QTest::newRow("one link of the connector") << false;
    }
    void moveLinks()
    {
        QFETCH(bool, bothEnds);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        GLink* a = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        GLink* b = network.addLink({QPointF(140, 0), QPointF(240, 0)}, {3.5});
        GConnector* connector = network.connect(a, b, {1}, {1});
        QVERIFY(connector);
        QList<ILink*> moved{a};
        if (bothEnds)
            moved.append(b);
        net.moveLinks(moved, QPointF(5, 10), UnitOfMeasure::Metric);
        // 5 m and 10 m are 10 and 20 scene units.
        QCOMPARE(a->mpLink->mlVertex.last()->x, 110.0);
        QCOMPARE(a->mpLink->mlVertex.last()->y, 20.0);
        QCOMPARE(b->mpLink->mlVertex.first()->x, bothEnds ? 150.0 : 140.0);
        const QList<QPointF> line = connector->mlGLaneConnector.first()->centerBreakPoints();
        QVERIFY(!line.isEmpty());
        QUOREL_COMPARE_NEAR(line.first().x(), 110.0, 1e-6);
        QUOREL_COMPARE_NEAR(line.first().y(), 20.0, 1e-6);
        QUOREL_COMPARE_NEAR(line.last().x(), bothEnds ? 150.0 : 140.0, 1e-6);
        QUOREL_COMPARE_NEAR(line.last().y(), bothEnds ? 20.0 : 0.0, 1e-6);
    }

    void updateLink3DWithPoints_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("unit");
        QTest::newRow("one point changes nothing") << 1 << int(UnitOfMeasure::Default);
        QTest::newRow("one point in metres changes nothing") << 1 << int(UnitOfMeasure::Metric);
        QTest::newRow("three points in metres") << 3 << int(UnitOfMeasure::Metric);
        QTest::newRow("two points") << 2 << int(UnitOfMeasure::Default);
    }
    void updateLink3DWithPoints()
    {
        QFETCH(int, points);
        QFETCH(int, unit);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        GLink* link = network.addLink({QPointF(0, 0), QPointF(50, 0), QPointF(100, 0)}, {3.5});
        QVERIFY(link);
        // Heights as given, not derived.
        link->mpLink->autoZ = false;
        const long firstId = link->mpLink->mlVertex.first()->vertexID;
        const long middleId = link->mpLink->mlVertex.at(1)->vertexID;
        const long lastId = link->mpLink->mlVertex.last()->vertexID;
        const QList<QVector3D> given{QVector3D(0, 10, 1), QVector3D(30, 20, 2), QVector3D(60, 10, 3)};
        net.updateLink3DWithPoints(link,
                                   points == 2 ? QList<QVector3D>{given.first(), given.last()} : given.mid(0, points),
                                   UnitOfMeasure(unit));
        QList<Vertex*>& vertices = link->mpLink->mlVertex;
        if (points < 2) {
            QCOMPARE(vertices.size(), 3);
            QCOMPARE(vertices.at(1)->vertexID, middleId);
            QCOMPARE(vertices.last()->x, 100.0);
            return;
        }
        const double factor = unit == int(UnitOfMeasure::Metric) ? 2.0 : 1.0;
        QCOMPARE(vertices.size(), points);
        QCOMPARE(link->mlGVertex.size(), points);
        QCOMPARE(vertices.first()->vertexID, firstId);
        QCOMPARE(vertices.last()->vertexID, lastId);
        QCOMPARE(vertices.last()->x, 60.0 * factor);
        QCOMPARE(vertices.last()->z, 3.0 * factor);
        if (points == 3) {
            QVERIFY(vertices.at(1)->vertexID != middleId && vertices.at(1)->vertexID > 0);
            QCOMPARE(vertices.at(1)->y, 20.0 * factor);
            QCOMPARE(link->mlGVertex.at(1)->mpVertex, vertices.at(1));
        }
        QVERIFY(!link->mpLink->centerLinePointsJson.isEmpty());
    }

    // Link and lane points in metres are both brought to scene units once;
    // the lanes take the lines their maps give.
    void updateLinkAndLane3DWithPoints_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("scene units") << int(UnitOfMeasure::Default);
        QTest::newRow("metres") << int(UnitOfMeasure::Metric);
    }
    void updateLinkAndLane3DWithPoints()
    {
        QFETCH(int, unit);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        GLink* link = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        QVERIFY(link);
        link->mpLink->autoZ = false;
        const PointMap lane{{QStringLiteral("center"), alongX({0.0, 30.0, 60.0}, 2.0f)},
                            {QStringLiteral("left"), alongX({0.0, 30.0, 60.0}, 0.5f)},
                            {QStringLiteral("right"), alongX({0.0, 30.0, 60.0}, 3.5f)}};
        net.updateLinkAndLane3DWithPoints(link, alongX({0.0, 30.0, 60.0}, 2.0f), {lane}, UnitOfMeasure(unit));
        const float factor = unit == int(UnitOfMeasure::Metric) ? 2.0f : 1.0f;
        QCOMPARE(link->mpLink->mlVertex.size(), 3);
        QCOMPARE(link->mpLink->mlVertex.last()->x, double(60.0f * factor));
        QCOMPARE(link->mpLink->mlVertex.at(1)->y, double(2.0f * factor));
        GLane* rebuilt = link->mlGLane.at(0);
        QCOMPARE(rebuilt->mlCenterPoint3D.size(), 3);
        QCOMPARE(rebuilt->mlCenterPoint3D.last().x(), 60.0f * factor);
        QCOMPARE(rebuilt->mlLeftBreakPoint3D.first().y(), 0.5f * factor);
        QCOMPARE(rebuilt->mlRightBreakPoint3D.first().y(), 3.5f * factor);
        QVERIFY(!rebuilt->mpLane->centerLinePointsJson.isEmpty());
        QVERIFY(!link->mpLink->centerLinePointsJson.isEmpty());

        // A pointer that is no link item changes nothing.
        net.updateLinkAndLane3DWithPoints(nullptr, alongX({0.0, 10.0}), {lane}, UnitOfMeasure(unit));
        QCOMPARE(link->mpLink->mlVertex.size(), 3);
    }

    void updateLinkV3z_data()
    {
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<bool>("applied");
        QTest::newRow("one height per vertex") << QList<double>{1.0, 2.0} << true;
        QTest::newRow("one height too many") << QList<double>{1.0, 2.0, 3.0} << false;
    }
    void updateLinkV3z()
    {
        QFETCH(QList<double>, heights);
        QFETCH(bool, applied);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        GLink* link = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        QVERIFY(link);
        net.updateLinkV3z(link, heights, UnitOfMeasure::Metric);
        QCOMPARE(link->mpLink->mlVertex.last()->z, applied ? 4.0 : 0.0);
        QCOMPARE(double(link->mlGLane.at(0)->mlCenterPoint3D.last().z()), applied ? 4.0 : 0.0);
    }

    // Links and connectors leave the network at once, or during a run only
    // through the engine's between-steps executor (none here: nothing goes).
    void removeLinkAndConnector_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("no run") << false;
        QTest::newRow("a run without a between-steps executor") << true;
    }
    void removeLinkAndConnector()
    {
        QFETCH(bool, running);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        Crossing crossing(network);
        QVERIFY(crossing.valid());
        root.simu.running = running;
        const long connectorId = crossing.northbound->id();
        const long linkId = crossing.west->id();
        net.removeConnector(crossing.northbound);
        net.removeLink(crossing.west);
        net.removeLink(nullptr);
        net.removeConnector(nullptr);
        QCOMPARE(net.findConnector(connectorId) == nullptr, !running);
        QCOMPARE(net.findLink(linkId) == nullptr, !running);
        QCOMPARE(gpScene->mlGLink.contains(crossing.west), running);
        QCOMPARE(net.findLink(crossing.east->id()), static_cast<ILink*>(crossing.east));
        // No question was asked.
        QVERIFY(root.gui.boxes.isEmpty());
    }

    // Lanes are matched by id: a lane not given leaves, a given lane of no id
    // is made at its position with a fresh id, a given lane takes its values.
    void updateLink_lanes()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        GLink* link = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        QVERIFY(link);
        const long firstId = link->mlGLane.at(0)->id();
        const long secondId = link->mlGLane.at(1)->id();
        _Link values;
        values.linkID = link->id();
        values.linkName = QStringLiteral("主路");
        _Lane kept;
        kept.laneID = secondId;
        kept.serialNumber = 1;
        kept.width = 4.0;
        _Lane added;
        added.width = 3.0;
        QCOMPARE(net.updateLink(values, {kept, added}, {}), static_cast<ILink*>(link));
        QCOMPARE(link->name(), QStringLiteral("主路"));
        QCOMPARE(link->mpLink->mlLane.size(), 2);
        QCOMPARE(link->mlGLane.size(), 2);
        QCOMPARE(link->mlGLane.at(0)->id(), secondId);
        QCOMPARE(link->mlGLane.at(0)->mpLane->width, 4.0);
        const long newId = link->mlGLane.at(1)->id();
        QVERIFY(newId > 0 && newId != firstId && newId != secondId);
        QCOMPARE(link->mlGLane.at(1)->mpLane->serialNumber, 2);
        QCOMPARE(link->mlGLane.at(1)->mpLane->linkID, link->id());
        QCOMPARE(link->mlGLane.at(1)->mpLane->width, 3.0);
        QCOMPARE(net.findLane(firstId), nullptr);

        values.linkID = 999999;
        QCOMPARE(net.updateLink(values, {}, {}), nullptr);
    }

    // New plane geometry: end vertices keep their records, middle ones are
    // new; stored lane lines follow the new line, not the old one.
    void updateLink_geometry_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("factor");
        QTest::newRow("scene units") << int(UnitOfMeasure::Default) << 1.0;
        QTest::newRow("metres at scale 0.5") << int(UnitOfMeasure::Metric) << 2.0;
    }
    void updateLink_geometry()
    {
        QFETCH(int, unit);
        QFETCH(double, factor);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        GLink* link = network.addLink({QPointF(0, 0), QPointF(50, 0), QPointF(100, 0)}, {3.5});
        GLink* next = network.addLink({QPointF(140, 0), QPointF(240, 0)}, {3.5});
        GConnector* connector = network.connect(link, next, {1}, {1});
        QVERIFY(connector);
        // Stored lines exist: they are to be rebuilt.
        link->buildJsonPoints();
        for (GLane* lane : link->mlGLane)
            lane->buildJsonPoints();
        QVERIFY(!link->mpLink->centerLinePointsJson.isEmpty());
        const long firstId = link->mpLink->mlVertex.first()->vertexID;
        const long middleId = link->mpLink->mlVertex.at(1)->vertexID;
        const long lastId = link->mpLink->mlVertex.last()->vertexID;
        _Link values;
        values.linkID = link->id();
        const QList<QPointF> points{QPointF(0, 10), QPointF(30, 20), QPointF(60, 10)};
        QCOMPARE(net.updateLink(values, {}, points, UnitOfMeasure(unit)), static_cast<ILink*>(link));
        const QList<Vertex*>& vertices = link->mpLink->mlVertex;
        QCOMPARE(vertices.size(), 3);
        QCOMPARE(link->mlGVertex.size(), 3);
        QCOMPARE(vertices.first()->vertexID, firstId);
        QCOMPARE(vertices.last()->vertexID, lastId);
        QVERIFY(vertices.at(1)->vertexID != middleId && vertices.at(1)->vertexID > 0);
        QCOMPARE(vertices.at(1)->x, 30.0 * factor);
        QCOMPARE(vertices.last()->x, 60.0 * factor);
        // The lane's stored centre line ends where the new line ends.
        const QJsonArray stored =
            link->mlGLane.at(0)->mpLane->centerLinePointsJson.value(QStringLiteral("data")).toArray();
        QVERIFY(!stored.isEmpty());
        QUOREL_COMPARE_NEAR(stored.last().toObject().value(QStringLiteral("x")).toDouble(), 60.0 * factor, 1e-3);
        QUOREL_COMPARE_NEAR(stored.last().toObject().value(QStringLiteral("y")).toDouble(), 10.0 * factor, 2.0);
        // The connector follows the link's new end.
        const QList<QPointF> line = connector->mlGLaneConnector.first()->centerBreakPoints();
        QVERIFY(!line.isEmpty());
        QUOREL_COMPARE_NEAR(line.first().x(), 60.0 * factor, 1e-3);
    }

    void updateConnector()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Crossing crossing(network);
        QVERIFY(crossing.valid());
        _Connector values;
        values.connID = crossing.eastbound->id();
        values.connName = QStringLiteral("东行");
        QCOMPARE(net.updateConnector(values), static_cast<IConnector*>(crossing.eastbound));
        QCOMPARE(crossing.eastbound->name(), QStringLiteral("东行"));
        values.connID = 999999;
        QCOMPARE(net.updateConnector(values), nullptr);
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceLinks)
#include "tst_NetInterfaceLinks.moc"
