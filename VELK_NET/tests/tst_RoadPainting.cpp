// What links and lanes draw, rendered into images: the link fill colours,
// border lines and corner marks, selection and mouse rules, the lane lines,
// highlights, virtual-lane separators, stop line and the link labels.

#include "tests/common/QuorelTest.h"
#include "tst_road_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <functional>
#include <memory>

using namespace RoadFixture;

namespace {

// Scene point (0, 0) lands on image pixel kOrigin.
const QPoint kOrigin(20, 60);

QImage render(const std::function<void(QPainter*)>& draw, QSize size = QSize(240, 120))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(kOrigin);
    draw(&painter);
    painter.end();
    return image;
}

QRgb pixelAt(const QImage& image, double x, double y)
{
    return image.pixel(kOrigin.x() + int(x), kOrigin.y() + int(y));
}

bool sameColour(QRgb pixel, QColor colour)
{
    return qAlpha(pixel) == 255 && QColor(pixel).rgb() == colour.rgb();
}

// Pixels in the band of scene rows y0..y1 (x from 0 to 60) that are neither
// transparent nor black.
int litPixelsInRows(const QImage& image, int y0, int y1)
{
    int lit = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x <= 60; ++x) {
            const QRgb p = pixelAt(image, x, y);
            if (qAlpha(p) > 0 && (qRed(p) > 40 || qGreen(p) > 40 || qBlue(p) > 40))
                ++lit;
        }
    }
    return lit;
}

int pixelsOfColour(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (sameColour(image.pixel(x, y), colour))
                ++count;
        }
    }
    return count;
}

void paintLinkAndLanes(QPainter* painter, GLink* link)
{
    link->paint(painter, nullptr, nullptr);
    for (GLane* lane : link->mlGLane)
        lane->paint(painter, nullptr, nullptr);
}

struct ViewGuard {
    std::unique_ptr<GraphicsView> view{new GraphicsView()};
    ViewGuard() { gpView = view.get(); }
    ~ViewGuard() { gpView = nullptr; }
};

} // namespace

class TestRoadPainting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linkFillColour_data();
    void linkFillColour();
    void hiddenLinksDrawNothing();
    void selectedLinkThatIsNotEditableIsDeselected();
    void rightClickDoesNotSelect();
    void cornerMarks_data();
    void cornerMarks();
    void laneLinesBetweenLanes();
    void laneLineStyleOfBothSwitches();
    void routeHighlightOnlyWhileEditing_data();
    void routeHighlightOnlyWhileEditing();
    void customWidthWithoutTypeEntry();
    void virtualLaneSeparators();
    void stopLine();
    void linkLabels_data();
    void linkLabels();
};

void TestRoadPainting::init()
{
    // 0.1 m per pixel: a 1 m mark is 10 pixels.
    setScale(0.1);
    cleanup();
    setScale(0.1);
}

void TestRoadPainting::cleanup()
{
    NetDisplayConfig& config = gNetDisplayConfig;
    config.mbSimuRunning = false;
    config.mbShowDetail = true;
    config.mbLink_HideOrNot = false;
    config.mbLink_SideLine_DispOrNot = false;
    config.mLink_SideLine_Style = 0;
    config.mbLink_DiyColor_DispOrNot = false;
    config.mbLink_DiyWidth_DispOrNot = false;
    config.mLink_DiyColor_CurrRule.clear();
    config.mLink_DiyWidth_CurrRule.clear();
    config.linkTypeColorObj.clear();
    config.linkTypeWidthObj.clear();
    config.mbLane_LeftLine_DispOrNot = false;
    config.mbLane_RightLine_DispOrNot = false;
    config.mLane_LeftLine_Style = 0;
    config.mLane_RightLine_Style = 0;
    config.mbLane_MidLine_DispOrNot = false;
    config.mbLane_Virtual_DispOrNot = false;
    config.mbLink_StopLine_DispOrNot = false;
    config.mbLink_Id_DispOrNot = false;
    config.mbLink_Name_DispOrNot = false;
    setScale(1.0);
}

void TestRoadPainting::linkFillColour_data()
{
    QTest::addColumn<double>("meanSpeed");
    QTest::addColumn<bool>("listedAndSelected");
    QTest::addColumn<QString>("typeColour");   // colour entry for the link's type, when any
    QTest::addColumn<QColor>("expected");

    QTest::newRow("plain: black") << 0.0 << false << QString() << QColor(Qt::black);
    QTest::newRow("mean speed 10 of 60") << 10.0 << false << QString() << QColor("#8B0000");
    QTest::newRow("mean speed 20 of 60") << 20.0 << false << QString() << QColor("#FFA500");
    QTest::newRow("mean speed 40 of 60") << 40.0 << false << QString() << QColor("#006400");
    QTest::newRow("listed in the selection window and selected") << 0.0 << true << QString() << QColor(Qt::yellow);
    QTest::newRow("by road type with an entry") << 0.0 << false << QString("#0000FF") << QColor(Qt::blue);
    QTest::newRow("by road type without entry keeps the speed colour")
        << 10.0 << false << QString("-") << QColor("#8B0000");
}

void TestRoadPainting::linkFillColour()
{
    QFETCH(double, meanSpeed);
    QFETCH(bool, listedAndSelected);
    QFETCH(QString, typeColour);
    QFETCH(QColor, expected);
    LinkUnderTest link(1, eastward(100.0), {3.0});
    link.record->limitSpeed = 60.0;
    link.record->linkType = QStringLiteral("主干道");
    GLink* item = link.build();
    item->mMeanSpeed = meanSpeed;
    if (listedAndSelected) {
        item->mbSelectionListMark = true;
        item->setSelected(true);
    }
    if (!typeColour.isEmpty()) {
        gNetDisplayConfig.mbLink_DiyColor_DispOrNot = true;
        gNetDisplayConfig.mLink_DiyColor_CurrRule = netTextTable()[6];
        if (typeColour != "-")
            gNetDisplayConfig.linkTypeColorObj.insert(QStringLiteral("主干道"), typeColour);
    }
    const QImage image = render([item](QPainter* p) { item->paint(p, nullptr, nullptr); });
    QCOMPARE(item->mColor.rgb(), expected.rgb());
    QVERIFY(sameColour(pixelAt(image, 50, 0), expected));
}

void TestRoadPainting::hiddenLinksDrawNothing()
{
    ViewGuard view;
    LinkUnderTest link(2, eastward(100.0), {3.0});
    GLink* item = link.build();
    gNetDisplayConfig.mbLink_HideOrNot = true;
    gNetDisplayConfig.mbLink_StopLine_DispOrNot = true;
    const QImage image = render([item](QPainter* p) { paintLinkAndLanes(p, item); });
    QCOMPARE(pixelsOfColour(image, Qt::black) + pixelsOfColour(image, Qt::white), 0);
    QVERIFY(item->boundingRect().isEmpty());
}

void TestRoadPainting::selectedLinkThatIsNotEditableIsDeselected()
{
    QGraphicsScene scene;
    LinkUnderTest link(3, eastward(100.0), {3.0});
    GLink* item = link.build();
    scene.addItem(item);
    item->setSelected(true);
    item->mbEditable = false;
    render([item](QPainter* p) { item->paint(p, nullptr, nullptr); });
    QVERIFY(!item->isSelected());
    item->setSelected(true);
    QVERIFY(!item->isSelected());
    scene.removeItem(item);
}

void TestRoadPainting::rightClickDoesNotSelect()
{
    QGraphicsScene scene;
    LinkUnderTest link(4, eastward(100.0), {3.0});
    GLink* item = link.build();
    scene.addItem(item);
    auto press = [&scene, item](Qt::MouseButton button) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(button);
        event.setButtons(button);
        event.setScenePos(QPointF(50, 0));
        event.setPos(QPointF(50, 0));
        scene.sendEvent(item, &event);
    };
    press(Qt::RightButton);
    QVERIFY(!item->isSelected());
    press(Qt::LeftButton);
    QVERIFY(item->isSelected());
    scene.removeItem(item);
}

void TestRoadPainting::cornerMarks_data()
{
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<QColor>("atFirstLeftPoint");

    // Link 10 px wide: the first left-border point is (0, -5); the selected
    // link's red border (8 px) lies under the yellow 15 px square.
    QTest::newRow("editing: yellow mark") << false << QColor(Qt::yellow);
    QTest::newRow("simulating: border only") << true << QColor(Qt::red);
}

void TestRoadPainting::cornerMarks()
{
    QFETCH(bool, simulating);
    QFETCH(QColor, atFirstLeftPoint);
    QGraphicsScene scene;
    LinkUnderTest link(5, eastward(100.0), {1.0});
    GLink* item = link.build();
    scene.addItem(item);
    item->setSelected(true);
    gNetDisplayConfig.mbSimuRunning = simulating;
    const QImage image = render([item](QPainter* p) { item->paint(p, nullptr, nullptr); });
    QVERIFY(sameColour(pixelAt(image, 2, -4), atFirstLeftPoint));
    QVERIFY(sameColour(pixelAt(image, 50, -5), Qt::red));
    // The circle at the first right-border point (0, 5).
    QCOMPARE(sameColour(pixelAt(image, -3, 5), Qt::yellow), !simulating);
    scene.removeItem(item);
}

void TestRoadPainting::laneLinesBetweenLanes()
{
    ViewGuard view;
    // Three 3 m lanes: lane 1 from y 45 to 15, lane 2 to -15, lane 3 to -45.
    LinkUnderTest link(6, eastward(200.0), {3.0, 3.0, 3.0});
    GLink* item = link.build();
    gNetDisplayConfig.mbLane_LeftLine_DispOrNot = true;
    const QImage image = render([item](QPainter* p) { paintLinkAndLanes(p, item); }, QSize(240, 130));
    // Dashes from 0 to 6 m (60 px) along the borders between lanes.
    QVERIFY(sameColour(pixelAt(image, 30, 15), Qt::white));
    QVERIFY(sameColour(pixelAt(image, 30, -15), Qt::white));
    // None at the right edge of lane 1, none in the 9 m gap.
    QVERIFY(!sameColour(pixelAt(image, 30, 44), Qt::white));
    QVERIFY(!sameColour(pixelAt(image, 100, 15), Qt::white));
}

void TestRoadPainting::laneLineStyleOfBothSwitches()
{
    ViewGuard view;
    LinkUnderTest link(7, eastward(200.0), {3.0, 3.0});
    GLink* item = link.build();
    gNetDisplayConfig.mbLane_LeftLine_DispOrNot = true;
    gNetDisplayConfig.mLane_LeftLine_Style = 0;
    gNetDisplayConfig.mbLane_RightLine_DispOrNot = true;
    gNetDisplayConfig.mLane_RightLine_Style = 3;
    const QImage image = render([item](QPainter* p) { paintLinkAndLanes(p, item); });
    // The border between the lanes lies at y 0: yellow and dashed.
    int yellow = 0;
    int other = 0;
    for (int x = 0; x < 58; ++x) {
        if (sameColour(pixelAt(image, x, 0), Qt::yellow))
            ++yellow;
        else
            ++other;
    }
    QVERIFY(yellow > 0);
    QVERIFY(other > 0);
    QCOMPARE(pixelsOfColour(image, Qt::white), 0);
}

void TestRoadPainting::routeHighlightOnlyWhileEditing_data()
{
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("joint");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("editing: yellow") << false << false << QColor(Qt::yellow);
    QTest::newRow("editing, joint link: orange") << false << true << QColor(243, 152, 0);
    QTest::newRow("simulating: the link colour") << true << false << QColor(Qt::black);
}

void TestRoadPainting::routeHighlightOnlyWhileEditing()
{
    QFETCH(bool, simulating);
    QFETCH(bool, joint);
    QFETCH(QColor, expected);
    LinkUnderTest link(8, eastward(100.0), {3.0});
    GLink* item = link.build();
    gNetDisplayConfig.mbSimuRunning = simulating;
    const QImage image = render([item, joint](QPainter* p) {
        item->paint(p, nullptr, nullptr);
        // Set after the link's own paint, which recomputes the flags from the scene.
        item->mbOtherRoutingSelected = true;
        item->mbRoutingJoint = joint;
        item->mlGLane.at(0)->paint(p, nullptr, nullptr);
    });
    QVERIFY(sameColour(pixelAt(image, 50, 0), expected));
}

void TestRoadPainting::customWidthWithoutTypeEntry()
{
    // A 2 m lane on a 2 m link; custom widths by type, with and without an entry.
    LinkUnderTest link(9, eastward(100.0), {2.0});
    link.record->linkType = QStringLiteral("主干道");
    GLink* item = link.build();
    item->mColor = Qt::black;   // the link's own paint is left out here
    gNetDisplayConfig.mbLink_DiyWidth_DispOrNot = true;
    gNetDisplayConfig.mLink_DiyWidth_CurrRule = netTextTable()[6];
    GLane* lane = item->mlGLane.at(0);
    QImage image = render([lane](QPainter* p) { lane->paint(p, nullptr, nullptr); });
    QVERIFY(qAlpha(pixelAt(image, 50, 8)) > 0);
    QCOMPARE(qAlpha(pixelAt(image, 50, 14)), 0);
    gNetDisplayConfig.linkTypeWidthObj.insert(QStringLiteral("主干道"), 4.0);
    image = render([lane](QPainter* p) { lane->paint(p, nullptr, nullptr); });
    QVERIFY(qAlpha(pixelAt(image, 50, 18)) > 0);
}

void TestRoadPainting::virtualLaneSeparators()
{
    ViewGuard view;
    // A shared 3.5 m lane: four virtual lanes, separators on the right edges of
    // numbers 1 to 3 at +8, 0 and -8 px; none on number 0's edge (+17.5 px).
    LinkUnderTest link(10, eastward(100.0), {3.5});
    link.record->mlLane.first()->actionType = QStringLiteral("机非共享");
    GLink* item = link.build();
    QCOMPARE(item->mlGLane.at(0)->virtualLaneCount(), 4);
    gNetDisplayConfig.mbLane_Virtual_DispOrNot = true;
    const QImage image = render([item](QPainter* p) { paintLinkAndLanes(p, item); });
    QVERIFY(litPixelsInRows(image, 7, 8) > 0);
    QVERIFY(litPixelsInRows(image, -1, 0) > 0);
    QVERIFY(litPixelsInRows(image, -9, -8) > 0);
    QCOMPARE(litPixelsInRows(image, 11, 14), 0);
    QCOMPARE(litPixelsInRows(image, -14, -11), 0);
}

void TestRoadPainting::stopLine()
{
    LinkUnderTest link(11, eastward(100.0), {3.0});
    GLink* item = link.build();
    const auto draw = [item](QPainter* p) { paintLinkAndLanes(p, item); };
    QCOMPARE(pixelsOfColour(render(draw), Qt::white), 0);
    gNetDisplayConfig.mbLink_StopLine_DispOrNot = true;
    const QImage image = render(draw);
    QVERIFY(sameColour(pixelAt(image, 99, 0), Qt::white) || sameColour(pixelAt(image, 100, 0), Qt::white));
    gNetDisplayConfig.mbShowDetail = false;
    QCOMPARE(pixelsOfColour(render(draw), Qt::white), 0);
}

void TestRoadPainting::linkLabels_data()
{
    QTest::addColumn<bool>("routingLabel");
    QTest::addColumn<bool>("idSwitch");
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("routing shown: red id") << true << true << false << true << QColor(Qt::red) << true;
    QTest::newRow("id switch: configured colour") << false << true << false << true << QColor(Qt::blue) << true;
    QTest::newRow("no switch: nothing") << false << false << false << true << QColor(Qt::blue) << false;
    QTest::newRow("simulating: nothing") << true << true << true << true << QColor(Qt::red) << false;
    QTest::newRow("no detail: nothing") << true << true << false << false << QColor(Qt::red) << false;
}

void TestRoadPainting::linkLabels()
{
    QFETCH(bool, routingLabel);
    QFETCH(bool, idSwitch);
    QFETCH(bool, simulating);
    QFETCH(bool, detail);
    QFETCH(QColor, colour);
    QFETCH(bool, drawn);
    setScale(1.0);
    // Record length 200 px: the label stands at 100 px, between the borders.
    LinkUnderTest link(88, eastward(200.0), {40.0});
    GLink* item = link.build();
    item->mLabelFontSize = 20.0;
    item->setRoutingShowLabel(routingLabel);
    NetDisplayConfig& config = gNetDisplayConfig;
    config.mbLink_Id_DispOrNot = idSwitch;
    config.mLink_Id_FontSize = 20;
    config.mLink_Id_Color = QStringLiteral("#0000FF");
    config.mbSimuRunning = simulating;
    config.mbShowDetail = detail;
    const QImage image = render([item](QPainter* p) { item->paintLinkLabel(p); }, QSize(260, 120));
    QCOMPARE(pixelsOfColour(image, colour) > 0, drawn);
    // Labels never leave the middle of the link.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 60; ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
}

QUOREL_TEST_MAIN(TestRoadPainting)
#include "tst_RoadPainting.moc"
