// The connector area item: ids, joining and leaving connectors, the union
// polygon, z order, centre point, zoom, bounds and painting.

#include "tests/common/QuorelTest.h"
#include "tst_areas_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_NET/items/area/GConnectorArea.h"

#include <QtGui/QImage>

using namespace AreasFixture;

namespace {

// From-link ends at (100, 0), to-link starts at (120, 0): a straight junction 20 px long.
Junction* straightJunction(long id, double y = 0.0)
{
    return new Junction(id, {QVector3D(0, float(y), 0), QVector3D(100, float(y), 0)},
                        {QVector3D(120, float(y), 0), QVector3D(220, float(y), 0)});
}

} // namespace

class TestGConnectorArea : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }
    void cleanup() { RoadFixture::setScale(1.0); }

    void ids();
    void zBelowSceneAndConnectors();
    void addingTwiceKeepsOneEntry();
    void removeGivesLaneConnectorsBack();
    void nullConnectorIgnored();
    void unitFollowsAreaSwitch_data();
    void unitFollowsAreaSwitch();
    void movePolygonRebuilds();
    void rebuildAfterChangeMatchesFreshRebuild_data();
    void rebuildAfterChangeMatchesFreshRebuild();
    void manyAreasAtOnceMatchOneAfterTheOther_data();
    void manyAreasAtOnceMatchOneAfterTheOther();
    void centerPoint();
    void zoomPolygon();
    void boundsAndShape();
    void overlapAnswerFollowsBothPolygons();
    void hiddenAreaPaintsNothing_data();
    void hiddenAreaPaintsNothing();
    void paintsBlackAndMarkedConnectorsYellow();
    void pluginMayTakeOverOrRecolour();
};

void TestGConnectorArea::ids()
{
    GConnectorArea::generId = 0;
    GConnectorArea first;
    GConnectorArea second;
    QCOMPARE(first.id(), 1L);
    QCOMPARE(second.id(), 2L);
    QCOMPARE(first.mpConnectorArea, static_cast<ConnectorArea*>(nullptr));

    ConnectorArea record;
    record.connAreaId = 77;
    GConnectorArea stored(&record, nullptr);
    QCOMPARE(stored.id(), 77L);
    QCOMPARE(stored.mpConnectorArea, &record);
    QCOMPARE(GConnectorArea::generId, 2L);
    QCOMPARE(stored.workerKey(), -1);
    stored.setWorkerKey(4);
    QCOMPARE(stored.workerKey(), 4);
    QCOMPARE(stored.type(), 65553);
    QVERIFY(stored.flags() & QGraphicsItem::ItemSendsGeometryChanges);
}

void TestGConnectorArea::zBelowSceneAndConnectors()
{
    SceneWithView scene;
    scene.scene.mdMinZValue = -3.0;
    GConnectorArea area;
    QCOMPARE(area.zValue(), -13.0);

    std::unique_ptr<Junction> high(straightJunction(1));
    std::unique_ptr<Junction> low(straightJunction(3, 50));
    high->connector()->setZValue(5.0);
    low->connector()->setZValue(2.0);
    // The first connector puts the area 0.1 below it, even above its initial place.
    area.addGConnector(high->connector());
    QCOMPARE(area.zValue(), 4.9);
    area.addGConnector(low->connector());
    QCOMPARE(area.zValue(), 1.9);
    // Never raised by a higher connector joining.
    area.removeGConnector(low->connector());
    QCOMPARE(area.zValue(), 1.9);
    area.adjust();
    QCOMPARE(area.zValue(), 4.9);
    area.removeGConnector(high->connector());
    RoadFixture::setScale(0.5);
    area.adjust();
    QCOMPARE(area.zValue(), 20000.0 - 0.1);
}

void TestGConnectorArea::addingTwiceKeepsOneEntry()
{
    GConnectorArea area;
    std::unique_ptr<Junction> junction(straightJunction(1));
    GConnector* connector = junction->connector();
    QVERIFY(!connector->mlGLaneConnector.isEmpty());
    area.addGConnector(connector);
    const QPolygonF once = area.mPolygon;
    QVERIFY(!once.isEmpty());
    QCOMPARE(area.polygon(), once);
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
        QCOMPARE(laneConnector->parentItem(), static_cast<QGraphicsItem*>(&area));
    area.addGConnector(connector);
    QCOMPARE(area.mlGConnector.size(), 1);
    QCOMPARE(area.mPolygon, once);
    QCOMPARE(area.allConnector(), QList<IConnector*>{connector});
}

void TestGConnectorArea::removeGivesLaneConnectorsBack()
{
    GConnectorArea area;
    std::unique_ptr<Junction> a(straightJunction(1));
    std::unique_ptr<Junction> b(straightJunction(3, 50));
    area.addGConnector(a->connector());
    area.addGConnector(b->connector());
    const QRectF both = area.mPolygon.boundingRect();
    QVERIFY(both.height() > 50.0);

    area.removeGConnector(a->connector());
    QCOMPARE(area.mlGConnector, QList<GConnector*>{b->connector()});
    for (GLaneConnector* laneConnector : a->connector()->mlGLaneConnector)
        QCOMPARE(laneConnector->parentItem(), static_cast<QGraphicsItem*>(a->connector()));
    QCOMPARE(area.mPolygon.boundingRect(), b->connector()->polygon().boundingRect());
    // Removing a connector that is not there changes nothing.
    area.removeGConnector(a->connector());
    QCOMPARE(area.mlGConnector.size(), 1);
}

void TestGConnectorArea::nullConnectorIgnored()
{
    GConnectorArea area;
    area.addGConnector(nullptr);
    area.removeGConnector(nullptr);
    QVERIFY(area.mlGConnector.isEmpty());
    QVERIFY(area.mPolygon.isEmpty());
    QCOMPARE(area.centerPoint(UnitOfMeasure::Metric), QPointF(0, 0));
}

void TestGConnectorArea::unitFollowsAreaSwitch_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::newRow("areas shown: children of the area") << false;
    QTest::newRow("areas hidden: no parent") << true;
}

void TestGConnectorArea::unitFollowsAreaSwitch()
{
    QFETCH(bool, hidden);
    DisplaySwitches switches;
    GConnectorArea area;
    std::unique_ptr<Junction> junction(straightJunction(1));
    area.mlGConnector.append(junction->connector());
    gNetDisplayConfig.mbConn_Area_HideOrNot = hidden;
    area.unitGConnectors();
    QCOMPARE(area.mPolygon, junction->connector()->polygon());
    QCOMPARE(area.polygon(), area.mPolygon);
    QGraphicsItem* expected = hidden ? nullptr : &area;
    for (GLaneConnector* laneConnector : junction->connector()->mlGLaneConnector)
        QCOMPARE(laneConnector->parentItem(), expected);
}

void TestGConnectorArea::movePolygonRebuilds()
{
    GConnectorArea moved;
    GConnectorArea united;
    std::unique_ptr<Junction> a(straightJunction(1));
    std::unique_ptr<Junction> b(straightJunction(3, 5));
    for (GConnectorArea* area : {&moved, &united}) {
        area->mlGConnector << a->connector() << b->connector();
    }
    moved.movePolygon(QPointF(500, -300));
    united.unitGConnectors();
    QCOMPARE(moved.mPolygon, united.mPolygon);
    QVERIFY(!moved.mPolygon.isEmpty());
}

void TestGConnectorArea::rebuildAfterChangeMatchesFreshRebuild_data()
{
    // What happens between a first rebuild (of connectors a and b, or a
    // alone) and the second; the second must equal a fresh area's rebuild.
    QTest::addColumn<QString>("change");
    QTest::newRow("a connector joined") << QStringLiteral("join");
    QTest::newRow("the first connector left") << QStringLiteral("leave");
    QTest::newRow("the order changed") << QStringLiteral("swap");
    QTest::newRow("the polygon was zoomed") << QStringLiteral("zoom");
    QTest::newRow("nothing changed") << QStringLiteral("none");
}

void TestGConnectorArea::rebuildAfterChangeMatchesFreshRebuild()
{
    QFETCH(QString, change);
    // The areas first: the junctions, going first, take their lane connectors back.
    GConnectorArea area;
    GConnectorArea fresh;
    std::unique_ptr<Junction> a(straightJunction(1));
    std::unique_ptr<Junction> b(straightJunction(3, 5));
    std::unique_ptr<Junction> c(straightJunction(5, 60));
    area.mlGConnector << a->connector();
    if (change != QLatin1String("join"))
        area.mlGConnector << b->connector();
    area.unitGConnectors();
    if (change == QLatin1String("join"))
        area.mlGConnector << b->connector() << c->connector();
    else if (change == QLatin1String("leave"))
        area.mlGConnector.removeFirst();
    else if (change == QLatin1String("swap"))
        area.mlGConnector.swapItemsAt(0, 1);
    else if (change == QLatin1String("zoom"))
        area.zoomPolygon(2.0);
    area.unitGConnectors();
    const QPolygonF second = area.mPolygon;

    fresh.mlGConnector = area.mlGConnector;
    fresh.unitGConnectors();
    QVERIFY(!fresh.mPolygon.isEmpty());
    QCOMPARE(second, fresh.mPolygon);
    QCOMPARE(area.polygon(), fresh.mPolygon);
}

void TestGConnectorArea::manyAreasAtOnceMatchOneAfterTheOther_data()
{
    QTest::addColumn<bool>("shareConnector");
    QTest::newRow("areas apart: joined on the pool") << false;
    QTest::newRow("a connector in two areas: one after the other") << true;
}

void TestGConnectorArea::manyAreasAtOnceMatchOneAfterTheOther()
{
    QFETCH(bool, shareConnector);
    // The areas first: the junctions, going first, take their lane connectors back.
    GConnectorArea together[3];
    GConnectorArea alone[3];
    std::vector<std::unique_ptr<Junction>> junctions;
    for (int i = 0; i < 6; ++i)
        junctions.emplace_back(straightJunction(1 + 2 * i, 100.0 * (i / 2) + 5.0 * (i % 2)));
    // The third area lies higher, unless it also holds the first junction's connector.
    junctions[4]->connector()->setZValue(3.0);
    junctions[5]->connector()->setZValue(3.0);
    for (int k = 0; k < 3; ++k) {
        for (GConnectorArea* area : {&together[k], &alone[k]}) {
            area->mlGConnector << junctions[2 * k]->connector() << junctions[2 * k + 1]->connector();
            if (shareConnector && k == 2)
                area->mlGConnector << junctions[0]->connector();
        }
    }
    GConnectorArea::unitAndAdjustAll({&together[0], &together[1], &together[2]});
    for (GConnectorArea& area : alone) {
        area.unitGConnectors();
        area.adjust();
    }
    for (int k = 0; k < 3; ++k) {
        QVERIFY(!together[k].mPolygon.isEmpty());
        QCOMPARE(together[k].mPolygon, alone[k].mPolygon);
        QCOMPARE(together[k].polygon(), alone[k].mPolygon);
        QCOMPARE(together[k].zValue(), alone[k].zValue());
    }
    QCOMPARE(together[2].zValue(), shareConnector ? -0.1 : 2.9);
}

void TestGConnectorArea::centerPoint()
{
    RoadFixture::setScale(0.5);
    GConnectorArea area;
    std::unique_ptr<Junction> a(straightJunction(1));        // ends (100, 0) and (120, 0)
    std::unique_ptr<Junction> b(straightJunction(3, 40));    // ends (100, 40) and (120, 40)
    area.addGConnector(a->connector());
    area.addGConnector(b->connector());
    QCOMPARE(area.centerPoint(UnitOfMeasure::Default), QPointF(110, 20));
    QCOMPARE(area.centerPoint(UnitOfMeasure::Metric), QPointF(55, 10));
}

void TestGConnectorArea::zoomPolygon()
{
    GConnectorArea area;
    std::unique_ptr<Junction> junction(straightJunction(1));
    area.addGConnector(junction->connector());
    const QPolygonF before = area.mPolygon;
    area.zoomPolygon(2.0);
    QCOMPARE(area.mPolygon.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(area.mPolygon.at(i), before.at(i) / 2.0);
    QCOMPARE(area.polygon(), before);   // follows at the next union
    // A zero ratio would divide by zero: the polygon stays.
    const QPolygonF zoomed = area.mPolygon;
    area.zoomPolygon(0.0);
    QCOMPARE(area.mPolygon, zoomed);
}

void TestGConnectorArea::boundsAndShape()
{
    RoadFixture::setScale(0.5);
    GConnectorArea area;
    area.mPolygon = QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)});
    QCOMPARE(area.boundingRect(), QRectF(QPointF(-20, -20), QPointF(50, 50)));
    QVERIFY(area.shape().contains(QPointF(9, 1)));
    QVERIFY(!area.shape().contains(QPointF(1, 9)));
}

void TestGConnectorArea::overlapAnswerFollowsBothPolygons()
{
    // An answer kept for a connector holds only while neither polygon moved.
    GConnectorArea area;
    area.mPolygon = QPolygonF(QRectF(0, 0, 10, 10));
    const QPolygonF inside(QRectF(5, 5, 2, 2));
    const QPolygonF outside(QRectF(50, 50, 2, 2));
    GConnector* connector = nullptr;
    QVERIFY(area.meetsPolygon(connector, inside));
    QVERIFY(area.meetsPolygon(connector, inside));
    QVERIFY(!area.meetsPolygon(connector, outside));
    area.mPolygon = QPolygonF(QRectF(45, 45, 10, 10));
    QVERIFY(area.meetsPolygon(connector, outside));
    QVERIFY(!area.meetsPolygon(connector, inside));
    // Touching edges only: the answer clipping gives.
    const QPolygonF touching(QRectF(55, 45, 5, 5));
    QCOMPARE(area.meetsPolygon(connector, touching), !area.mPolygon.intersected(touching).isEmpty());
}

void TestGConnectorArea::hiddenAreaPaintsNothing_data()
{
    QTest::addColumn<bool>("connectorsHidden");
    QTest::addColumn<bool>("areasHidden");
    QTest::newRow("connectors hidden") << true << false;
    QTest::newRow("areas hidden") << false << true;
}

void TestGConnectorArea::hiddenAreaPaintsNothing()
{
    QFETCH(bool, connectorsHidden);
    QFETCH(bool, areasHidden);
    DisplaySwitches switches;
    CountingPlugin plugin;
    GConnectorArea area;
    std::unique_ptr<Junction> junction(straightJunction(1));
    area.addGConnector(junction->connector());
    gNetDisplayConfig.mbConn_HideOrNot = connectorsHidden;
    gNetDisplayConfig.mbConn_Area_HideOrNot = areasHidden;
    RecordingDevice device;
    record(&area, device);
    QVERIFY(device.engine.calls.isEmpty());
    QVERIFY(plugin.net.paintCalls.isEmpty());
}

void TestGConnectorArea::paintsBlackAndMarkedConnectorsYellow()
{
    DisplaySwitches switches;
    SceneWithView scene;
    // Shown but not registered, so the test frees it (after its connector).
    std::unique_ptr<GConnectorArea> ownedArea(new GConnectorArea);
    GConnectorArea* area = ownedArea.get();
    scene.scene.addItemToScene(area);
    std::unique_ptr<Junction> junction(straightJunction(1));
    GConnector* connector = junction->connector();
    area->addGConnector(connector);
    // Painting an area whose item polygon is empty rebuilds it first.
    area->setPolygon(QPolygonF());

    RecordingDevice device;
    record(area, device);
    const QList<DrawCall> polygons = device.calls(DrawCall::Polygon);
    QCOMPARE(polygons.size(), 2);   // the union, then the connector
    QCOMPARE(polygons.at(0).brush.color(), QColor(Qt::black));
    QCOMPARE(polygons.at(0).pen.style(), Qt::NoPen);
    QCOMPARE(polygons.at(0).fill, Qt::OddEvenFill);
    QCOMPARE(polygons.at(1).brush.color(), QColor(Qt::black));
    QVERIFY(!area->mPolygon.isEmpty());

    // Selected and listed in the selection window: yellow, checked on an image.
    scene.qscene()->addItem(connector);
    connector->mbSelectionListMark = true;
    connector->setSelected(true);
    const QRectF box = area->mPolygon.boundingRect();
    QImage image(int(box.width()) + 2, int(box.height()) + 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-box.topLeft() + QPointF(1, 1));
        QStyleOptionGraphicsItem option;
        area->paint(&painter, &option, nullptr);
    }
    const QPointF inside = box.center() - box.topLeft() + QPointF(1, 1);
    QCOMPARE(image.pixelColor(inside.toPoint()), QColor(Qt::yellow));
    scene.qscene()->removeItem(connector);
    connector->setSelected(false);
    // The scene deletes the area after the junction has taken its lane connectors home.
}

void TestGConnectorArea::pluginMayTakeOverOrRecolour()
{
    DisplaySwitches switches;
    CountingPlugin plugin;
    GConnectorArea::generId = 40;
    GConnectorArea area;
    std::unique_ptr<Junction> junction(straightJunction(1));
    area.addGConnector(junction->connector());

    plugin.net.paintAnswer = true;
    RecordingDevice taken;
    record(&area, taken);
    QCOMPARE(plugin.net.paintCalls, (QList<QPair<int, long>>{qMakePair(65553, 41L)}));
    QVERIFY(taken.engine.calls.isEmpty());

    plugin.net.paintAnswer = false;
    plugin.net.areaColour = QColor(Qt::blue);
    RecordingDevice recoloured;
    record(&area, recoloured);
    const QList<DrawCall> polygons = recoloured.calls(DrawCall::Polygon);
    QCOMPARE(polygons.size(), 2);
    QCOMPARE(polygons.at(0).brush.color(), QColor(Qt::blue));
    QCOMPARE(polygons.at(1).brush.color(), QColor(Qt::blue));

    // By road type: a type without an entry paints opaque black; a listed one its colour.
    gNetDisplayConfig.mbConn_DiyColor_DispOrNot = true;
    gNetDisplayConfig.mConn_DiyColor_CurrRule = QString::fromUtf8("按道路类型");
    gNetDisplayConfig.connTypeColorObj.clear();
    RecordingDevice unlisted;
    record(&area, unlisted);
    QCOMPARE(unlisted.calls(DrawCall::Polygon).at(1).brush.color().rgba(), QColor(Qt::black).rgba());
    gNetDisplayConfig.connTypeColorObj.insert(junction->from->item->linkType(), QStringLiteral("#00ff00"));
    RecordingDevice listed;
    record(&area, listed);
    QCOMPARE(listed.calls(DrawCall::Polygon).at(1).brush.color(), QColor(0, 255, 0));
}

QUOREL_TEST_MAIN(TestGConnectorArea)
#include "tst_GConnectorArea.moc"
