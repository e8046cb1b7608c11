// Joining a link's connectors into junction areas and the scene's
// release of connectors, lane connectors and areas (each freed exactly once).

#include "tests/common/QuorelTest.h"
#include "tst_areas_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/road/GLinkSeams.h"

#include <QtWidgets/QGraphicsRectItem>

#include <memory>

using namespace AreasFixture;

namespace {

QList<QVector3D> line(QPointF a, QPointF b, double z = 0.0)
{
    return {QVector3D(float(a.x()), float(a.y()), float(z)), QVector3D(float(b.x()), float(b.y()), float(z))};
}

// Joins a connector from y to y, 100 m to 120 m along x, at height z, after
// areas made by one connector each at the given y values (none overlapping
// another), listed in the scene in the given order and optionally looked at
// under another scale. Answers the list position of the area the connector
// joined, or -1 when it made an area of its own. Without the index every area
// of the scene is tested in list order.
struct JoinCase
{
    QList<double> areaYs;
    QList<int> listOrder;
    double probeY = 0.0;
    double probeZ = 0.0;
    double scaleAfter = 1.0;
};

int joinedPosition(const JoinCase& row, bool indexed)
{
    GLinkSeams::AreaJoin& seams = linkSeams().areas;
    const auto meeting = seams.areasMeeting;
    if (!indexed)
        seams.areasMeeting = nullptr;
    int position = -2;
    {
        OwnedNet net;
        long id = 1;
        QList<GConnectorArea*> made;
        for (double y : row.areaYs) {
            GLink* from = net.link(id++, line({0, y}, {100, y}));
            GLink* to = net.link(id++, line({120, y}, {220, y}));
            net.connect(id++, from, to);
            made.append(from->adjustToConnectorArea(false).value(0));
        }
        net.scene->mlGConnectorArea.clear();
        for (int i : row.listOrder)
            net.scene->mlGConnectorArea.append(made.at(i));
        for (int i = 0; i < made.size(); ++i) {
            if (!row.listOrder.contains(i))
                net.scene->mlParkedGConnectorArea.append(made.at(i));
        }
        RoadFixture::setScale(row.scaleAfter);
        GLink* from = net.link(id++, line({0, row.probeY}, {100, row.probeY}, row.probeZ));
        GLink* to = net.link(id++, line({120, row.probeY}, {220, row.probeY}, row.probeZ));
        GConnector* probe = net.connect(id++, from, to);
        const bool created = !from->adjustToConnectorArea(false).isEmpty();
        position = created ? -1 : net.scene->mlGConnectorArea.indexOf(probe->mpGConnectorArea);
        RoadFixture::setScale(1.0);
    }
    seams.areasMeeting = meeting;
    return position;
}

bool laneConnectorsOn(GConnector* connector, QGraphicsItem* parent)
{
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        if (laneConnector->parentItem() != parent)
            return false;
    }
    return !connector->mlGLaneConnector.isEmpty();
}

} // namespace

class TestGConnectorAreaJoin : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }
    void cleanup() { RoadFixture::setScale(1.0); }

    void linkAnswersItsConnectors();
    void firstConnectorMakesArea();
    void secondConnectorJoinsOrNot_data();
    void secondConnectorJoinsOrNot();
    void fromSideNeverCreatesAndDropsEmptyAreas();
    void joiningGivesTheConnectorRecordTheAreaId();
    void indexFindsTheAreaTheScanFinds_data();
    void indexFindsTheAreaTheScanFinds();
    void childlessAreasAreParked_data();
    void childlessAreasAreParked();
    void releaseFreesEverythingOnce();
    void newNetworkRestartsAreaIds();
};

void TestGConnectorAreaJoin::linkAnswersItsConnectors()
{
    OwnedNet net;
    GLink* a = net.link(1, line({0, 0}, {100, 0}));
    GLink* b = net.link(2, line({120, 0}, {220, 0}));
    GConnector* c = net.connect(7, a, b);
    QCOMPARE(a->toConnectors(), QList<IConnector*>{c});
    QCOMPARE(b->fromConnectors(), QList<IConnector*>{c});
    QVERIFY(a->fromConnectors().isEmpty());
    QCOMPARE(a->toSection(7), static_cast<ISection*>(c));
}

void TestGConnectorAreaJoin::firstConnectorMakesArea()
{
    OwnedNet net;
    GLink* a = net.link(1, line({0, 0}, {100, 0}, 4.0));
    GLink* b = net.link(2, line({120, 0}, {220, 0}, 4.0));
    GConnector* c = net.connect(7, a, b);
    const QList<GConnectorArea*> created = a->adjustToConnectorArea(false);
    QCOMPARE(created.size(), 1);
    GConnectorArea* area = created.first();
    QCOMPARE(net.scene->mlGConnectorArea, created);
    QCOMPARE(area->mlGConnector, QList<GConnector*>{c});
    QCOMPARE(c->mpGConnectorArea, area);
    QVERIFY(laneConnectorsOn(c, area));
    QCOMPARE(area->zValue(), c->zValue() - 0.1);
    QVERIFY(!area->mPolygon.isEmpty());
    // Without a network file the area has no record.
    QCOMPARE(area->mpConnectorArea, static_cast<ConnectorArea*>(nullptr));
}

void TestGConnectorAreaJoin::secondConnectorJoinsOrNot_data()
{
    QTest::addColumn<QList<QVector3D>>("firstFrom");
    QTest::addColumn<QList<QVector3D>>("firstTo");
    QTest::addColumn<QList<QVector3D>>("secondFrom");
    QTest::addColumn<QList<QVector3D>>("secondTo");
    QTest::addColumn<bool>("joined");

    QTest::newRow("overlapping, same height")
        << line({0, 0}, {100, 0}) << line({120, 0}, {220, 0}) << line({0, 1}, {100, 1}) << line({120, 1}, {220, 1})
        << true;
    QTest::newRow("2 m higher joins")
        << line({0, 0}, {100, 0}) << line({120, 0}, {220, 0}) << line({0, 1}, {100, 1}, 2.0)
        << line({120, 1}, {220, 1}, 2.0) << true;
    QTest::newRow("3 m higher stays apart")
        << line({0, 0}, {100, 0}) << line({120, 0}, {220, 0}) << line({0, 1}, {100, 1}, 3.0)
        << line({120, 1}, {220, 1}, 3.0) << false;
    QTest::newRow("both ends beyond 200 m of the centre")
        << line({-100, 0}, {0, 0}) << line({500, 0}, {600, 0}) << line({-100, 1}, {0, 1}) << line({500, 1}, {600, 1})
        << false;
    QTest::newRow("not overlapping")
        << line({0, 0}, {100, 0}) << line({120, 0}, {220, 0}) << line({0, 50}, {100, 50})
        << line({120, 50}, {220, 50}) << false;
}

void TestGConnectorAreaJoin::secondConnectorJoinsOrNot()
{
    QFETCH(QList<QVector3D>, firstFrom);
    QFETCH(QList<QVector3D>, firstTo);
    QFETCH(QList<QVector3D>, secondFrom);
    QFETCH(QList<QVector3D>, secondTo);
    QFETCH(bool, joined);
    OwnedNet net;
    GLink* a = net.link(1, firstFrom);
    GLink* b = net.link(2, firstTo);
    GLink* d = net.link(3, secondFrom);
    GLink* e = net.link(4, secondTo);
    GConnector* first = net.connect(7, a, b);
    GConnector* second = net.connect(8, d, e);
    GConnectorArea* area = a->adjustToConnectorArea(false).value(0);
    QVERIFY(area);
    const QList<GConnectorArea*> created = d->adjustToConnectorArea(false);
    if (joined) {
        QVERIFY(created.isEmpty());
        QCOMPARE(area->mlGConnector, (QList<GConnector*>{first, second}));
        QCOMPARE(second->mpGConnectorArea, area);
        QVERIFY(laneConnectorsOn(second, area));
        QCOMPARE(net.scene->mlGConnectorArea.size(), 1);
    } else {
        QCOMPARE(created.size(), 1);
        QCOMPARE(area->mlGConnector, QList<GConnector*>{first});
        QCOMPARE(created.first()->mlGConnector, QList<GConnector*>{second});
        QCOMPARE(created.first()->zValue(), second->zValue() - 0.1);
        QCOMPARE(net.scene->mlGConnectorArea.size(), 2);
    }
}

void TestGConnectorAreaJoin::fromSideNeverCreatesAndDropsEmptyAreas()
{
    OwnedNet net;
    GLink* a = net.link(1, line({0, 0}, {100, 0}));
    GLink* b = net.link(2, line({120, 0}, {220, 0}));
    GConnector* c = net.connect(7, a, b);
    auto* lonely = new GConnectorArea;
    net.scene->mlGConnectorArea.append(lonely);
    b->adjustFromConnectorArea(false);
    QVERIFY(net.scene->mlGConnectorArea.isEmpty());
    QCOMPARE(net.scene->mlParkedGConnectorArea, QList<GConnectorArea*>{lonely});
    QCOMPARE(c->mpGConnectorArea, static_cast<GConnectorArea*>(nullptr));

    // With the area made from the upstream side, the downstream side joins it.
    GConnectorArea* area = a->adjustToConnectorArea(false).value(0);
    area->mlGConnector.clear();
    b->adjustFromConnectorArea(false);
    QCOMPARE(area->mlGConnector, QList<GConnector*>{c});
    QCOMPARE(net.scene->mlGConnectorArea, QList<GConnectorArea*>{area});
}

void TestGConnectorAreaJoin::joiningGivesTheConnectorRecordTheAreaId()
{
    // A save stores the connector's area id: the loader joins only connectors stored with 0.
    OwnedNet net;
    GLink* a = net.link(1, line({0, 0}, {100, 0}));
    GLink* b = net.link(2, line({120, 0}, {220, 0}));
    GLink* d = net.link(3, line({0, 1}, {100, 1}));
    GLink* e = net.link(4, line({120, 1}, {220, 1}));
    GConnector* first = net.connect(7, a, b);
    GConnector* second = net.connect(8, d, e);
    // The scene frees the record with the area.
    auto* record = new ConnectorArea;
    record->connAreaId = 42;
    auto* area = new GConnectorArea(record, nullptr);
    net.scene->mlGConnectorArea.append(area);
    linkSeams().areas.addConnector(area, first);
    area->unitGConnectors();
    area->adjust();
    QVERIFY(d->adjustToConnectorArea(false).isEmpty());
    for (GConnector* connector : {first, second}) {
        QCOMPARE(connector->mpGConnectorArea, area);
        QCOMPARE(connector->mpConnector->mpConnectorArea, record);
        QCOMPARE(connector->mpConnector->connAreaId, 42L);
    }
    QCOMPARE(record->mlConnector, (QList<Connector*>{first->mpConnector, second->mpConnector}));
}

void TestGConnectorAreaJoin::indexFindsTheAreaTheScanFinds_data()
{
    QTest::addColumn<QList<double>>("areaYs");
    QTest::addColumn<QList<int>>("listOrder");
    QTest::addColumn<double>("probeY");
    QTest::addColumn<double>("probeZ");
    QTest::addColumn<double>("scaleAfter");
    QTest::addColumn<int>("expected");

    // Connectors are 3 m wide: areas at 0 and 3.5 leave a gap of 0.5 m that a
    // connector at 1.75 spans.
    QTest::newRow("one overlapping area among far ones")
        << QList<double>{-400, 0, 400, 900} << QList<int>{0, 1, 2, 3} << 1.0 << 0.0 << 1.0 << 1;
    QTest::newRow("two overlapping: the first listed")
        << QList<double>{0, 3.5} << QList<int>{0, 1} << 1.75 << 0.0 << 1.0 << 0;
    QTest::newRow("two overlapping, listed the other way round: list order, not age")
        << QList<double>{0, 3.5} << QList<int>{1, 0} << 1.75 << 0.0 << 1.0 << 0;
    QTest::newRow("overlapping areas 2.6 m below: none")
        << QList<double>{0, 3.5} << QList<int>{0, 1} << 1.75 << 2.6 << 1.0 << -1;
    QTest::newRow("bounds touch, outlines apart") << QList<double>{0} << QList<int>{0} << 13.0 << 0.0 << 1.0 << -1;
    QTest::newRow("far from every area") << QList<double>{0, 300} << QList<int>{0, 1} << 150.0 << 0.0 << 1.0 << -1;
    QTest::newRow("an area parked out of the list is not joined")
        << QList<double>{0, 500} << QList<int>{1} << 0.5 << 0.0 << 1.0 << -1;
    // Ten areas 3.5 m apart, all within the probe's bounds margin: 4 and 5 overlap it.
    QList<double> ten;
    QList<int> backwards;
    for (int i = 0; i < 10; ++i) {
        ten.append(3.5 * i);
        backwards.prepend(i);
    }
    QTest::newRow("many candidates, listed backwards: list order") << ten << backwards << 15.75 << 0.0 << 1.0 << 4;
    QTest::newRow("scale changed after the areas were made")
        << QList<double>{0, 3.5} << QList<int>{1, 0} << 1.75 << 0.0 << 0.5 << 0;
}

void TestGConnectorAreaJoin::indexFindsTheAreaTheScanFinds()
{
    JoinCase row;
    QFETCH(QList<double>, areaYs);
    QFETCH(QList<int>, listOrder);
    QFETCH(double, probeY);
    QFETCH(double, probeZ);
    QFETCH(double, scaleAfter);
    QFETCH(int, expected);
    row.areaYs = areaYs;
    row.listOrder = listOrder;
    row.probeY = probeY;
    row.probeZ = probeZ;
    row.scaleAfter = scaleAfter;
    const int scanned = joinedPosition(row, false);
    QCOMPARE(scanned, expected);
    QCOMPARE(joinedPosition(row, true), scanned);
}

void TestGConnectorAreaJoin::childlessAreasAreParked_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("inQtScene");
    QTest::addColumn<bool>("parked");

    QTest::newRow("never had a child") << QStringLiteral("none") << true << true;
    QTest::newRow("its child moved to another parent") << QStringLiteral("moved") << true << true;
    QTest::newRow("its child deleted, area in the Qt scene") << QStringLiteral("deleted") << true << true;
    QTest::newRow("its child deleted, area outside the Qt scene") << QStringLiteral("deleted") << false << true;
    QTest::newRow("keeps its child") << QStringLiteral("kept") << true << false;
}

void TestGConnectorAreaJoin::childlessAreasAreParked()
{
    QFETCH(QString, how);
    QFETCH(bool, inQtScene);
    QFETCH(bool, parked);
    OwnedNet net(inQtScene);
    GLink* a = net.link(1, line({0, 0}, {100, 0}));
    GLink* b = net.link(2, line({120, 0}, {220, 0}));
    GConnector* c = net.connect(7, a, b);
    GConnectorArea* joined = a->adjustToConnectorArea(false).value(0);
    QVERIFY(joined);
    auto* area = new GConnectorArea;
    net.scene->mlGConnectorArea.append(area);
    net.scene->addItemToScene(area);
    QCOMPARE(area->scene() != nullptr, inQtScene);
    QGraphicsRectItem other;
    // An item of another kind kept on the area is the test's to free: the
    // scene's release only takes it off the area.
    std::unique_ptr<QGraphicsRectItem> keptChild;
    if (how != QLatin1String("none")) {
        auto* child = new QGraphicsRectItem(area);
        if (how == QLatin1String("moved"))
            child->setParentItem(&other);
        else if (how == QLatin1String("deleted"))
            delete child;
        else
            keptChild.reset(child);
    }
    b->adjustFromConnectorArea(false);
    QCOMPARE(net.scene->mlParkedGConnectorArea.contains(area), parked);
    QCOMPARE(net.scene->mlGConnectorArea.contains(area), !parked);
    // The area holding the connector's lane connectors stays.
    QCOMPARE(c->mpGConnectorArea, joined);
    QVERIFY(net.scene->mlGConnectorArea.contains(joined));
}

void TestGConnectorAreaJoin::releaseFreesEverythingOnce()
{
    DisplaySwitches switches;
    auto* net = new OwnedNet;
    GLink* a = net->link(1, line({0, 0}, {100, 0}));
    GLink* b = net->link(2, line({120, 0}, {220, 0}));
    GLink* c = net->link(3, line({120, 20}, {220, 60}));
    GLink* d = net->link(4, line({0, 90}, {100, 90}));
    GLink* e = net->link(5, line({120, 90}, {220, 90}));
    GConnector* ab = net->connect(7, a, b);
    GConnector* ac = net->connect(8, a, c);
    GConnector* de = net->connect(9, d, e);
    // A new area has no outline until the call ends: a's second connector gets an area of its own.
    QCOMPARE(a->adjustToConnectorArea(false).size(), 2);
    QCOMPARE(d->adjustToConnectorArea(false).size(), 1);
    // A rebuild leaves lane connectors in the removed registry; a hidden area
    // leaves the current ones without parent; an emptied area waits for undo.
    ac->buildGLaneConnectors();
    gNetDisplayConfig.mbConn_Area_HideOrNot = true;
    de->mpGConnectorArea->unitGConnectors();
    QVERIFY(de->mlGLaneConnector.first()->parentItem() == nullptr);
    net->scene->mlParkedGConnectorArea.append(new GConnectorArea);
    // An item of another kind riding on a connector is not ours to free.
    auto* rider = new QGraphicsRectItem(ab);
    std::unique_ptr<QGraphicsRectItem> riderOwner(rider);
    QVERIFY(!net->scene->mlParkedGLaneConnector.isEmpty());

    GraphicsScene* scene = net->scene;
    scene->releaseItems();
    QCOMPARE(scene->mlGConnector.count(), 0);
    QCOMPARE(scene->mlGLaneConnector.count(), 0);
    QVERIFY(scene->mlParkedGLaneConnector.isEmpty());
    QVERIFY(scene->mlGConnectorArea.isEmpty());
    QVERIFY(scene->mlParkedGConnectorArea.isEmpty());
    QCOMPARE(scene->mlGLink.count(), 0);
    QCOMPARE(rider->parentItem(), static_cast<QGraphicsItem*>(nullptr));
    // Releasing again (the scene's destructor does) finds nothing left to free.
    delete net;
}

void TestGConnectorAreaJoin::newNetworkRestartsAreaIds()
{
    OwnedNet net;
    GConnectorArea::generId = 41;
    net.scene->init();
    QCOMPARE(GConnectorArea::generId, 0L);
    GConnectorArea area;
    QCOMPARE(area.id(), 1L);
}

QUOREL_TEST_MAIN(TestGConnectorAreaJoin)
#include "tst_GConnectorAreaJoin.moc"
