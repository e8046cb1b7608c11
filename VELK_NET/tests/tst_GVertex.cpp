// Vertex handles: construction, drawing, position changes of link handles
// (record, stored point lists, link and connector geometry) and the drag
// commit (junction areas, short-connector warning, plug-in, undo, snapping).

#include "tests/common/QuorelTest.h"
#include "tst_areas_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtCore/QJsonArray>
#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>

using namespace AreasFixture;
using namespace RoadFixture;

namespace {

// A plain parent item of a given type (bus station, reduced-speed area, image).
class TypedItem : public QGraphicsRectItem
{
public:
    explicit TypedItem(int type) : mType(type) {}
    int type() const override { return mType; }

private:
    int mType;
};

// Removed lane connectors are the scene's to free; without the later kinds'
// release entry the test frees them.
void freeRemovedLaneConnectors(GraphicsScene& scene)
{
    qDeleteAll(scene.mlParkedGLaneConnector);
    scene.mlParkedGLaneConnector.clear();
}

// Areas that a commit made are registered in the scene, whose release would
// free them; these tests' scenes never run it. Their lane connectors go back
// to the connectors that own them first.
void freeMadeAreas(GraphicsScene& scene, const QList<GConnectorArea*>& testOwned = {})
{
    for (GConnectorArea* area : QList<GConnectorArea*>(scene.mlGConnectorArea)) {
        if (testOwned.contains(area))
            continue;
        for (QGraphicsItem* child : area->childItems()) {
            auto* laneConnector = child->type() == GLaneConnector::kType ? static_cast<GLaneConnector*>(child) : nullptr;
            child->setParentItem(laneConnector ? laneConnector->mpGConnector : nullptr);
        }
        for (GConnector* connector : qAsConst(area->mlGConnector)) {
            if (connector->mpGConnectorArea == area)
                connector->mpGConnectorArea = nullptr;
        }
        scene.mlGConnectorArea.removeAll(area);
        delete area;
    }
}

QJsonObject points(const QList<QVector3D>& list)
{
    return RoadItemTools::toJson(list);
}

QVector3D pointAt(const QJsonObject& object, int i)
{
    const QJsonObject p = object.value("data").toArray().at(i).toObject();
    return QVector3D(float(p.value("x").toDouble()), float(p.value("y").toDouble()), float(p.value("z").toDouble()));
}

} // namespace

class TestGVertex : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }
    void cleanup() { setScale(1.0); }

    void freeHandle();
    void linkHandle();
    void ownedByStationOrArea();
    void radius_data();
    void radius();
    void invisibleHandleAsksNoPlugin();
    void drawingStyle_data();
    void drawingStyle();
    void batchMoveUpdatesRecordOnly();
    void moveRebuildsLinkAndAreas();
    void secondHandleAdjustsBothEnds();
    void routingToolsOutsideDrag();
    void storedPointListsFollow();
    void noStoredPointListsStayEmpty();
    void releaseAtPressCommitsNothing();
    void dragMakesOneUndoRecord();
    void commitDetachesAreas();
    void shortConnectorWarning_data();
    void shortConnectorWarning();
    void borderSnap_data();
    void borderSnap();
};

void TestGVertex::freeHandle()
{
    GVertex handle(3, 4, true, nullptr);
    std::unique_ptr<Vertex> record(handle.mpVertex);
    QCOMPARE(record->vertexID, 0L);
    QCOMPARE(QPointF(record->x, record->y), QPointF(3, 4));
    QCOMPARE(record->z, 0.0);
    QCOMPARE(handle.pos(), QPointF(3, 4));
    QVERIFY(handle.flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(handle.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(handle.flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QCOMPARE(handle.cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    QCOMPARE(handle.mVertexKind, GVertex::kOther);
    QCOMPARE(handle.mRadius, 0.8);
    QVERIFY(handle.mbPaintVisible);
    QVERIFY(!handle.mbSmallStyle && !handle.mbBorderSnap && !handle.mbMoved);
    QCOMPARE(handle.mIndexInLink, -1);
    QCOMPARE(handle.boundingRect(), QRectF(-0.8, -0.8, 1.6, 1.6));
    QCOMPARE(handle.type(), 65537);
    // A free handle without owner keeps its position only.
    handle.setPos(10, 10);
    QCOMPARE(record->x, 3.0);
}

void TestGVertex::linkHandle()
{
    Vertex record(5, 1.5, 2.5);
    record.z = 7.0;
    GVertex handle(static_cast<GLink*>(nullptr), &record);
    QCOMPARE(handle.pos(), QPointF(1.5, 2.5));
    QCOMPARE(handle.zValue(), 7.0);
    QCOMPARE(handle.toVector3D(), QVector3D(1.5f, 2.5f, 7.0f));
    QVERIFY(handle.flags() & QGraphicsItem::ItemIsSelectable);

    GVertex fresh;
    std::unique_ptr<Vertex> made(fresh.mpVertex);
    QCOMPARE(fresh.pos(), QPointF(0, 0));
    QCOMPARE(fresh.zValue(), 0.0);
}

void TestGVertex::ownedByStationOrArea()
{
    TypedItem station(NetItemType::GBusStationType);
    TypedItem area(NetItemType::GReduceSpeedAreaType);
    int adjusted = 0;
    static int* counter = nullptr;
    counter = &adjusted;
    GVertexSeams& seams = vertexSeams();
    const GVertexSeams saved = seams;
    seams.busStationItem = [](GBusStation*) -> QGraphicsItem* { return nullptr; };
    seams.adjustBusStation = [](GBusStation*) { ++*counter; };
    seams.adjustReduceSpeedArea = [](GReduceSpeedArea*) { *counter += 10; };
    Vertex stationRecord(1, 2, 3);
    Vertex areaRecord(2, 4, 5);
    auto* stationOwner = reinterpret_cast<GBusStation*>(&station);
    auto* areaOwner = reinterpret_cast<GReduceSpeedArea*>(&area);
    {
        GVertex stationHandle(stationOwner, &stationRecord);
        GVertex areaHandle(areaOwner, &areaRecord);
        QVERIFY(!(stationHandle.flags() & QGraphicsItem::ItemIsSelectable));
        QVERIFY(stationHandle.flags() & QGraphicsItem::ItemIsMovable);
        QCOMPARE(stationHandle.pos(), QPointF(2, 3));
        stationHandle.setPos(8, 9);
        QCOMPARE(QPointF(stationRecord.x, stationRecord.y), QPointF(8, 9));
        QCOMPARE(adjusted, 1);
        areaHandle.setPos(6, 7);
        QCOMPARE(QPointF(areaRecord.x, areaRecord.y), QPointF(6, 7));
        QCOMPARE(adjusted, 11);
    }
    seams = saved;
}

void TestGVertex::radius_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<double>("radius");

    // R = 1.2 m
    QTest::newRow("plain handle: R / s") << 0.5 << 1.0 << false << 2.4;
    QTest::newRow("selected at zoom 2: divisor capped at 1") << 0.5 << 2.0 << true << 4 * 1.2 / 0.5;
    QTest::newRow("selected at zoom 0.25: divisor 0.5") << 0.5 << 0.25 << true << 4 * 1.2 / 0.5 / 0.5;
    QTest::newRow("selected at a tiny scale: s at least 0.1") << 0.05 << 1.0 << true << 4 * 1.2 / 0.1;
}

void TestGVertex::radius()
{
    QFETCH(double, scale);
    QFETCH(double, zoom);
    QFETCH(bool, selected);
    QFETCH(double, radius);
    DisplaySwitches switches;
    gNetDisplayConfig.mVertex_Radius = 1.2;
    setScale(scale);
    SceneWithView scene;
    scene.view.setScaleValue(zoom);
    auto* handle = new GVertex(0, 0, true, nullptr);
    std::unique_ptr<Vertex> made(handle->mpVertex);
    scene.qscene()->addItem(handle);
    handle->setSelected(selected);
    RecordingDevice device;
    record(handle, device);
    QUOREL_COMPARE_NEAR(handle->mRadius, radius, 1e-9);
    delete handle;
}

void TestGVertex::invisibleHandleAsksNoPlugin()
{
    CountingPlugin plugin;
    GVertex handle(0, 0, true, nullptr);
    std::unique_ptr<Vertex> made(handle.mpVertex);
    handle.mbPaintVisible = false;
    RecordingDevice device;
    record(&handle, device);
    QVERIFY(plugin.net.paintCalls.isEmpty());
    QVERIFY(device.engine.calls.isEmpty());

    handle.mbPaintVisible = true;
    handle.mpVertex->vertexID = 33;
    plugin.net.paintAnswer = true;
    RecordingDevice taken;
    record(&handle, taken);
    QCOMPARE(plugin.net.paintCalls, (QList<QPair<int, long>>{qMakePair(65537, 33L)}));
    QVERIFY(taken.engine.calls.isEmpty());
}

void TestGVertex::drawingStyle_data()
{
    QTest::addColumn<int>("parentType");
    QTest::addColumn<bool>("borderSnap");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("drawnRadius");   // in units of mRadius; negative: 2 / zoom

    QTest::newRow("bus station handle: small dot") << int(NetItemType::GBusStationType) << true << 1 << 0.6;
    QTest::newRow("reduced-speed area handle: small dot") << int(NetItemType::GReduceSpeedAreaType) << true << 1 << 0.6;
    QTest::newRow("no border snap: small dot") << -1 << false << 1 << 0.6;
    QTest::newRow("border snap, end of link: full") << -1 << true << 1 << 1.0;
    QTest::newRow("image parent: one and a half") << int(NetItemType::GNetImage) << true << 3 << 1.5;
    QTest::newRow("guide line end: 2 / zoom") << -1 << true << 4 << -1.0;
}

void TestGVertex::drawingStyle()
{
    QFETCH(int, parentType);
    QFETCH(bool, borderSnap);
    QFETCH(int, kind);
    QFETCH(double, drawnRadius);
    DisplaySwitches switches;
    gNetDisplayConfig.mVertex_Radius = 1.0;
    SceneWithView scene;
    scene.view.setScaleValue(4.0);
    TypedItem parent(parentType);
    auto* handle = new GVertex(0, 0, true, nullptr);
    std::unique_ptr<Vertex> made(handle->mpVertex);
    std::unique_ptr<GVertex> owned(handle);
    if (parentType > 0)
        handle->setParentItem(&parent);
    handle->mbBorderSnap = borderSnap;
    handle->mVertexKind = kind;
    RecordingDevice device;
    record(handle, device);
    const QList<DrawCall> ellipses = device.calls(DrawCall::Ellipse);
    QCOMPARE(ellipses.size(), 1);
    const double r = drawnRadius < 0 ? 2.0 / 4.0 : drawnRadius * handle->mRadius;
    QCOMPARE(ellipses.first().rect, QRectF(-r, -r, 2 * r, 2 * r));
    QCOMPARE(ellipses.first().pen.color(), QColor(Qt::black));
    QCOMPARE(ellipses.first().brush.style(), Qt::RadialGradientPattern);
    if (parentType > 0)
        handle->setParentItem(nullptr);
}

void TestGVertex::batchMoveUpdatesRecordOnly()
{
    SceneWithView scene;
    scene.view.setBatchOperation(true);
    LinkUnderTest link(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)}, {3.0});
    link.record->centerLinePointsJson = points({QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)});
    GLink* item = link.build();
    const QList<QPointF> before = item->mlCenterPoint;
    GVertex* middle = item->mlGVertex.at(1);
    middle->setPos(50, 20);
    QCOMPARE(QPointF(middle->mpVertex->x, middle->mpVertex->y), QPointF(50, 20));
    QCOMPARE(pointAt(link.record->centerLinePointsJson, 1), QVector3D(50, 20, 0));
    QCOMPARE(item->mlCenterPoint, before);
}

void TestGVertex::moveRebuildsLinkAndAreas()
{
    SceneWithView scene;
    GConnectorArea* area = new GConnectorArea;
    std::unique_ptr<GConnectorArea> areaOwner(area);
    Junction junction(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)},
                      {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
    area->addGConnector(junction.connector());
    scene.scene.mlGConnectorArea.append(area);
    const QPolygonF before = area->mPolygon;
    GLink* link = junction.from->item.get();
    // Index 1 of three handles is next to the last: the downstream connector follows.
    link->mlGVertex.at(1)->setPos(50, 30);
    QCOMPARE(link->mlCenterPoint.at(1), QPointF(50, 30));
    QVERIFY(area->mPolygon != before);
    QCOMPARE(area->mPolygon, junction.connector()->polygon());
    scene.scene.mlGConnectorArea.clear();
    freeRemovedLaneConnectors(scene.scene);
}

void TestGVertex::secondHandleAdjustsBothEnds()
{
    SceneWithView scene;
    GConnectorArea upArea;
    GConnectorArea downArea;
    // Middle link L of three handles, a connector out of it and one into it.
    Junction junction(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)},
                      {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
    GLink* link = junction.from->item.get();
    LinkUnderTest up(7, {QVector3D(-120, 0, 0), QVector3D(-20, 0, 0)}, {3.0});
    up.build();
    Connector upRecord(7000, up.record.get(), junction.from->record.get());
    upRecord.mlLaneConnector.append(
        new LaneConnector(&upRecord, up.record->mlLane.at(0), junction.from->record->mlLane.at(0)));
    GConnector upItem(&upRecord, up.item.get(), link);
    upItem.buildGLaneConnectors();
    upItem.adjust();
    up.item->mlToGConnector.append(&upItem);
    link->mlFromGConnector.append(&upItem);
    auto cleanup = qScopeGuard([&] {
        upArea.removeGConnector(&upItem);
        downArea.removeGConnector(junction.connector());
        scene.scene.mlGConnectorArea.clear();
        link->mlFromGConnector.clear();
        up.item->mlToGConnector.clear();
    });
    upArea.addGConnector(&upItem);
    downArea.addGConnector(junction.connector());
    scene.scene.mlGConnectorArea << &upArea << &downArea;
    const QPolygonF upBefore = upArea.mPolygon;
    const QPolygonF downBefore = downArea.mPolygon;

    link->mlGVertex.at(1)->setPos(50, 25);
    QVERIFY(upArea.mPolygon != upBefore);
    QVERIFY(downArea.mPolygon != downBefore);
    QCOMPARE(upArea.mPolygon, upItem.polygon());
    QCOMPARE(downArea.mPolygon, junction.connector()->polygon());
}

void TestGVertex::routingToolsOutsideDrag()
{
    SceneWithView scene;
    LinkUnderTest link(1, eastward(100), {3.0});
    GLink* item = link.build();
    gRoutingTools.mlOneRouting.append(OneRouting());
    item->mlGVertex.last()->setPos(100, 10);
    QVERIFY(gRoutingTools.mlOneRouting.isEmpty());
    QVERIFY(!item->mlGVertex.last()->mbMoved);
}

void TestGVertex::storedPointListsFollow()
{
    SceneWithView scene;
    scene.view.setBatchOperation(true);
    const QList<QVector3D> line = {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)};
    LinkUnderTest link(1, line, {3.0, 3.0});
    link.record->mlVertex.at(1)->z = 4.0;
    link.record->centerLinePointsJson = points(line);
    link.record->mlLane.at(1)->centerLinePointsJson = points(line);
    link.record->mlLane.at(1)->leftBreakPointsJson = points(line);
    GLink* item = link.build();
    QCOMPARE(RoadItemTools::pointCount(link.record->mlLane.at(1)->leftBreakPointsJson), 3);
    item->mlGVertex.at(1)->setPos(55, -2);
    // Centre lines take the handle's height; borders keep theirs.
    QCOMPARE(pointAt(link.record->centerLinePointsJson, 1), QVector3D(55, -2, 4));
    QCOMPARE(pointAt(link.record->mlLane.at(1)->centerLinePointsJson, 1), QVector3D(55, -2, 4));
    QCOMPARE(pointAt(link.record->mlLane.at(1)->leftBreakPointsJson, 1), QVector3D(55, -2, 0));
    QCOMPARE(pointAt(link.record->mlLane.at(1)->leftBreakPointsJson, 0), QVector3D(0, 0, 0));
    QCOMPARE(pointAt(link.record->mlLane.at(1)->leftBreakPointsJson, 2), QVector3D(100, 0, 0));
    QVERIFY(link.record->mlLane.at(0)->centerLinePointsJson.isEmpty());
    QCOMPARE(item->mlGVertex.at(1)->mIndexInLink, 1);
}

void TestGVertex::noStoredPointListsStayEmpty()
{
    SceneWithView scene;
    LinkUnderTest link(1, eastward(100), {3.0});
    GLink* item = link.build();
    item->mlGVertex.last()->setPos(90, 5);
    QVERIFY(link.record->centerLinePointsJson.isEmpty());
    QVERIFY(link.record->leftBreakPointsJson.isEmpty());
    QVERIFY(link.record->mlLane.first()->centerLinePointsJson.isEmpty());
}

void TestGVertex::releaseAtPressCommitsNothing()
{
    SceneWithView scene;
    CountingPlugin plugin;
    QSignalSpy released(&scene.view, &GraphicsView::forVertexMouseRelease);
    LinkUnderTest link(1, eastward(100), {3.0});
    GLink* item = link.build();
    scene.scene.addItemToScene(item);
    GVertex* last = item->mlGVertex.last();
    drag(scene.qscene(), last->scenePos(), last->scenePos());
    QVERIFY(scene.scene.mlOneOper.isEmpty());
    QCOMPARE(released.count(), 0);
    QVERIFY(plugin.net.moves.isEmpty());
    QVERIFY(last->mpOldVertex);   // kept for the next press
    QCOMPARE(last->mIndexInLink, -1);
    scene.qscene()->removeItem(item);
}

void TestGVertex::dragMakesOneUndoRecord()
{
    SceneWithView scene;
    CountingPlugin plugin;
    QSignalSpy released(&scene.view, &GraphicsView::forVertexMouseRelease);
    LinkUnderTest link(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)}, {3.0});
    GLink* item = link.build();
    scene.scene.addItemToScene(item);
    gRoutingTools.mlOneRouting.append(OneRouting());
    GVertex* middle = item->mlGVertex.at(1);
    drag(scene.qscene(), QPointF(50, 0), QPointF(50, 10));

    QCOMPARE(QPointF(middle->mpVertex->x, middle->mpVertex->y), QPointF(50, 10));
    QCOMPARE(scene.scene.mlOneOper.size(), 1);
    const OneOper* oper = scene.scene.mlOneOper.first();
    QCOMPARE(oper->mOperName, QString::fromUtf8("断点移动"));
    QCOMPARE(oper->mlModifiedItem.size(), 1);
    const ModifiedItem* modified = oper->mlModifiedItem.first();
    QCOMPARE(modified->mItemType, 65537);
    QCOMPARE(modified->mItemId, middle->mpVertex->vertexID);
    QCOMPARE(modified->mModifyType, ModifiedItem::kDataChanged);
    QCOMPARE(modified->mOffset, QPointF(0, 0));
    const auto* backup = static_cast<const Vertex*>(modified->mpBackup);
    QCOMPARE(QPointF(backup->x, backup->y), QPointF(50, 0));
    QCOMPARE(middle->mpOldVertex, static_cast<Vertex*>(nullptr));
    QCOMPARE(middle->mIndexInLink, -1);
    QVERIFY(!middle->mbMoved);
    QVERIFY(gRoutingTools.mlOneRouting.isEmpty());
    QCOMPARE(released.count(), 1);
    QCOMPARE(plugin.net.moves, QList<int>{1});
    QCOMPARE(plugin.net.moveFrom, QPointF(50, 0));
    QCOMPARE(plugin.net.moveTo, QPointF(50, 10));
    scene.qscene()->removeItem(item);
    // The undo record frees the backup through the installed deleter.
    scene.scene.releaseOperInfo();
}

void TestGVertex::commitDetachesAreas()
{
    SceneWithView scene;
    auto* held = new GConnectorArea;
    auto* empty = new GConnectorArea;
    auto* other = new GConnectorArea;
    std::unique_ptr<GConnectorArea> heldOwner(held), emptyOwner(empty), otherOwner(other);
    Junction junction(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0)}, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
    Junction elsewhere(5, {QVector3D(0, 90, 0), QVector3D(100, 90, 0)}, {QVector3D(120, 90, 0), QVector3D(220, 90, 0)});
    held->addGConnector(junction.connector());
    other->addGConnector(elsewhere.connector());
    for (GConnectorArea* area : {held, empty, other}) {
        scene.scene.mlGConnectorArea.append(area);
        scene.scene.addItemToScene(area);
    }
    GLink* link = junction.from->item.get();
    scene.scene.addItemToScene(link);
    drag(scene.qscene(), QPointF(0, 0), QPointF(0, 10));

    // Regrouping may have made new areas; the emptied ones are gone, the other stays.
    QVERIFY(scene.scene.mlGConnectorArea.contains(other));
    QVERIFY(!scene.scene.mlGConnectorArea.contains(held));
    QVERIFY(!scene.scene.mlGConnectorArea.contains(empty));
    QCOMPARE(scene.scene.mlParkedGConnectorArea.size(), 2);
    QVERIFY(scene.scene.mlParkedGConnectorArea.contains(held));
    QVERIFY(scene.scene.mlParkedGConnectorArea.contains(empty));
    QCOMPARE(held->scene(), static_cast<QGraphicsScene*>(nullptr));
    QVERIFY(held->mlGConnector.isEmpty());
    QCOMPARE(other->mlGConnector, QList<GConnector*>{elsewhere.connector()});
    // The rebuilt lane connectors belong to their connector again.
    for (GLaneConnector* laneConnector : junction.connector()->mlGLaneConnector)
        QVERIFY(laneConnector->parentItem() != held);
    freeMadeAreas(scene.scene, {held, empty, other});
    scene.scene.mlParkedGConnectorArea.clear();
    scene.scene.mlGConnectorArea.clear();
    scene.qscene()->removeItem(link);
    scene.qscene()->removeItem(other);
    other->removeGConnector(elsewhere.connector());
    freeRemovedLaneConnectors(scene.scene);
    scene.scene.releaseOperInfo();
}

void TestGVertex::shortConnectorWarning_data()
{
    QTest::addColumn<QList<double>>("maxSpeeds");
    QTest::addColumn<QJsonValue>("allowsPopup");
    QTest::addColumn<QStringList>("messages");

    const QString text = QString::fromUtf8("连接段长度不建议小于3.33米，过于短小的连接段可能导致跟车行为异常");
    // 120 km/h at 10 steps per second: 3.33 m per step; the connector is 0.5 m long.
    QTest::newRow("fastest type 120 km/h") << QList<double>{60, 120} << QJsonValue(QJsonValue::Undefined)
                                           << QStringList{text};
    QTest::newRow("200 km/h and more are not counted") << QList<double>{120, 250} << QJsonValue(QJsonValue::Undefined)
                                                       << QStringList{text};
    QTest::newRow("pop-ups switched off") << QList<double>{120} << QJsonValue(false) << QStringList();
    QTest::newRow("pop-ups set to true") << QList<double>{120} << QJsonValue(true) << QStringList{text};
    QTest::newRow("no type below 200 km/h: never") << QList<double>{200} << QJsonValue(QJsonValue::Undefined)
                                                   << QStringList();
    QTest::newRow("slow types: step shorter than the connector") << QList<double>{1} << QJsonValue(QJsonValue::Undefined)
                                                                 << QStringList();
}

void TestGVertex::shortConnectorWarning()
{
    QFETCH(QList<double>, maxSpeeds);
    QFETCH(QJsonValue, allowsPopup);
    QFETCH(QStringList, messages);
    VehicleTypes types(maxSpeeds);
    Root root;
    if (!allowsPopup.isUndefined())
        root.configuration.insert("__allowspopup", allowsPopup);
    SceneWithView scene;
    Junction junction(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0)}, {QVector3D(100.5, 0, 0), QVector3D(200, 0, 0)});
    QVERIFY(junction.connector()->length(UnitOfMeasure::Metric) < 3.33);
    GLink* link = junction.from->item.get();
    scene.scene.addItemToScene(link);
    drag(scene.qscene(), QPointF(0, 0), QPointF(0, 5));
    QCOMPARE(root.gui.texts, messages);
    QCOMPARE(scene.scene.mlOneOper.size(), 1);   // the rest of the commit is the same
    freeMadeAreas(scene.scene);
    scene.qscene()->removeItem(link);
    freeRemovedLaneConnectors(scene.scene);
    scene.scene.releaseOperInfo();
}

void TestGVertex::borderSnap_data()
{
    QTest::addColumn<double>("releaseY");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("finalY");

    // Eastward link, one lane of 3 m at 1 m/px: the right border runs at y = 1.5.
    QTest::newRow("4 px from the border with Ctrl: snaps") << 5.5 << int(Qt::ControlModifier) << 1.5;
    QTest::newRow("6 px from the border with Ctrl: stays") << 7.5 << int(Qt::ControlModifier) << 7.5;
    QTest::newRow("4 px without Ctrl: stays") << 5.5 << int(Qt::NoModifier) << 5.5;
}

void TestGVertex::borderSnap()
{
    QFETCH(double, releaseY);
    QFETCH(int, modifiers);
    QFETCH(double, finalY);
    SceneWithView scene;
    LinkUnderTest link(1, eastward(100), {3.0});
    GLink* item = link.build();
    QCOMPARE(item->mlRightBreakPoint.first().y(), 1.5);
    scene.scene.addItemToScene(item);
    auto* handle = new GVertex(50, 30, true, nullptr);
    std::unique_ptr<Vertex> record(handle->mpVertex);
    std::unique_ptr<GVertex> owned(handle);
    handle->mbBorderSnap = true;
    scene.qscene()->addItem(handle);
    drag(scene.qscene(), QPointF(50, 30), QPointF(50, releaseY), Qt::KeyboardModifiers(modifiers));
    QUOREL_COMPARE_NEAR(handle->pos().x(), 50.0, 1e-9);
    QUOREL_COMPARE_NEAR(handle->pos().y(), finalY, 1e-9);
    scene.qscene()->removeItem(item);
}

QUOREL_TEST_MAIN(TestGVertex)
#include "tst_GVertex.moc"
