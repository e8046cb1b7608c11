// Lane connector painting, shape and bounds: border styles and dashes, the
// routing and bus-line fills, the selection, the centre line with its
// arrowhead while a simulation runs, and what the user can hit with the
// connector areas hidden. Drawn into an image at 0.05 m per pixel, so that
// 0.2 m pens are 4 pixels wide and dashes 40 pixels long with 20-pixel gaps.

#include "tests/common/QuorelTest.h"
#include "tst_GLaneConnector_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/connector/GLaneConnectorSeams.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

using namespace LaneConnectorFixture;
using RoadFixture::setScale;

namespace {

// Stand-ins for routings: only their addresses are used, through the seams below.
int gRoutingA = 0;
int gRoutingB = 0;
GRouting* const kHeldRouting = reinterpret_cast<GRouting*>(&gRoutingA);
GRouting* const kGoneRouting = reinterpret_cast<GRouting*>(&gRoutingB);

// A pressed bus line: only its item type matters here.
class PressedBusLine : public QGraphicsRectItem
{
public:
    int type() const override { return 65551; }
};

bool sameColour(QRgb actual, const QColor& expected)
{
    return qRed(actual) == expected.red() && qGreen(actual) == expected.green() && qBlue(actual) == expected.blue();
}

} // namespace

#define QCOMPARE_PIXEL(image, x, y, colour)                                                          \
    do {                                                                                             \
        const QRgb pixel = (image).pixel((x), (y));                                                 \
        if (!sameColour(pixel, (colour)))                                                           \
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")                     \
                                 .arg(x).arg(y).arg(QColor(pixel).name()).arg(QColor(colour).name()))); \
    } while (false)

class TestGLaneConnectorPaint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void borderStyles_data();
    void borderStyles();
    void leftBorderYellowDashes();
    void routingFillHidesBorders_data();
    void routingFillHidesBorders();
    void busLineFill_data();
    void busLineFill();
    void simulationDrawsOnlyCentreLine();
    void selectedWithAreasHidden();
    void hiddenConnectorsDrawNothing();
    void shapeAndBounds();
    void hitsWithAreasHidden();

private:
    // A lane connector with a left border at y = 20, centre line at y = 50 and
    // right border at y = 80, from x = 10 to x = 190.
    GLaneConnector* straightItem();
    QImage render(GLaneConnector* item);

    std::unique_ptr<JunctionUnderTest> mJunction;
    // The display switches the tests change (the configuration is a QObject, not copyable).
    struct Switches {
        bool hide, areaHide, left, right, mid, detail, running;
        int leftStyle, rightStyle, midStyle;
    } mSavedSwitches{};
    GLaneConnectorSeams mSavedSeams;
    long (*mSavedRoutingId)(GRouting*) = nullptr;
};

void TestGLaneConnectorPaint::init()
{
    const NetDisplayConfig& saved = gNetDisplayConfig;
    mSavedSwitches = {saved.mbConn_HideOrNot, saved.mbConn_Area_HideOrNot, saved.mbConn_LeftLine_DispOrNot,
                      saved.mbConn_RightLine_DispOrNot, saved.mbConn_MidLine_DispOrNot, saved.mbShowDetail,
                      saved.mbSimuRunning, saved.mConn_LeftLine_Style, saved.mConn_RightLine_Style,
                      saved.mConn_MidLine_Style};
    mSavedSeams = laneConnectorSeams();
    mSavedRoutingId = netItemSeams().routingId;
    NetDisplayConfig& config = gNetDisplayConfig;
    config.mbConn_HideOrNot = false;
    config.mbConn_Area_HideOrNot = false;
    config.mbConn_LeftLine_DispOrNot = false;
    config.mbConn_RightLine_DispOrNot = false;
    config.mbConn_MidLine_DispOrNot = false;
    config.mConn_LeftLine_Style = 0;
    config.mConn_RightLine_Style = 0;
    config.mConn_MidLine_Style = 0;
    config.mbShowDetail = true;
    config.mbSimuRunning = false;
    setScale(1.0);
}

void TestGLaneConnectorPaint::cleanup()
{
    mJunction.reset();
    NetDisplayConfig& config = gNetDisplayConfig;
    config.mbConn_HideOrNot = mSavedSwitches.hide;
    config.mbConn_Area_HideOrNot = mSavedSwitches.areaHide;
    config.mbConn_LeftLine_DispOrNot = mSavedSwitches.left;
    config.mbConn_RightLine_DispOrNot = mSavedSwitches.right;
    config.mbConn_MidLine_DispOrNot = mSavedSwitches.mid;
    config.mbShowDetail = mSavedSwitches.detail;
    config.mbSimuRunning = mSavedSwitches.running;
    config.mConn_LeftLine_Style = mSavedSwitches.leftStyle;
    config.mConn_RightLine_Style = mSavedSwitches.rightStyle;
    config.mConn_MidLine_Style = mSavedSwitches.midStyle;
    laneConnectorSeams() = mSavedSeams;
    netItemSeams().routingId = mSavedRoutingId;
    gpView = nullptr;
    gpScene = nullptr;
}

GLaneConnector* TestGLaneConnectorPaint::straightItem()
{
    mJunction = straightOn(10.0, {4.0});
    mJunction->build({{0, 0}});
    setScale(0.05);
    GLaneConnector* item = mJunction->laneConnector(0);
    item->mlLeftBreakPoint = {QPointF(10, 20), QPointF(190, 20)};
    item->mlRightBreakPoint = {QPointF(10, 80), QPointF(190, 80)};
    item->mlCenterPoint = {QPointF(10, 50), QPointF(190, 50)};
    item->mlCenterLinePoint = item->mlCenterPoint;
    item->calculateLaneLinePoint(item->mlLeftBreakPoint, item->mlLeftLaneLine);
    item->calculateLaneLinePoint(item->mlRightBreakPoint, item->mlRightLaneLine);
    item->calculateLaneLinePoint(item->mlCenterPoint, item->mlCenterLaneLine);
    item->adjustShapeAndRect();
    item->calcPolygon();
    return item;
}

QImage TestGLaneConnectorPaint::render(GLaneConnector* item)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    return image;
}

void TestGLaneConnectorPaint::borderStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("inDash");
    QTest::addColumn<QColor>("inGap");

    // Pixel 60 lies in the gap after the first dash (10-50 px, gap 50-70 px).
    QTest::newRow("0 white solid") << 0 << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("1 white dashed") << 1 << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("2 yellow solid") << 2 << QColor(Qt::yellow) << QColor(Qt::yellow);
    QTest::newRow("other values keep the red pen") << 7 << QColor(Qt::red) << QColor(Qt::red);
}

void TestGLaneConnectorPaint::borderStyles()
{
    QFETCH(int, style);
    QFETCH(QColor, inDash);
    QFETCH(QColor, inGap);

    GLaneConnector* item = straightItem();
    gNetDisplayConfig.mbConn_RightLine_DispOrNot = true;
    gNetDisplayConfig.mConn_RightLine_Style = style;
    const QImage image = render(item);
    QCOMPARE_PIXEL(image, 30, 80, inDash);
    QCOMPARE_PIXEL(image, 60, 80, inGap);
    // The left border's switch is off.
    QCOMPARE_PIXEL(image, 30, 20, QColor(Qt::black));
}

void TestGLaneConnectorPaint::leftBorderYellowDashes()
{
    GLaneConnector* item = straightItem();
    gNetDisplayConfig.mbConn_LeftLine_DispOrNot = true;
    gNetDisplayConfig.mConn_LeftLine_Style = 3;
    const QImage image = render(item);
    // Dashes 10-50 and 70-110 px (2 m), gaps 50-70 and 110-130 px (1 m).
    QCOMPARE_PIXEL(image, 30, 20, QColor(Qt::yellow));
    QCOMPARE_PIXEL(image, 60, 20, QColor(Qt::black));
    QCOMPARE_PIXEL(image, 90, 20, QColor(Qt::yellow));
    QCOMPARE_PIXEL(image, 120, 20, QColor(Qt::black));
    QCOMPARE_PIXEL(image, 100, 80, QColor(Qt::black));
}

void TestGLaneConnectorPaint::routingFillHidesBorders_data()
{
    QTest::addColumn<bool>("heldByScene");
    QTest::newRow("selected routing held by the scene") << true;
    QTest::newRow("selected routing the scene no longer holds") << false;
}

void TestGLaneConnectorPaint::routingFillHidesBorders()
{
    QFETCH(bool, heldByScene);

    GraphicsScene scene;
    gpScene = &scene;
    netItemSeams().routingId = [](GRouting* routing) -> long { return routing == kHeldRouting ? 501 : 502; };
    laneConnectorSeams().routingSelected = [](GRouting*) { return true; };
    GLaneConnector* item = straightItem();
    item->mlGRouting.append(heldByScene ? kHeldRouting : kGoneRouting);
    scene.mlGRouting.append(kHeldRouting);
    gNetDisplayConfig.mbConn_LeftLine_DispOrNot = true;
    const QImage image = render(item);
    scene.mlGRouting.clear();

    if (heldByScene) {
        QCOMPARE_PIXEL(image, 100, 35, QColor(Qt::yellow));
        // No border lines: just outside the left border stays dark.
        QCOMPARE_PIXEL(image, 100, 18, QColor(Qt::black));
    } else {
        QCOMPARE_PIXEL(image, 100, 35, QColor(Qt::black));
        QCOMPARE_PIXEL(image, 100, 18, QColor(Qt::white));
    }
}

void TestGLaneConnectorPaint::busLineFill_data()
{
    QTest::addColumn<bool>("throughBothLinks");
    QTest::addColumn<bool>("busLine");
    QTest::addColumn<bool>("busLineSelected");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("bus line through it") << true << true << false << QColor(Qt::gray);
    QTest::newRow("highlighted bus line through it") << true << true << true << QColor(255, 235, 205);
    QTest::newRow("no bus line") << true << false << false << QColor(Qt::black);
    QTest::newRow("pressed bus line elsewhere") << false << true << false << QColor(Qt::black);
}

void TestGLaneConnectorPaint::busLineFill()
{
    QFETCH(bool, throughBothLinks);
    QFETCH(bool, busLine);
    QFETCH(bool, busLineSelected);
    QFETCH(QColor, fill);

    GraphicsView view;
    gpView = &view;
    PressedBusLine pressed;
    view.setCurrentItem(&pressed);
    laneConnectorSeams().busLineHoldsLinks = throughBothLinks
        ? [](QGraphicsItem*, const Link* from, const Link* to) { return from && to; }
        : [](QGraphicsItem*, const Link*, const Link*) { return false; };
    GLaneConnector* item = straightItem();
    item->setIsBusLine(busLine);
    item->setBusLineSelected(busLineSelected);
    const QImage image = render(item);
    QCOMPARE_PIXEL(image, 100, 35, fill);
}

void TestGLaneConnectorPaint::simulationDrawsOnlyCentreLine()
{
    GraphicsScene scene;
    gpScene = &scene;
    netItemSeams().routingId = [](GRouting*) -> long { return 501; };
    laneConnectorSeams().routingSelected = [](GRouting*) { return true; };
    GLaneConnector* item = straightItem();
    item->mlGRouting.append(kHeldRouting);
    scene.mlGRouting.append(kHeldRouting);
    gNetDisplayConfig.mbSimuRunning = true;
    gNetDisplayConfig.mbConn_LeftLine_DispOrNot = true;
    gNetDisplayConfig.mbConn_MidLine_DispOrNot = true;
    const QImage image = render(item);
    scene.mlGRouting.clear();

    QCOMPARE_PIXEL(image, 100, 35, QColor(Qt::black));
    QCOMPARE_PIXEL(image, 100, 18, QColor(Qt::black));
    QCOMPARE_PIXEL(image, 100, 50, QColor(Qt::white));
    // Arrowhead strokes of 2 m (40 px) from (190, 50), 30° off the westward direction:
    // their midpoints lie at (190 - 20 cos 30°, 50 ∓ 20 sin 30°).
    QCOMPARE_PIXEL(image, 173, 40, QColor(Qt::white));
    QCOMPARE_PIXEL(image, 173, 60, QColor(Qt::white));
    QCOMPARE_PIXEL(image, 173, 30, QColor(Qt::black));

    // Without detail nothing is left to draw.
    gNetDisplayConfig.mbShowDetail = false;
    QCOMPARE_PIXEL(render(item), 100, 50, QColor(Qt::black));
}

void TestGLaneConnectorPaint::selectedWithAreasHidden()
{
    GLaneConnector* item = straightItem();
    gNetDisplayConfig.mbConn_Area_HideOrNot = true;
    gNetDisplayConfig.mbConn_MidLine_DispOrNot = true;
    gNetDisplayConfig.mConn_MidLine_Style = 2;
    QCOMPARE_PIXEL(render(item), 100, 50, QColor(Qt::yellow));
    // The item became selectable while painting.
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
    item->setSelected(true);
    QCOMPARE_PIXEL(render(item), 100, 50, QColor(Qt::red));

    // With the areas shown again it is no longer selectable (and so not selected).
    gNetDisplayConfig.mbConn_Area_HideOrNot = false;
    QCOMPARE_PIXEL(render(item), 100, 50, QColor(Qt::yellow));
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
}

void TestGLaneConnectorPaint::hiddenConnectorsDrawNothing()
{
    GLaneConnector* item = straightItem();
    gNetDisplayConfig.mbConn_HideOrNot = true;
    gNetDisplayConfig.mbConn_LeftLine_DispOrNot = true;
    gNetDisplayConfig.mbConn_MidLine_DispOrNot = true;
    const QImage image = render(item);
    QCOMPARE_PIXEL(image, 30, 20, QColor(Qt::black));
    QCOMPARE_PIXEL(image, 100, 50, QColor(Qt::black));
    QVERIFY(item->boundingRect().isEmpty());
    QVERIFY(item->shape().isEmpty());
}

void TestGLaneConnectorPaint::shapeAndBounds()
{
    GLaneConnector* item = straightItem();
    QVERIFY(item->shape().contains(QPointF(100, 35)));
    QCOMPARE(item->boundingRect(), item->mRect);
    // mRect: the outline grown by 5 m (100 px) left and top, 10 m (200 px) right and bottom.
    QCOMPARE(item->mRect, QRectF(QPointF(-90, -80), QPointF(390, 280)));

    gNetDisplayConfig.mbConn_Area_HideOrNot = true;
    const QPainterPath shape = item->shape();
    QVERIFY(shape.contains(QPointF(100, 50)));
    QVERIFY(!shape.contains(QPointF(100, 35)));
    // A 0.2 m (4 px) stroke, bounded with 0.2 m more on every side.
    QCOMPARE(item->boundingRect(), shape.boundingRect().adjusted(-4, -4, 4, 4));

    item->mlCenterLinePoint.clear();
    QVERIFY(item->shape().isEmpty());
}

void TestGLaneConnectorPaint::hitsWithAreasHidden()
{
    GLaneConnector* item = straightItem();
    gNetDisplayConfig.mbConn_Area_HideOrNot = true;
    QGraphicsScene scene;
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    GConnector* connector = mJunction->item.get();
    scene.addItem(connector);
    const QList<QGraphicsItem*> onCentre = scene.items(QPointF(100, 50));
    const QList<QGraphicsItem*> beside = scene.items(QPointF(100, 35));
    scene.removeItem(connector);

    QVERIFY(onCentre.contains(item));
    QVERIFY(!onCentre.contains(connector));
    QVERIFY(!beside.contains(item));
    QVERIFY(!beside.contains(connector));
}

QUOREL_TEST_MAIN(TestGLaneConnectorPaint)
#include "tst_GLaneConnectorPaint.moc"
