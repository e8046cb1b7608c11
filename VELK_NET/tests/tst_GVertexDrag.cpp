// Committing the drag of a link's handle on a network owned by its scene:
// the link's connectors leave their junction areas, emptied areas leave the
// scene, the connectors are rebuilt and grouped anew, the short-connector
// warning is shown once, items on vanished lane connectors are dealt with,
// and the move is recorded once for undo.

#include "tests/common/QuorelTest.h"
#include "tst_areas_fixture.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/signal/GSignalLamp.h"

#include <QtCore/QJsonArray>
#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>

using namespace AreasFixture;

namespace {

QList<QVector3D> polyline(const QList<QPointF>& points)
{
    QList<QVector3D> result;
    for (const QPointF& p : points)
        result.append(QVector3D(float(p.x()), float(p.y()), 0.0f));
    return result;
}

// A press there reaches the handle, not an item drawn over it.
bool pressReaches(QGraphicsScene* scene, const QPointF& at, GVertex* handle)
{
    return scene->itemAt(at, QTransform()) == handle;
}

// The union of the connectors' polygons, built as an area builds it.
QPolygonF unionOf(const QList<GConnector*>& connectors)
{
    QPolygonF result;
    for (GConnector* connector : connectors) {
        const QPolygonF polygon = connector->polygon();
        if (!polygon.isEmpty())
            result = result.isEmpty() ? polygon : result.united(polygon);
    }
    return result;
}

bool allParentedTo(const QList<GLaneConnector*>& laneConnectors, QGraphicsItem* parent)
{
    for (GLaneConnector* laneConnector : laneConnectors) {
        if (laneConnector->parentItem() != parent)
            return false;
    }
    return !laneConnectors.isEmpty();
}

// The connector belongs to exactly one area of the scene's list, and that
// area is its own, in the Qt scene, holding its lane connectors.
GConnectorArea* groupedArea(GraphicsScene* scene, GConnector* connector)
{
    GConnectorArea* found = nullptr;
    for (GConnectorArea* area : scene->mlGConnectorArea) {
        if (!area->mlGConnector.contains(connector))
            continue;
        if (found)
            return nullptr;
        found = area;
    }
    if (!found || connector->mpGConnectorArea != found || found->scene() != scene->scene()
        || !allParentedTo(connector->mlGLaneConnector, found))
        return nullptr;
    return found;
}

// Lane connectors replaced by a rebuild: none is in use any more, each is
// kept in the removed list and out of the registry.
bool replaced(GraphicsScene* scene, GConnector* connector, const QList<GLaneConnector*>& before)
{
    // The registry finds items by record id, which the new ones share: compare pointers.
    QList<GLaneConnector*> registered;
    for (GLaneConnector* laneConnector : scene->mlGLaneConnector)
        registered.append(laneConnector);
    for (GLaneConnector* old : before) {
        if (connector->mlGLaneConnector.contains(old) || registered.contains(old)
            || !scene->mlRemovedGLaneConnector.contains(old) || old->parentItem() != nullptr)
            return false;
    }
    return !before.isEmpty() && !connector->mlGLaneConnector.isEmpty();
}

// An item kind of this test standing on lane connectors, as lamps and
// detectors do: the scene moves it to the new lane connector of its record or
// takes it out.
struct Rider {
    GLaneConnector* on = nullptr;
    int reattached = 0;
    int removed = 0;
};
constexpr int kRiderType = QGraphicsItem::UserType + 9001;
QList<Rider*> gRiders;

void fileRiderKind()
{
    GConnectorSeams::OnLaneConnectorKind kind;
    kind.items = [](GraphicsScene*) {
        QList<void*> items;
        for (Rider* rider : gRiders)
            items.append(rider);
        return items;
    };
    kind.laneObject = [](void* item) -> ILaneObject* { return static_cast<Rider*>(item)->on; };
    kind.reattach = [](void* item, GLaneConnector* laneConnector) {
        auto* rider = static_cast<Rider*>(item);
        rider->on = laneConnector;
        ++rider->reattached;
    };
    kind.remove = [](GraphicsScene*, void* item) {
        auto* rider = static_cast<Rider*>(item);
        gRiders.removeOne(rider);
        ++rider->removed;
    };
    connectorSeams().onLaneConnector.insert(kRiderType, kind);
}

// A crossing: a -> b runs east through (120, 0); d -> e runs south through it.
// Both connectors form one junction area, made as the loader makes it.
struct Crossing {
    OwnedNet net{true};
    GLink* a = net.link(1, polyline({{0, 0}, {50, 0}, {100, 0}}));
    GLink* b = net.link(2, polyline({{140, 0}, {240, 0}}));
    GLink* d = net.link(3, polyline({{120, -100}, {120, -60}, {120, -20}}));
    GLink* e = net.link(4, polyline({{120, 60}, {120, 160}}));
    GConnector* ab = net.connect(7, a, b);
    GConnector* de = net.connect(8, d, e);
    GConnectorArea* area = nullptr;

    Crossing()
    {
        area = a->adjustToConnectorArea(false).value(0);
        d->adjustToConnectorArea(false);
    }
    GraphicsScene* scene() { return net.scene; }
    QGraphicsScene* qscene() { return net.scene->scene(); }
};

} // namespace

class TestGVertexDrag : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }
    void cleanup() { RoadFixture::setScale(1.0); }

    void releaseAtPressLeavesAreas();
    void connectorsRegroup_data();
    void connectorsRegroup();
    void emptiedAreasLeaveOnce();
    void areaNamingTheLinkIsRebuilt();
    void shortConnectorWarning_data();
    void shortConnectorWarning();
    void shortConnectorWarningBox();
    void twoMovesOneUndoRecord();
    void storedPointLists_data();
    void storedPointLists();
    void handleOutsideItsLinkList();
    void itemsOnLaneConnectorsFollow();
};

void TestGVertexDrag::releaseAtPressLeavesAreas()
{
    Crossing x;
    QVERIFY(x.area);
    QCOMPARE(x.area->mlGConnector, (QList<GConnector*>{x.ab, x.de}));
    CountingPlugin plugin;
    QSignalSpy released(x.net.view.get(), &GraphicsView::forVertexMouseRelease);
    const QList<GConnectorArea*> areas = x.scene()->mlGConnectorArea;
    const QPolygonF polygon = x.area->mPolygon;
    const QList<GLaneConnector*> laneConnectors = x.ab->mlGLaneConnector;
    GVertex* handle = x.a->mlGVertex.first();
    QVERIFY(pressReaches(x.qscene(), QPointF(0, 0), handle));

    drag(x.qscene(), QPointF(0, 0), QPointF(0, 0));
    QCOMPARE(x.scene()->mlGConnectorArea, areas);
    QCOMPARE(x.area->mlGConnector, (QList<GConnector*>{x.ab, x.de}));
    QCOMPARE(x.area->mPolygon, polygon);
    QVERIFY(x.scene()->mlRemovedGConnectorArea.isEmpty());
    QCOMPARE(x.ab->mlGLaneConnector, laneConnectors);
    QVERIFY(allParentedTo(laneConnectors, x.area));
    QVERIFY(x.scene()->mlOneOper.isEmpty());
    QCOMPARE(released.count(), 0);
    QVERIFY(plugin.net.moves.isEmpty());
}

void TestGVertexDrag::connectorsRegroup_data()
{
    QTest::addColumn<bool>("moveCrossingLink");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<bool>("staysInJunction");

    // The east link's first handle tilts it a little: its connector still crosses.
    QTest::newRow("junction kept: the connector leaves and joins again")
        << false << QPointF(0, 0) << QPointF(0, 6) << true;
    // The south link's end moves 100 px west: its connector no longer meets the other.
    QTest::newRow("junction left: the connector gets an area of its own")
        << true << QPointF(120, -20.5) << QPointF(20, -20.5) << false;
}

void TestGVertexDrag::connectorsRegroup()
{
    QFETCH(bool, moveCrossingLink);
    QFETCH(QPointF, press);
    QFETCH(QPointF, release);
    QFETCH(bool, staysInJunction);
    Crossing x;
    QVERIFY(x.area);
    GLink* link = moveCrossingLink ? x.d : x.a;
    GConnector* moved = moveCrossingLink ? x.de : x.ab;
    GConnector* other = moveCrossingLink ? x.ab : x.de;
    GVertex* handle = moveCrossingLink ? link->mlGVertex.last() : link->mlGVertex.first();
    QVERIFY(pressReaches(x.qscene(), press, handle));
    const QList<GLaneConnector*> movedBefore = moved->mlGLaneConnector;
    const QList<GLaneConnector*> otherBefore = other->mlGLaneConnector;

    drag(x.qscene(), press, release);
    QCOMPARE(QPointF(handle->mpVertex->x, handle->mpVertex->y), handle->pos());
    QVERIFY(handle->pos() != press);

    // The moved connector is rebuilt; the other one keeps its lane connectors.
    QVERIFY(replaced(x.scene(), moved, movedBefore));
    QCOMPARE(other->mlGLaneConnector, otherBefore);
    QCOMPARE(groupedArea(x.scene(), other), x.area);
    QVERIFY(x.scene()->mlRemovedGConnectorArea.isEmpty());
    if (staysInJunction) {
        // It left the area and joined it again, now last.
        QCOMPARE(x.scene()->mlGConnectorArea, QList<GConnectorArea*>{x.area});
        QCOMPARE(x.area->mlGConnector, (QList<GConnector*>{other, moved}));
        QCOMPARE(groupedArea(x.scene(), moved), x.area);
    } else {
        QVERIFY(moved->polygon().intersected(other->polygon()).isEmpty());
        QCOMPARE(x.area->mlGConnector, QList<GConnector*>{other});
        GConnectorArea* own = groupedArea(x.scene(), moved);
        QVERIFY(own);
        QVERIFY(own != x.area);
        QCOMPARE(own->mlGConnector, QList<GConnector*>{moved});
        QCOMPARE(x.scene()->mlGConnectorArea, (QList<GConnectorArea*>{x.area, own}));
        QCOMPARE(own->mPolygon, unionOf({moved}));
    }
    // Each area's outline is rebuilt from the connectors it now holds.
    QCOMPARE(x.area->mPolygon, unionOf(x.area->mlGConnector));
    QCOMPARE(x.scene()->mlOneOper.size(), 1);
}

void TestGVertexDrag::emptiedAreasLeaveOnce()
{
    // A short link in a junction: its connector in and its connector out
    // share one area; another area of the list has no connector at all.
    OwnedNet net(true);
    GLink* in = net.link(1, polyline({{0, 0}, {100, 0}}));
    GLink* link = net.link(2, polyline({{110, 0}, {120, 0}, {130, 0}}));
    GLink* out = net.link(3, polyline({{140, 0}, {240, 0}}));
    GConnector* up = net.connect(7, in, link);
    GConnector* down = net.connect(8, link, out);
    auto* empty = new GConnectorArea;
    auto* shared = new GConnectorArea;
    shared->addGConnector(up);
    shared->addGConnector(down);
    for (GConnectorArea* area : {empty, shared}) {
        net.scene->mlGConnectorArea.append(area);
        net.scene->addItemToScene(area);
    }
    GVertex* middle = link->mlGVertex.at(1);
    QVERIFY(pressReaches(net.scene->scene(), QPointF(120, 0), middle));

    drag(net.scene->scene(), QPointF(120, 0), QPointF(120, 3));
    // Both areas are emptied (the shared one by its second connector) and kept once each.
    QCOMPARE(net.scene->mlRemovedGConnectorArea, (QList<GConnectorArea*>{empty, shared}));
    QVERIFY(!net.scene->mlGConnectorArea.contains(empty));
    QVERIFY(!net.scene->mlGConnectorArea.contains(shared));
    QCOMPARE(empty->scene(), static_cast<QGraphicsScene*>(nullptr));
    QCOMPARE(shared->scene(), static_cast<QGraphicsScene*>(nullptr));
    QVERIFY(shared->mlGConnector.isEmpty());
    QVERIFY(shared->childItems().isEmpty());
    // Regrouped into the scene's areas anew.
    QVERIFY(groupedArea(net.scene, up));
    QVERIFY(groupedArea(net.scene, down));
}

void TestGVertexDrag::areaNamingTheLinkIsRebuilt()
{
    // A connector that names the link as its from-link but is not (yet) filed
    // with it: its area is rebuilt all the same. An area of an unrelated
    // connector is left alone.
    OwnedNet net(true);
    GLink* before = net.link(1, polyline({{-100, 0}, {-10, 0}}));
    GLink* link = net.link(2, polyline({{0, 0}, {100, 0}, {200, 0}}));
    GLink* after = net.link(3, polyline({{220, 0}, {300, 0}}));
    GLink* far1 = net.link(4, polyline({{0, 300}, {100, 300}}));
    GLink* far2 = net.link(5, polyline({{120, 300}, {200, 300}}));
    net.connect(7, before, link);
    GConnector* unfiled = net.connect(8, link, after);
    QVERIFY(link->mlToGConnector.removeOne(unfiled));
    GConnector* unrelated = net.connect(9, far1, far2);
    auto* naming = new GConnectorArea;
    auto* elsewhere = new GConnectorArea;
    naming->addGConnector(unfiled);
    elsewhere->addGConnector(unrelated);
    const QPolygonF stale(QRectF(500, 500, 1, 1));
    for (GConnectorArea* area : {naming, elsewhere}) {
        area->mPolygon = stale;
        area->setPolygon(stale);
        net.scene->mlGConnectorArea.append(area);
        net.scene->addItemToScene(area);
    }
    QVERIFY(pressReaches(net.scene->scene(), QPointF(100, 0), link->mlGVertex.at(1)));

    drag(net.scene->scene(), QPointF(100, 0), QPointF(100, 4));
    QCOMPARE(naming->mPolygon, unionOf({unfiled}));
    QCOMPARE(naming->mlGConnector, QList<GConnector*>{unfiled});
    QCOMPARE(elsewhere->mPolygon, stale);
    QVERIFY(net.scene->mlGConnectorArea.contains(naming));
    QVERIFY(net.scene->mlGConnectorArea.contains(elsewhere));
}

void TestGVertexDrag::shortConnectorWarning_data()
{
    QTest::addColumn<double>("downstreamGap");
    QTest::addColumn<QJsonValue>("allowsPopup");
    QTest::addColumn<int>("boxes");

    // 120 km/h at 10 steps per second: 3.33 m per step; the upstream connector is 0.5 m long.
    QTest::newRow("one short connector: one box") << 40.0 << QJsonValue(QJsonValue::Undefined) << 1;
    QTest::newRow("two short connectors: still one box") << 0.5 << QJsonValue(QJsonValue::Undefined) << 1;
    QTest::newRow("pop-ups switched off: no box") << 0.5 << QJsonValue(false) << 0;
    QTest::newRow("pop-up setting null: boxes allowed") << 0.5 << QJsonValue(QJsonValue::Null) << 1;
}

void TestGVertexDrag::shortConnectorWarning()
{
    QFETCH(double, downstreamGap);
    QFETCH(QJsonValue, allowsPopup);
    QFETCH(int, boxes);
    VehicleTypes types({60, 120, 250});
    Root root;
    if (!allowsPopup.isUndefined())
        root.configuration.insert("__allowspopup", allowsPopup);
    CountingPlugin plugin;
    OwnedNet net(true);
    GLink* in = net.link(1, polyline({{0, 0}, {100, 0}}));
    GLink* link = net.link(2, polyline({{100.5, 0}, {150, 0}, {200, 0}}));
    GLink* out = net.link(3, polyline({{200 + downstreamGap, 0}, {400, 0}}));
    GConnector* up = net.connect(7, in, link);
    GConnector* down = net.connect(8, link, out);
    in->adjustToConnectorArea(false);
    link->adjustToConnectorArea(false);
    QVERIFY(up->length(UnitOfMeasure::Metric) < 3.33);
    QCOMPARE(down->length(UnitOfMeasure::Metric) < 3.33, downstreamGap < 3.33);
    const QList<GLaneConnector*> upBefore = up->mlGLaneConnector;
    const QList<GLaneConnector*> downBefore = down->mlGLaneConnector;
    QVERIFY(pressReaches(net.scene->scene(), QPointF(150, 0), link->mlGVertex.at(1)));

    drag(net.scene->scene(), QPointF(150, 0), QPointF(150, 2));
    const QString text = QString::fromUtf8("连接段长度不建议小于3.33米，过于短小的连接段可能导致跟车行为异常");
    QCOMPARE(root.gui.texts, QStringList(QVector<QString>(boxes, text).toList()));
    // The rest of the commit does not depend on the box.
    QVERIFY(replaced(net.scene, up, upBefore));
    QVERIFY(replaced(net.scene, down, downBefore));
    QVERIFY(groupedArea(net.scene, up));
    QVERIFY(groupedArea(net.scene, down));
    QCOMPARE(plugin.net.moves, QList<int>{1});
    QCOMPARE(net.scene->mlOneOper.size(), 1);
}

// The box itself: no title and no parent, the warning icon and the design's
// window icon, through the message seam.
void TestGVertexDrag::shortConnectorWarningBox()
{
    VehicleTypes types({120});
    Root root;
    QList<MessageSeam::Message> shown;
    MessageSeam::setHandler([&shown](const MessageSeam::Message& message) {
        shown.append(message);
        return int(QMessageBox::Ok);
    });
    const auto restore = qScopeGuard([] { MessageSeam::setHandler(MessageSeam::Handler()); });
    OwnedNet net(true);
    GLink* in = net.link(1, polyline({{0, 0}, {100, 0}}));
    GLink* link = net.link(2, polyline({{100.5, 0}, {150, 0}, {200, 0}}));
    net.connect(7, in, link);
    in->adjustToConnectorArea(false);
    QVERIFY(pressReaches(net.scene->scene(), QPointF(150, 0), link->mlGVertex.at(1)));

    drag(net.scene->scene(), QPointF(150, 0), QPointF(150, 2));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QString());
    QCOMPARE(shown.first().text, QString::fromUtf8("连接段长度不建议小于3.33米，过于短小的连接段可能导致跟车行为异常"));
    QCOMPARE(shown.first().icon, QMessageBox::Warning);
    QCOMPARE(shown.first().windowIcon, QStringLiteral(":/Resources/images/images/VELK-icons_00.gif"));
    QCOMPARE(shown.first().parent, static_cast<QWidget*>(nullptr));
    QVERIFY(root.gui.texts.isEmpty());
}

void TestGVertexDrag::twoMovesOneUndoRecord()
{
    CountingPlugin plugin;
    OwnedNet net(true);
    QSignalSpy released(net.view.get(), &GraphicsView::forVertexMouseRelease);
    GLink* link = net.link(1, polyline({{0, 0}, {50, 0}, {100, 0}}));
    GVertex* middle = link->mlGVertex.at(1);
    middle->mpVertex->z = 2.5;
    QVERIFY(pressReaches(net.scene->scene(), QPointF(50, 0), middle));

    dragAlong(net.scene->scene(), {QPointF(50, 0), QPointF(50, 10), QPointF(60, 20)});
    QCOMPARE(QPointF(middle->mpVertex->x, middle->mpVertex->y), QPointF(60, 20));
    QCOMPARE(net.scene->mlOneOper.size(), 1);
    const OneOper* oper = net.scene->mlOneOper.first();
    QCOMPARE(oper->mlModifiedItem.size(), 1);
    const auto* backup = static_cast<const Vertex*>(oper->mlModifiedItem.first()->mpBackup);
    QVERIFY(backup != middle->mpVertex);
    QCOMPARE(backup->vertexID, middle->mpVertex->vertexID);
    QCOMPARE(QVector3D(float(backup->x), float(backup->y), float(backup->z)), QVector3D(50, 0, 2.5));
    QCOMPARE(middle->mpOldVertex, static_cast<Vertex*>(nullptr));
    // The view and the plug-in hear of the whole drag once.
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.first().at(2).toDouble(), 50.0);
    QCOMPARE(released.first().at(5).toDouble(), 20.0);
    QCOMPARE(plugin.net.moves, QList<int>{1});
    QCOMPARE(plugin.net.moveFrom, QPointF(50, 0));
    QCOMPARE(plugin.net.moveTo, QPointF(60, 20));
}

void TestGVertexDrag::storedPointLists_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("no stored lists: none appears") << false;
    QTest::newRow("stored lists: point 1 follows the whole drag") << true;
}

void TestGVertexDrag::storedPointLists()
{
    QFETCH(bool, stored);
    OwnedNet net(true);
    const QList<QVector3D> points = polyline({{0, 0}, {50, 0}, {100, 0}});
    Link* record = RoadFixture::makeLinkRecord(1, points, {3.0, 3.0});
    net.linkRecords.append(record);
    record->mlVertex.at(1)->z = 4.0;
    if (stored) {
        // The link's borders are those of its outer lanes.
        const QJsonObject list = RoadItemTools::toJson(points);
        record->centerLinePointsJson = list;
        record->leftBreakPointsJson = list;
        record->rightBreakPointsJson = list;
        record->mlLane.at(0)->centerLinePointsJson = list;
        record->mlLane.at(0)->rightBreakPointsJson = list;
        record->mlLane.at(1)->leftBreakPointsJson = list;
    }
    auto* link = new GLink(record, false);
    net.scene->mlGLink.append(link);
    net.scene->addItemToScene(link);
    QVERIFY(pressReaches(net.scene->scene(), QPointF(50, 0), link->mlGVertex.at(1)));

    dragAlong(net.scene->scene(), {QPointF(50, 0), QPointF(50, 10), QPointF(60, 20)});
    auto pointAt = [](const QJsonObject& object, int i) {
        const QJsonObject p = object.value("data").toArray().at(i).toObject();
        return QVector3D(float(p.value("x").toDouble()), float(p.value("y").toDouble()),
                         float(p.value("z").toDouble()));
    };
    if (!stored) {
        for (const QJsonObject* object : {&record->centerLinePointsJson, &record->leftBreakPointsJson,
                                          &record->rightBreakPointsJson})
            QVERIFY(object->isEmpty());
        for (const Lane* lane : record->mlLane) {
            QVERIFY(lane->centerLinePointsJson.isEmpty());
            QVERIFY(lane->leftBreakPointsJson.isEmpty());
            QVERIFY(lane->rightBreakPointsJson.isEmpty());
        }
        return;
    }
    // Centre lines take the handle's height, borders keep theirs; other points stay.
    QCOMPARE(pointAt(record->centerLinePointsJson, 1), QVector3D(60, 20, 4));
    QCOMPARE(pointAt(record->leftBreakPointsJson, 1), QVector3D(60, 20, 0));
    QCOMPARE(pointAt(record->rightBreakPointsJson, 1), QVector3D(60, 20, 0));
    QCOMPARE(pointAt(record->mlLane.at(0)->centerLinePointsJson, 1), QVector3D(60, 20, 4));
    QCOMPARE(pointAt(record->mlLane.at(0)->rightBreakPointsJson, 1), QVector3D(60, 20, 0));
    QCOMPARE(pointAt(record->mlLane.at(1)->leftBreakPointsJson, 1), QVector3D(60, 20, 0));
    QCOMPARE(pointAt(record->centerLinePointsJson, 0), QVector3D(0, 0, 0));
    QCOMPARE(pointAt(record->centerLinePointsJson, 2), QVector3D(100, 0, 0));
    QVERIFY(record->mlLane.at(1)->centerLinePointsJson.isEmpty());
}

void TestGVertexDrag::handleOutsideItsLinkList()
{
    // A handle of the link whose record is not among the link's handles: the
    // plug-in is not told and the stored lists stay; the move is still recorded.
    CountingPlugin plugin;
    Vertex own(999, 50, 30);
    OwnedNet net(true);
    const QList<QVector3D> points = polyline({{0, 0}, {50, 0}, {100, 0}});
    GLink* link = net.link(1, points);
    link->mpLink->centerLinePointsJson = RoadItemTools::toJson(points);
    const QJsonObject storedBefore = link->mpLink->centerLinePointsJson;
    auto* stray = new GVertex(link, &own);
    QVERIFY(pressReaches(net.scene->scene(), QPointF(50, 30), stray));

    drag(net.scene->scene(), QPointF(50, 30), QPointF(55, 35));
    QCOMPARE(QPointF(own.x, own.y), QPointF(55, 35));
    QVERIFY(plugin.net.moves.isEmpty());
    QCOMPARE(link->mpLink->centerLinePointsJson, storedBefore);
    QCOMPARE(net.scene->mlOneOper.size(), 1);
    QCOMPARE(net.scene->mlOneOper.first()->mlModifiedItem.first()->mItemId, 999L);
    delete stray;
}

void TestGVertexDrag::itemsOnLaneConnectorsFollow()
{
    // Two lane pairs into the link, an item of ours on each and a signal lamp
    // on the second. The second pair is dropped from the connector before the
    // drag: its items go, the other moves onto the rebuilt lane connector of
    // its record.
    fileRiderKind();
    auto unfile = qScopeGuard([] {
        connectorSeams().onLaneConnector.remove(kRiderType);
        gRiders.clear();
    });
    std::unique_ptr<LaneConnector> vanished;   // outlives the items that refer to it
    OwnedNet net(true);
    GLink* in = net.link(1, polyline({{0, 0}, {100, 0}}), {3.0, 3.0});
    GLink* link = net.link(2, polyline({{120, 0}, {170, 0}, {220, 0}}), {3.0, 3.0});
    GConnector* connector = net.connect(7, in, link);
    in->adjustToConnectorArea(false);
    QCOMPARE(connector->mlGLaneConnector.size(), 2);
    Rider kept;
    Rider dropped;
    kept.on = connector->mlGLaneConnector.at(0);
    dropped.on = connector->mlGLaneConnector.at(1);
    gRiders = {&kept, &dropped};
    const long keptId = kept.on->id();
    GLaneConnector* keptBefore = kept.on;
    auto* lampRecord = new SignalLamp();   // the lamp owns it
    lampRecord->signalLampID = 70;
    lampRecord->laneID = int(dropped.on->mpFromGLane->id());
    lampRecord->toLaneID = int(dropped.on->mpToGLane->id());
    auto* lamp = new GSignalLamp(static_cast<ILaneConnector*>(dropped.on), lampRecord);
    net.scene->addItemToList(lamp);
    vanished.reset(connector->mpConnector->mlLaneConnector.takeAt(1));
    QVERIFY(pressReaches(net.scene->scene(), QPointF(170, 0), link->mlGVertex.at(1)));

    drag(net.scene->scene(), QPointF(170, 0), QPointF(170, 5));
    QCOMPARE(connector->mlGLaneConnector.size(), 1);
    QCOMPARE(kept.reattached, 1);
    QCOMPARE(kept.removed, 0);
    QVERIFY(kept.on != keptBefore);
    QCOMPARE(kept.on, connector->mlGLaneConnector.first());
    QCOMPARE(kept.on->id(), keptId);
    QCOMPARE(dropped.removed, 1);
    QCOMPARE(dropped.reattached, 0);
    QCOMPARE(gRiders, QList<Rider*>{&kept});
    QVERIFY(!net.scene->mlGSignalLamp.contains(lamp));
    QVERIFY(net.scene->mlRemovedGSignalLamp.contains(lamp));
}

QUOREL_TEST_MAIN(TestGVertexDrag)
#include "tst_GVertexDrag.moc"
