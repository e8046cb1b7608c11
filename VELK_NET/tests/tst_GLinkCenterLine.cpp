// The link centre-line item: break points, bounds and shape, the line and
// its direction arrow by style, the plug-in hooks, and the link labels.

#include "tests/common/QuorelTest.h"
#include "tst_areas_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/items/road/GLinkCenterLine.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"

using namespace AreasFixture;
using namespace RoadFixture;

namespace {

struct CentreLineSwitches : DisplaySwitches {
    CentreLineSwitches()
    {
        gNetDisplayConfig.mbLink_HideOrNot = false;
        gNetDisplayConfig.mbShowDetail = true;
        gNetDisplayConfig.mbSimuRunning = false;
        gNetDisplayConfig.mbLink_MidLine_DispOrNot = true;
        gNetDisplayConfig.mLink_MidLine_Style = 0;
        gNetDisplayConfig.mbLink_Id_DispOrNot = false;
        gNetDisplayConfig.mbLink_Name_DispOrNot = false;
    }
};

// A bus line as the link seams see it: a selectable scene item of type 65551,
// a record id, a name and its links.
struct FakeBusLine {
    struct Item : QGraphicsRectItem {
        int type() const override { return 65551; }
    } item;
    long id = 0;
    QString name;
    QList<GLink*> links;
    GBusLine* asLine() { return reinterpret_cast<GBusLine*>(this); }
    static FakeBusLine* of(GBusLine* line) { return reinterpret_cast<FakeBusLine*>(line); }
};

QStringList texts(const RecordingDevice& device)
{
    QStringList result;
    for (const DrawCall& call : device.calls(DrawCall::Text))
        result.append(call.text);
    return result;
}

} // namespace

class TestGLinkCenterLine : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(0.5); }
    void cleanup() { setScale(1.0); }

    void followsTheLink();
    void oneHandleLink();
    void lineStyle_data();
    void lineStyle();
    void hooksHideLineNotLabels_data();
    void hooksHideLineNotLabels();
    void simulationHidesLineAndLabels();
    void hiddenLinksCannotBeHit();
    void cacheBySimulation();
    void labels_data();
    void labels();
    void labelBeyondBorderNotDrawn();
    void busLineLabel_data();
    void busLineLabel();
};

void TestGLinkCenterLine::followsTheLink()
{
    CentreLineSwitches switches;
    LinkUnderTest link(1, {QVector3D(0, 0, 2), QVector3D(40, 0, 2), QVector3D(40, 30, 2)}, {3.0});
    GLink* item = link.build();
    GLinkCenterLine* line = item->mpCenterLine;
    QVERIFY(line);
    QCOMPARE(line->parentItem(), static_cast<QGraphicsItem*>(item));
    QCOMPARE(line->type(), 65554);
    QCOMPARE(line->mArrowSize, 2.0);
    QCOMPARE(line->mlLinePoint, (QList<QPointF>{QPointF(0, 0), QPointF(40, 0), QPointF(40, 30)}));
    QCOMPARE(line->zValue(), item->zValue());
    QCOMPARE(line->boundingRect(), item->boundingRect());
    link.record->mlVertex.at(2)->x = 60;
    line->adjust();
    QCOMPARE(line->mlLinePoint.last(), QPointF(60, 30));
}

void TestGLinkCenterLine::oneHandleLink()
{
    CentreLineSwitches switches;
    LinkUnderTest link(1, {QVector3D(5, 5, 0)}, {3.0});
    GLink* item = link.build();
    GLinkCenterLine* line = item->mpCenterLine;
    QCOMPARE(line->boundingRect(), QRectF());
    const QList<QPointF> before = line->mlLinePoint;
    line->adjust();
    QCOMPARE(line->mlLinePoint, before);
    RecordingDevice device;
    record(line, device);
    QVERIFY(device.calls(DrawCall::Line).isEmpty());
    QVERIFY(device.calls(DrawCall::Polygon).isEmpty());
}

void TestGLinkCenterLine::lineStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<double>("width");   // metres

    QTest::newRow("0 white solid") << 0 << QColor(Qt::white) << int(Qt::SolidLine) << 0.2;
    QTest::newRow("1 white dashed") << 1 << QColor(Qt::white) << int(Qt::DashLine) << 0.2;
    QTest::newRow("2 yellow solid") << 2 << QColor(Qt::yellow) << int(Qt::SolidLine) << 0.2;
    QTest::newRow("3 yellow dashed") << 3 << QColor(Qt::yellow) << int(Qt::DashLine) << 0.2;
    QTest::newRow("other: wide white solid") << 7 << QColor(Qt::white) << int(Qt::SolidLine) << 0.3;
}

void TestGLinkCenterLine::lineStyle()
{
    QFETCH(int, style);
    QFETCH(QColor, colour);
    QFETCH(int, penStyle);
    QFETCH(double, width);
    CentreLineSwitches switches;
    gNetDisplayConfig.mLink_MidLine_Style = style;
    LinkUnderTest link(1, {QVector3D(0, 0, 0), QVector3D(40, 0, 0), QVector3D(40, 30, 0)}, {3.0});
    GLink* item = link.build();
    RecordingDevice device;
    record(item->mpCenterLine, device);

    const QList<DrawCall> lines = device.calls(DrawCall::Line);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).points, QPolygonF(QVector<QPointF>{QPointF(40, 0), QPointF(40, 30)}));
    for (const DrawCall& call : lines) {
        QCOMPARE(call.pen.color(), colour);
        QCOMPARE(int(call.pen.style()), penStyle);
        QCOMPARE(call.pen.widthF(), width / 0.5);
        QCOMPARE(call.pen.capStyle(), Qt::RoundCap);
        QCOMPARE(call.pen.joinStyle(), Qt::RoundJoin);
    }
    // Arrow at the last handle, pointing south: outlined white, filled in the style's colour.
    const QList<DrawCall> heads = device.calls(DrawCall::Polygon);
    QCOMPARE(heads.size(), 1);
    QCOMPARE(heads.first().pen.color(), QColor(Qt::white));
    QCOMPARE(heads.first().pen.widthF(), 0.3 / 0.5);
    QCOMPARE(heads.first().brush.color(), colour);
    const QPolygonF head = heads.first().points;
    QCOMPARE(head.at(0), QPointF(40, 30));
    // h = 2 / 0.5 = 4 px; theta = 3 pi / 2, barbs 30 degrees either side of the way back.
    QUOREL_COMPARE_NEAR(head.at(1).x(), 40 - 2.0, 1e-9);
    QUOREL_COMPARE_NEAR(head.at(1).y(), 30 - 4.0 * std::sqrt(3.0) / 2.0, 1e-9);
    QUOREL_COMPARE_NEAR(head.at(2).x(), 40 + 2.0, 1e-9);
    QUOREL_COMPARE_NEAR(head.at(2).y(), 30 - 4.0 * std::sqrt(3.0) / 2.0, 1e-9);
}

void TestGLinkCenterLine::hooksHideLineNotLabels_data()
{
    QTest::addColumn<bool>("paintAnswer");
    QTest::addColumn<bool>("drawCentreLine");
    QTest::newRow("plug-in draws it") << true << true;
    QTest::newRow("plug-in says no centre line") << false << false;
}

void TestGLinkCenterLine::hooksHideLineNotLabels()
{
    QFETCH(bool, paintAnswer);
    QFETCH(bool, drawCentreLine);
    CentreLineSwitches switches;
    gNetDisplayConfig.mbLink_Id_DispOrNot = true;
    gNetDisplayConfig.mLink_Id_FontSize = 3;
    gNetDisplayConfig.mLink_Id_Color = "#0000ff";
    CountingPlugin plugin;
    plugin.net.paintAnswer = paintAnswer;
    plugin.net.drawCentreLine = drawCentreLine;
    LinkUnderTest link(9, eastward(100), {3.0});
    GLink* item = link.build();
    RecordingDevice device;
    record(item->mpCenterLine, device);
    QVERIFY(device.calls(DrawCall::Line).isEmpty());
    QVERIFY(device.calls(DrawCall::Polygon).isEmpty());
    QCOMPARE(plugin.net.paintCalls, (QList<QPair<int, long>>{qMakePair(65554, -1L)}));
    QCOMPARE(texts(device), QStringList{"9"});
}

void TestGLinkCenterLine::simulationHidesLineAndLabels()
{
    CentreLineSwitches switches;
    gNetDisplayConfig.mbSimuRunning = true;
    gNetDisplayConfig.mbLink_Id_DispOrNot = true;
    gNetDisplayConfig.mLink_Id_FontSize = 3;
    LinkUnderTest link(1, eastward(100), {3.0});
    GLink* item = link.build();
    RecordingDevice device;
    record(item->mpCenterLine, device);
    QVERIFY(device.engine.calls.isEmpty());
}

void TestGLinkCenterLine::hiddenLinksCannotBeHit()
{
    CentreLineSwitches switches;
    LinkUnderTest link(1, eastward(100), {3.0});
    GLink* item = link.build();
    GLinkCenterLine* line = item->mpCenterLine;
    const QPainterPath shown = line->shape();
    QCOMPARE(shown.elementCount(), 3);   // there and back to the start
    QCOMPARE(shown.elementAt(1).x, 100.0);
    gNetDisplayConfig.mbLink_HideOrNot = true;
    QVERIFY(line->shape().isEmpty());
    QCOMPARE(line->boundingRect(), QRectF());
    RecordingDevice device;
    record(line, device);
    QVERIFY(device.engine.calls.isEmpty());
}

void TestGLinkCenterLine::cacheBySimulation()
{
    CentreLineSwitches switches;
    LinkUnderTest link(1, eastward(100), {3.0});
    GLinkCenterLine* line = link.build()->mpCenterLine;
    QCOMPARE(line->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    QVERIFY(!line->mbCacheOn);
    gNetDisplayConfig.mbSimuRunning = true;
    line->cusSetCacheMode();
    QCOMPARE(line->cacheMode(), QGraphicsItem::NoCache);
    QVERIFY(!(line->flags() & QGraphicsItem::ItemSendsGeometryChanges));
    QVERIFY(!line->mbCacheOn);
    gNetDisplayConfig.mbSimuRunning = false;
    line->cusSetCacheMode();
    QCOMPARE(line->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    QVERIFY(line->flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QVERIFY(line->mbCacheOn);
}

void TestGLinkCenterLine::labels_data()
{
    QTest::addColumn<bool>("idOn");
    QTest::addColumn<bool>("nameOn");
    QTest::addColumn<bool>("routing");
    QTest::addColumn<int>("pluginKind");   // -1: no plug-in
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<QColor>>("colours");

    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    QTest::newRow("id") << true << false << false << -1 << QStringList{"12"} << QList<QColor>{blue};
    QTest::newRow("name") << false << true << false << -1 << QStringList{"Ring"} << QList<QColor>{green};
    QTest::newRow("id and name overlap") << true << true << false << -1 << QStringList{"12", "Ring"}
                                         << QList<QColor>{blue, green};
    QTest::newRow("routing shows the id in red") << true << false << true << -1 << QStringList{"12"}
                                                 << QList<QColor>{QColor(Qt::red)};
    QTest::newRow("plug-in kind 0 hides the labels") << true << true << false << 0 << QStringList()
                                                     << QList<QColor>();
    QTest::newRow("plug-in kind 0 hides the routing label") << false << false << true << 0 << QStringList()
                                                            << QList<QColor>();
    QTest::newRow("nothing switched on") << false << false << false << -1 << QStringList() << QList<QColor>();
}

void TestGLinkCenterLine::labels()
{
    QFETCH(bool, idOn);
    QFETCH(bool, nameOn);
    QFETCH(bool, routing);
    QFETCH(int, pluginKind);
    QFETCH(QStringList, expected);
    QFETCH(QList<QColor>, colours);
    CentreLineSwitches switches;
    gNetDisplayConfig.mbLink_Id_DispOrNot = idOn;
    gNetDisplayConfig.mLink_Id_FontSize = 4;
    gNetDisplayConfig.mLink_Id_Color = "#0000ff";
    gNetDisplayConfig.mbLink_Name_DispOrNot = nameOn;
    gNetDisplayConfig.mLink_Name_FontSize = 6;
    gNetDisplayConfig.mLink_Name_Color = "green";
    std::unique_ptr<CountingPlugin> plugin(pluginKind >= 0 ? new CountingPlugin : nullptr);
    if (plugin)
        plugin->net.labelKind = pluginKind;
    LinkUnderTest link(12, eastward(100), {3.0});
    link.record->linkName = "Ring";
    GLink* item = link.build();
    item->mbRoutingShowLabel = routing;

    RecordingDevice device;
    record(item->mpCenterLine, device);
    const QList<DrawCall> drawn = device.calls(DrawCall::Text);
    QCOMPARE(texts(device), expected);
    for (int i = 0; i < drawn.size(); ++i) {
        QCOMPARE(drawn.at(i).pen.color(), colours.at(i));
        // At the middle of the link, between its borders; an eastward link is not turned.
        const QPointF origin = drawn.at(i).transform.map(QPointF(0, 0));
        QUOREL_COMPARE_NEAR(origin.x(), 50.0, 1e-9);
        QUOREL_COMPARE_NEAR(origin.y(), 0.0, 1e-9);
        QUOREL_COMPARE_NEAR(drawn.at(i).transform.m12(), 0.0, 1e-12);
        QVERIFY(drawn.at(i).font.bold());
    }
    if (!drawn.isEmpty() && !routing)
        QCOMPARE(drawn.last().font.pointSizeF(), (nameOn ? 6 : 4) / 0.5);
}

void TestGLinkCenterLine::labelBeyondBorderNotDrawn()
{
    CentreLineSwitches switches;
    gNetDisplayConfig.mbLink_Id_DispOrNot = true;
    gNetDisplayConfig.mLink_Id_FontSize = 4;
    LinkUnderTest link(3, eastward(100), {3.0});
    GLink* item = link.build();
    // Half the stored length lies beyond the end of both borders.
    link.record->length = 400;
    RecordingDevice device;
    record(item->mpCenterLine, device);
    QVERIFY(texts(device).isEmpty());
}

void TestGLinkCenterLine::busLineLabel_data()
{
    QTest::addColumn<bool>("firstSelected");
    QTest::addColumn<bool>("secondSelected");
    QTest::addColumn<QString>("label");

    QTest::newRow("one of two selected: its name") << true << false << QString::fromUtf8("线路 名称:Line A");
    QTest::newRow("none selected: the count") << false << false << QString::fromUtf8("线路 条数:2");
    QTest::newRow("both selected: the count") << true << true << QString::fromUtf8("线路 条数:2");
}

void TestGLinkCenterLine::busLineLabel()
{
    QFETCH(bool, firstSelected);
    QFETCH(bool, secondSelected);
    QFETCH(QString, label);
    CentreLineSwitches switches;
    gNetDisplayConfig.mbLink_Id_DispOrNot = true;   // not drawn on a first link of bus lines
    gNetDisplayConfig.mLink_Id_FontSize = 4;
    GLinkSeams& seams = linkSeams();
    const GLinkSeams saved = seams;
    seams.busLineItem = [](GBusLine* line) -> QGraphicsItem* { return &FakeBusLine::of(line)->item; };
    seams.busLineId = [](GBusLine* line) { return FakeBusLine::of(line)->id; };
    seams.busLineName = [](GBusLine* line) { return FakeBusLine::of(line)->name; };
    seams.busLineLinks = [](GBusLine* line) { return FakeBusLine::of(line)->links; };

    SceneWithView scene;
    LinkUnderTest link(1, eastward(100), {3.0});
    GLink* item = link.build();
    FakeBusLine a;
    FakeBusLine b;
    a.id = 7;
    a.name = "Line A";
    b.id = 8;
    b.name = "Line B";
    for (FakeBusLine* line : {&a, &b}) {
        line->links = {item};
        line->item.setFlag(QGraphicsItem::ItemIsSelectable);
        scene.qscene()->addItem(&line->item);
        scene.scene.mlGBusLine.append(line->asLine());
    }
    a.item.setSelected(firstSelected);
    b.item.setSelected(secondSelected);
    // The user last pressed line A.
    scene.view.setCurrentItem(&a.item);

    RecordingDevice device;
    record(item->mpCenterLine, device);
    // Mixed scripts may reach the device in several runs of one text.
    QCOMPARE(texts(device).join(QString()), label);
    for (const DrawCall& call : device.calls(DrawCall::Text))
        QCOMPARE(call.pen.color(), QColor(Qt::black));
    QCOMPARE(item->mbBusLineSelected, firstSelected);
    QCOMPARE(item->mlGBusLine.size(), firstSelected ? 1 : 0);

    for (FakeBusLine* line : {&a, &b})
        scene.qscene()->removeItem(&line->item);
    scene.scene.mlGBusLine.clear();
    scene.view.setCurrentItem(nullptr);
    seams = saved;
}

QUOREL_TEST_MAIN(TestGLinkCenterLine)
#include "tst_GLinkCenterLine.moc"
