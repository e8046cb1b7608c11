// The zones described for the 3D view: meshes and their JSON, base
// information with its number texts, centre points and directions, the
// traffic cones and the engineering truck.

#include "tst_zones_fixture.h"

#include "VELK_NET/items/zones/AccidentZoneInfo.h"
#include "VELK_NET/items/zones/LimitedZoneInfo.h"
#include "VELK_NET/items/zones/RoadWorkZoneInfo.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <cmath>

using namespace ZonesFixture;

namespace {

constexpr double kPi = 3.14159265358979323846;
const QList<double> kThreeLanes{3.5, 3.5, 3.5};

QJsonObject xyz(double x, double y, double z)
{
    return QJsonObject{{"x", x}, {"y", y}, {"z", z}};
}

} // namespace

class TestZoneExport : public QObject
{
    Q_OBJECT

private slots:
    void meshJson();
    void bands_data();
    void bands();
    void connectorZoneHasNoMesh();
    void baseInformation();
    void directions_data();
    void directions();
    void cones_data();
    void cones();
    void truck_data();
    void truck();
    void limitedZone();
};

void TestZoneExport::meshJson()
{
    GeometryBaseInfo mesh;
    mesh.vertexes = {QVector3D(10.0f, 20.001f, 3.0f)};
    mesh.triangles = {QVector3D(0.0f, 1.9f, 2.0f)};
    const QJsonObject json = mesh.toJson();
    QCOMPARE(json.value("vertexes").toArray().first().toObject(), xyz(10.0, 3.0, double(20.001f)));
    QCOMPARE(json.value("vertexCount").toInt(), 1);
    // Indices truncated toward zero.
    QCOMPARE(json.value("triangles").toArray().first().toArray(), (QJsonArray{0, 1, 2}));
    QCOMPARE(json.value("triangleCount").toInt(), 1);
    QCOMPARE(json.value("position").toObject(), xyz(0, 0, 0));
    QCOMPARE(json.value("rotation").toObject(), xyz(0, 0, 0));
}

void TestZoneExport::bands_data()
{
    QTest::addColumn<QList<QVector3D>>("link");
    QTest::addColumn<double>("location");
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("itemBuilder");
    QTest::addColumn<QList<double>>("xs");   // per side, in order

    const QList<QVector3D> straight{{0, 0, 0}, {300, 0, 0}};
    QTest::newRow("accident through its export: centred on the location")
        << straight << 100.0 << 40.0 << false << QList<double>{80, 120};
    QTest::newRow("accident through its own builder: from the location")
        << straight << 100.0 << 40.0 << true << QList<double>{100, 140};
    QTest::newRow("four points a side") << QList<QVector3D>{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {400, 0, 0}}
                                        << 150.0 << 200.0 << false << QList<double>{50, 100, 200, 250};
}

void TestZoneExport::bands()
{
    QFETCH(QList<QVector3D>, link);
    QFETCH(double, location);
    QFETCH(double, length);
    QFETCH(bool, itemBuilder);
    QFETCH(QList<double>, xs);

    ZoneScene scene;
    scene.addLink(1, link, kThreeLanes);
    auto* zone = scene.add(new GAccidentZone(accidentRecord(3, 1, location, length, {1})));
    const GeometryBaseInfo mesh =
        itemBuilder ? zone->calcGeometryBaseInfo() : AccidentZoneInfo::calcGeometryBaseInfo(zone);
    const int n = xs.size();
    QCOMPARE(mesh.vertexes.size(), 2 * n);
    QCOMPARE(mesh.triangles.size(), 2 * (n - 1));
    for (int k = 0; k < n; ++k) {
        // Left (y = -1.75) and right (y = 1.75) alternate, lifted by 0.001 in the plane y.
        QCOMPARE(mesh.vertexes.at(2 * k), QVector3D(float(xs.at(k)), -1.75f + 0.001f, 0.0f));
        QCOMPARE(mesh.vertexes.at(2 * k + 1), QVector3D(float(xs.at(k)), 1.75f + 0.001f, 0.0f));
    }
    QCOMPARE(mesh.triangles.first(), QVector3D(0, 1, 2));
    QCOMPARE(mesh.triangles.last(), QVector3D(2 * n - 3, 2 * n - 2, 2 * n - 1));
    if (itemBuilder)
        QCOMPARE(zone->mGeometryBaseInfo.vertexes, mesh.vertexes);
}

void TestZoneExport::connectorZoneHasNoMesh()
{
    ZoneScene scene;
    GLink* from = scene.addLink(1, RoadFixture::eastward(100.0), {3.5});
    GLink* to = scene.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5});
    GConnector* connector = scene.roads.addConnector(9, from, to, {{1, 1}});
    gpScene->mlGConnector.append(connector);
    auto* zone = scene.add(new GLimitedZone(limitedRecord(4, 9, 5.0, 20.0, {0}, 0)));
    const QJsonObject json = LimitedZoneInfo::geometryInfoToJsonObj(zone);
    QCOMPARE(json.value("vertexCount").toInt(), 0);
    QCOMPARE(json.value("vertexes").toArray(), QJsonArray());
    QCOMPARE(json.value("triangleCount").toInt(), 0);
    QCOMPARE(json.value("triangles").toArray(), QJsonArray());
    QCOMPARE(json.value("position").toObject(), xyz(0, 0, 0));
    // It still has cones: on a connector the left cone is always placed.
    QVERIFY(json.value("pyramidCount").toInt() > 0);
    QVERIFY(LimitedZoneInfo::simpleInfoToJsonObj(zone).contains("eulerY"));
}

void TestZoneExport::baseInformation()
{
    ZoneScene scene(0.5);
    scene.addLink(1, RoadFixture::eastward(300.0), kThreeLanes);
    RoadWorkZone* record = roadWorkRecord(41, 1, 100.0, 50.0, {1});
    record->limitSpeed = 10.0;
    record->startTime = 120;
    auto* work = scene.add(new GRoadWorkZone(record, false));
    const QJsonObject json = RoadWorkZoneInfo::baseGeometryInfoToJsonObj(work);
    QCOMPARE(json.value("id").toString(), QStringLiteral("41"));
    QCOMPARE(json.value("roadid").toString(), QStringLiteral("1"));
    QCOMPARE(json.value("roadtype").toString(), QStringLiteral("L"));
    QCOMPARE(json.value("distance").toString(), QStringLiteral("75"));
    QCOMPARE(json.value("length").toString(), QStringLiteral("25"));
    QCOMPARE(json.value("limitSpeed").toString(), QStringLiteral("18"));
    QCOMPARE(json.value("time").toString(), QStringLiteral("120"));
    const QJsonArray points = json.value("pointArray").toArray();
    QCOMPARE(json.value("pointCnt").toString(), QString::number(points.size()));
    QCOMPARE(points.first().toObject().value("x").toString(), QStringLiteral("100.0000"));
    QCOMPARE(points.first().toObject().value("y").toString(), QStringLiteral("-3.5000"));

    // The accident's distance runs from its location to the road's end; 6 significant digits.
    auto* accident = scene.add(new GAccidentZone(accidentRecord(3, 1, 100.0, 40.0 / 3.0, {1})));
    const QJsonObject base = AccidentZoneInfo::baseGeometryInfoToJsonObj(accident);
    QCOMPARE(base.value("distance").toString(), QStringLiteral("100"));
    QCOMPARE(base.value("length").toString(), QStringLiteral("6.66667"));
    QVERIFY(!base.contains("limitSpeed"));
    auto* limited = scene.add(new GLimitedZone(limitedRecord(4, 1, 100.0, 50.0, {1})));
    limited->mStartTimeMs = 5000;
    QCOMPARE(LimitedZoneInfo::baseGeometryInfoToJsonObj(limited).value("time").toString(), QStringLiteral("0"));
}

void TestZoneExport::directions_data()
{
    QTest::addColumn<QList<QVector3D>>("link");
    QTest::addColumn<double>("yaw");

    QTest::newRow("along +x") << QList<QVector3D>{{0, 0, 0}, {300, 0, 0}} << 0.0;
    QTest::newRow("along -x") << QList<QVector3D>{{300, 0, 0}, {0, 0, 0}} << -kPi;
    QTest::newRow("along +y") << QList<QVector3D>{{0, 0, 0}, {0, 300, 0}} << kPi / 2.0;
}

void TestZoneExport::directions()
{
    QFETCH(QList<QVector3D>, link);
    QFETCH(double, yaw);

    ZoneScene scene;
    scene.addLink(1, link, kThreeLanes);
    AccidentZone* record = accidentRecord(3, 1, 100.0, 40.0, {1});
    record->startTime = 60;
    record->mDuration = 0;
    record->level = 2;
    auto* accident = scene.add(new GAccidentZone(record));
    const QJsonObject simple = AccidentZoneInfo::simpleInfoToJsonObj(accident);
    QCOMPARE(simple.value("id").toString(), QStringLiteral("3"));
    QCOMPARE(simple.value("laneCount").toInt(), 1);
    QCOMPARE(simple.value("duration").toString(), QStringLiteral("3600"));
    QCOMPARE(simple.value("startTime").toInt(), 60);
    QCOMPARE(simple.value("endTime").toInt(), 0);
    QVERIFY(simple.value("length").isDouble());
    const QJsonObject euler = simple.value("euler").toObject();
    QUOREL_COMPARE_NEAR(euler.value("z").toDouble(), yaw, 1e-6);
    QCOMPARE(euler.value("x").toDouble(), 0.0);
    // The centre lies at the stored location, between the borders at 80 and 120.
    const QJsonObject centre = simple.value("centerV3").toObject();
    const QPointF along = QPointF(link.last().x() - link.first().x(), link.last().y() - link.first().y()) / 300.0;
    QUOREL_COMPARE_NEAR(centre.value("x").toDouble(), link.first().x() + along.x() * 100.0, 1e-4);
    QUOREL_COMPARE_NEAR(centre.value("z").toDouble(), link.first().y() + along.y() * 100.0, 1e-4);

    // The road work zone writes the 3D view's frame: y is the yaw with its sign turned.
    auto* work = scene.add(new GRoadWorkZone(roadWorkRecord(41, 1, 100.0, 40.0, {1}), false));
    const QJsonObject workEuler = RoadWorkZoneInfo::simpleInfoToJsonObj(work).value("euler").toObject();
    QUOREL_COMPARE_NEAR(workEuler.value("y").toDouble(), -yaw, 1e-6);
    // -0.0, which JSON numbers keep as 0.
    QCOMPARE(workEuler.value("x").toDouble(), 0.0);
}

void TestZoneExport::cones_data()
{
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rightCones");
    QTest::addColumn<int>("leftCones");

    QTest::newRow("31 m over the right lane: 15 rows, left cones") << QList<int>{0} << 31.0 << 16 << 0 << 15;
    QTest::newRow("29.9 m: 14 rows") << QList<int>{0} << 29.9 << 15 << 0 << 14;
    QTest::newRow("lanes 1 and 2 of 3: right cones") << QList<int>{1, 2} << 31.0 << 16 << 15 << 0;
    QTest::newRow("every lane: the one centre cone") << QList<int>{0, 1, 2} << 31.0 << 1 << 0 << 0;
}

void TestZoneExport::cones()
{
    QFETCH(QList<int>, lanes);
    QFETCH(double, length);
    QFETCH(int, count);
    QFETCH(int, rightCones);
    QFETCH(int, leftCones);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(300.0), kThreeLanes);
    auto* zone = scene.add(new GRoadWorkZone(roadWorkRecord(41, 1, 100.0, length, lanes), false));
    const QJsonObject json = RoadWorkZoneInfo::geometryInfoToJsonObj(zone);
    const QJsonArray pyramids = json.value("pyramids").toArray();
    QCOMPARE(json.value("pyramidCount").toInt(), count);
    QCOMPARE(pyramids.size(), count);
    // The first cone stands on the centre line at the zone's start.
    QCOMPARE(pyramids.first().toObject().value("x").toDouble(), 100.0);
    // Lane n's right border lies at y = 5.25 - 3.5 n, its left border 3.5 further left.
    const double rightY = 5.25 - 3.5 * lanes.first();
    const double leftY = 1.75 - 3.5 * lanes.last();
    int right = 0;
    int left = 0;
    for (const QJsonValue& cone : pyramids) {
        const double z = cone.toObject().value("z").toDouble();
        right += std::abs(z - rightY) < 1e-4 ? 1 : 0;
        left += std::abs(z - leftY) < 1e-4 ? 1 : 0;
    }
    QCOMPARE(right, rightCones);
    QCOMPARE(left, leftCones);
    QCOMPARE(json.value("duration").toString(), QStringLiteral("3600"));
    QCOMPARE(json.value("startTime").toString(), QStringLiteral("0"));
}

void TestZoneExport::truck_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("distance");

    QTest::newRow("20 m: 5 m in") << 20.0 << 5.0;
    QTest::newRow("30 m: 15 m in") << 30.0 << 15.0;
}

void TestZoneExport::truck()
{
    QFETCH(double, length);
    QFETCH(double, distance);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(300.0), kThreeLanes);
    auto* zone = scene.add(new GRoadWorkZone(roadWorkRecord(41, 1, 100.0, length, {1}), false));
    const QJsonObject truck = RoadWorkZoneInfo::geometryInfoToJsonObj(zone).value("engineeringTruck").toObject();
    QCOMPARE(truck.value("x").toDouble(), 100.0 + distance);
    QCOMPARE(truck.value("z").toDouble(), 0.0);
    QCOMPARE(truck.value("eulerY").toDouble(), 0.0);
    QCOMPARE(truck.value("eulerX").toDouble(), 0.0);
}

void TestZoneExport::limitedZone()
{
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(300.0), kThreeLanes);
    LimitedZone* record = limitedRecord(4, 1, 100.0, 50.0, {1});
    record->duration = 900;
    auto* zone = scene.add(new GLimitedZone(record));
    const QJsonObject json = LimitedZoneInfo::geometryInfoToJsonObj(zone);
    QCOMPARE(json.value("id").toString(), QStringLiteral("4"));
    QCOMPARE(json.value("duration").toString(), QStringLiteral("900"));
    QCOMPARE(json.value("vertexCount").toInt(), 4);
    const QJsonObject truck = json.value("engineeringTruck").toObject();
    QCOMPARE(truck, LimitedZoneInfo::simpleInfoToJsonObj(zone));
    QCOMPARE(truck.value("x").toDouble(), 125.0);
    const QStringList keys = truck.keys();
    QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()),
             (QSet<QString>{"x", "y", "z", "eulerX", "eulerY", "eulerZ"}));
    QCOMPARE(LimitedZoneInfo::baseGeometry(zone), zone->baseGeometry());
}

QUOREL_TEST_MAIN(TestZoneExport)
#include "tst_ZoneExport.moc"
