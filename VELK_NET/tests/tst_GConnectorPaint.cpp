// The connector's relations and drawing: bus-line marks of its lane
// connectors, the routings through it, and what paint() puts into an image
// (selection outline, id and name labels, red routing labels, plug-in hooks).

#include "tests/common/QuorelTest.h"
#include "tst_connector_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/plugin/CustomerNet.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsRectItem>

using namespace ConnectorFixture;
using RoadFixture::setScale;

namespace {

// Stand-ins for the bus line, routing and decision point items of later stages.
struct FakeBusLine {
    long id;
};

struct FakeDecisionPoint;

struct FakeRouting {
    QList<QList<GLink*>> pieces;
    FakeDecisionPoint* decisionPoint = nullptr;
};

struct FakeDecisionPoint {
    bool selected = false;
    QList<GRouting*> routings;
};

GBusLine* asBusLine(FakeBusLine& line)
{
    return reinterpret_cast<GBusLine*>(&line);
}

GRouting* asRouting(FakeRouting& routing)
{
    return reinterpret_cast<GRouting*>(&routing);
}

void fillSeams()
{
    GConnectorSeams& seams = connectorSeams();
    seams.busLineId = [](GBusLine* line) { return reinterpret_cast<FakeBusLine*>(line)->id; };
    seams.routingRunsFromTo = [](GRouting* routing, GLink* from, GLink* to) {
        for (const QList<GLink*>& piece : reinterpret_cast<FakeRouting*>(routing)->pieces) {
            for (int i = 0; i + 1 < piece.size(); ++i) {
                if (piece.at(i) == from && piece.at(i + 1) == to)
                    return true;
            }
        }
        return false;
    };
    seams.decisionPointRoutings = [](GDecisionPoint* point) {
        return reinterpret_cast<FakeDecisionPoint*>(point)->routings;
    };
    seams.routingDecisionPoint = [](GRouting* routing) {
        return reinterpret_cast<GDecisionPoint*>(reinterpret_cast<FakeRouting*>(routing)->decisionPoint);
    };
    seams.decisionPointSelected = [](GDecisionPoint* point) {
        return reinterpret_cast<FakeDecisionPoint*>(point)->selected;
    };
}

// Plug-in hooks: a label kind and font, or drawing the connector itself.
class LabelHooks : public CustomerNet
{
public:
    void labelNameAndFont(int, long, int& labelKind, double& fontSize) override
    {
        labelKind = kind;
        fontSize = 10.0;
    }
    bool paint(int type, long, QPainter*) override { return drawsItself && type == 65540; }
    int kind = 1;
    bool drawsItself = false;
};

// An item the view last pressed, of the bus-line kind.
class PressedBusLine : public QGraphicsRectItem
{
public:
    int type() const override { return 65551; }
};

constexpr int kImageWidth = 240;
constexpr int kImageHeight = 120;

// The connector painted into an image whose top left is scene point (0, -60).
QImage render(GConnector* connector, double turnDegrees = 0.0, QPointF turnAround = QPointF())
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Shapes unsmoothed, so that thin pens and filled text keep their full colour.
    QPainter painter(&image);
    painter.translate(0, 60);
    if (turnDegrees != 0.0) {
        painter.translate(turnAround);
        painter.rotate(turnDegrees);
        painter.translate(-turnAround);
    }
    connector->paint(&painter, nullptr, nullptr);
    return image;
}

bool near(QRgb pixel, QColor colour)
{
    return qAlpha(pixel) > 200 && qAbs(qRed(pixel) - colour.red()) < 40 && qAbs(qGreen(pixel) - colour.green()) < 40
           && qAbs(qBlue(pixel) - colour.blue()) < 40;
}

int count(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), colour))
                ++n;
        }
    }
    return n;
}

// Bounding box of the pixels of a colour.
QRect extent(const QImage& image, QColor colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), colour))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

int differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qAlpha(p) - qAlpha(q)) > 128 || qAbs(qGreen(p) - qGreen(q)) > 128)
                ++n;
        }
    }
    return n;
}

const QColor kIdColour(0, 255, 0);
const QColor kNameColour(0, 0, 255);
const QColor kRed(255, 0, 0);

// Two straight links 20 px apart around scene point (100, 0); eastward unless
// westward is asked for.
struct PaintScene {
    ConnectorScene net;
    GLink* from = nullptr;
    GLink* to = nullptr;
    GConnector* connector = nullptr;

    explicit PaintScene(bool westward = false)
    {
        if (westward) {
            from = net.addLink(1, {QVector3D(200, 0, 0), QVector3D(110, 0, 0)}, {3.5, 3.5});
            to = net.addLink(2, {QVector3D(90, 0, 0), QVector3D(0, 0, 0)}, {3.5, 3.5});
        } else {
            from = net.addLink(1, {QVector3D(0, 0, 0), QVector3D(90, 0, 0)}, {3.5, 3.5});
            to = net.addLink(2, {QVector3D(110, 0, 0), QVector3D(200, 0, 0)}, {3.5, 3.5});
        }
        connector = net.addConnector(12, from, to, {{1, 1}, {2, 2}});
        connector->mpConnector->connName = QStringLiteral("N");
    }
};

} // namespace

class TestGConnectorPaint : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        setScale(1.0);
        gNetDisplayConfig.init();
        gNetDisplayConfig.mbShowDetail = true;
        gNetDisplayConfig.mbSimuRunning = false;
        gNetDisplayConfig.mbConn_Id_DispOrNot = false;
        gNetDisplayConfig.mConn_Id_Color = kIdColour.name();
        gNetDisplayConfig.mConn_Id_FontSize = 10;
        gNetDisplayConfig.mConn_Name_Color = kNameColour.name();
        gNetDisplayConfig.mConn_Name_FontSize = 10;
        fillSeams();
        // The stand-ins are filed in the scene's registries, which would ask
        // the real items' keys of them.
        mSavedSeams = netItemSeams();
        netItemSeams().routingId = nullptr;
        netItemSeams().decisionPointId = nullptr;
    }
    void cleanup()
    {
        gNetDisplayConfig.init();
        connectorSeams() = GConnectorSeams();
        netItemSeams() = mSavedSeams;
    }

    void busLineMarks_data();
    void busLineMarks();
    void routingsThroughTheConnector();

    void labelsByDisplaySwitches_data();
    void labelsByDisplaySwitches();
    void westwardLabelIsNotUpsideDown();
    void labelNeedsHalfTheLengthOnTheCentreLine();
    void outlineOfSelectedConnector_data();
    void outlineOfSelectedConnector();
    void routingLabels_data();
    void routingLabels();
    void pluginHooks_data();
    void pluginHooks();
    void pressedBusLineRefreshesMarks();

private:
    NetItemSeams mSavedSeams;
};

void TestGConnectorPaint::busLineMarks_data()
{
    QTest::addColumn<long>("fromLineId");   // 0: the link has no bus line
    QTest::addColumn<long>("toLineId");
    QTest::addColumn<bool>("fromBusLane");   // lane 1 of the from-link is a bus lane
    QTest::addColumn<bool>("toBusLane");     // lane 2 of the to-link is a bus lane
    QTest::addColumn<bool>("bothHighlighted");
    // Lane connectors 1→1, 1→2, 2→2: which are marked (isBusLine / selected).
    QTest::addColumn<QList<bool>>("marked");
    QTest::addColumn<QList<bool>>("selected");

    QTest::newRow("links without bus lines") << 0L << 0L << true << false << false
                                             << QList<bool>{false, false, false} << QList<bool>{false, false, false};
    QTest::newRow("each link its own bus line") << 5L << 6L << true << false << false
                                                << QList<bool>{false, false, false} << QList<bool>{false, false, false};
    QTest::newRow("shared line, from bus lane, to without bus lanes")
        << 5L << 5L << true << false << false << QList<bool>{true, true, false} << QList<bool>{false, false, false};
    QTest::newRow("shared line, bus lane to bus lane")
        << 5L << 5L << true << true << false << QList<bool>{false, true, false} << QList<bool>{false, false, false};
    QTest::newRow("shared line, from-link without bus lanes")
        << 5L << 5L << false << true << false << QList<bool>{true, true, true} << QList<bool>{false, false, false};
    QTest::newRow("shared line highlighted on both links")
        << 5L << 5L << true << false << true << QList<bool>{false, false, false} << QList<bool>{true, true, false};
}

void TestGConnectorPaint::busLineMarks()
{
    QFETCH(long, fromLineId);
    QFETCH(long, toLineId);
    QFETCH(bool, fromBusLane);
    QFETCH(bool, toBusLane);
    QFETCH(bool, bothHighlighted);
    QFETCH(QList<bool>, marked);
    QFETCH(QList<bool>, selected);

    ConnectorScene net;
    GLink* from = net.addLink(1, {QVector3D(0, 0, 0), QVector3D(90, 0, 0)}, {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(110, 0, 0), QVector3D(200, 0, 0)}, {3.5, 3.5});
    const QString busLane = gSpecialWords.getWord(QStringLiteral("公交专用道"));
    if (fromBusLane)
        ConnectorScene::laneRecord(from, 1)->actionType = busLane;
    if (toBusLane)
        ConnectorScene::laneRecord(to, 2)->actionType = busLane;
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}, {1, 2}, {2, 2}});
    ConnectorScene::fileLookups(connector);

    FakeBusLine fromLine{fromLineId};
    FakeBusLine toLine{toLineId};
    if (fromLineId)
        from->mlGBusLine.append(asBusLine(fromLine));
    if (toLineId)
        to->mlGBusLine.append(asBusLine(toLine));
    from->mbBusLineSelected = bothHighlighted;
    to->mbBusLineSelected = bothHighlighted;
    // Stale marks are cleared first.
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        laneConnector->mbIsBusLine = true;
        laneConnector->mbBusLineSelected = true;
    }

    connector->withGBusLine();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(connector->mlGLaneConnector.at(i)->mbIsBusLine, marked.at(i));
        QCOMPARE(connector->mlGLaneConnector.at(i)->mbBusLineSelected, selected.at(i));
    }
    from->mlGBusLine.clear();
    to->mlGBusLine.clear();
}

void TestGConnectorPaint::routingsThroughTheConnector()
{
    ConnectorScene net;
    GLink* one = net.addLink(1, {QVector3D(0, 0, 0), QVector3D(90, 0, 0)}, {3.5});
    GLink* two = net.addLink(2, {QVector3D(110, 0, 0), QVector3D(200, 0, 0)}, {3.5});
    GLink* three = net.addLink(3, {QVector3D(210, 0, 0), QVector3D(300, 0, 0)}, {3.5});
    GConnector* connector = net.addConnector(4, one, two, {{1, 1}});

    FakeRouting through{{{three}, {one, two, three}}};
    FakeRouting backwards{{{two, one}}};
    FakeRouting apart{{{one, three, two}}};
    gpScene->mlGRouting.append(asRouting(backwards));
    gpScene->mlGRouting.append(asRouting(through));
    gpScene->mlGRouting.append(asRouting(apart));
    gpScene->mlGRouting.append(asRouting(through));

    QVERIFY(connector->withGRoutings() == QList<GRouting*>{asRouting(through)});
    connectorSeams().routingRunsFromTo = nullptr;
    QVERIFY(connector->withGRoutings().isEmpty());
    gpScene->mlGRouting.clear();
}

void TestGConnectorPaint::labelsByDisplaySwitches_data()
{
    QTest::addColumn<bool>("idOn");
    QTest::addColumn<bool>("nameOn");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("idDrawn");
    QTest::addColumn<bool>("nameDrawn");

    QTest::newRow("both switches off") << false << false << true << false << false << false;
    QTest::newRow("id on") << true << false << true << false << true << false;
    QTest::newRow("name on") << false << true << true << false << false << true;
    QTest::newRow("both on, name over id") << true << true << true << false << true << true;
    QTest::newRow("id on, view too wide for detail") << true << false << false << false << false << false;
    QTest::newRow("id on, simulation running") << true << false << true << true << false << false;
}

void TestGConnectorPaint::labelsByDisplaySwitches()
{
    QFETCH(bool, idOn);
    QFETCH(bool, nameOn);
    QFETCH(bool, detail);
    QFETCH(bool, simulating);
    QFETCH(bool, idDrawn);
    QFETCH(bool, nameDrawn);

    PaintScene scene;
    gNetDisplayConfig.mbConn_Id_DispOrNot = idOn;
    gNetDisplayConfig.mbConn_Name_DispOrNot = nameOn;
    gNetDisplayConfig.mbShowDetail = detail;
    gNetDisplayConfig.mbSimuRunning = simulating;
    const QImage image = render(scene.connector);

    QCOMPARE(count(image, kIdColour) > 0, idDrawn);
    QCOMPARE(count(image, kNameColour) > 0, nameDrawn);
    QCOMPARE(count(image, kRed), 0);
    // Centred on the middle of the connector, scene (100, 0) = image (100, 60).
    const QRect box = extent(image, idDrawn ? kIdColour : kNameColour);
    if (idDrawn || nameDrawn)
        QVERIFY2(box.adjusted(-2, -2, 2, 2).contains(QPoint(100, 60)), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
}

void TestGConnectorPaint::westwardLabelIsNotUpsideDown()
{
    gNetDisplayConfig.mbConn_Id_DispOrNot = true;
    // One scene at a time: each makes the network's scene.
    QImage eastImage;
    QImage turned;
    {
        PaintScene east;
        eastImage = render(east.connector);
        turned = render(east.connector, 180.0, QPointF(100, 0));
    }
    QImage westImage;
    {
        PaintScene west(true);
        westImage = render(west.connector);
    }

    QVERIFY(count(eastImage, kIdColour) > 0);
    // The label turned half round looks different from the upright one ...
    QVERIFY(differing(eastImage, turned) > 10);
    // ... and the westward connector's label is the upright one.
    QVERIFY(differing(eastImage, westImage) <= 4);
}

void TestGConnectorPaint::labelNeedsHalfTheLengthOnTheCentreLine()
{
    gNetDisplayConfig.mbConn_Id_DispOrNot = true;
    PaintScene scene;
    QVERIFY(count(render(scene.connector), kIdColour) > 0);
    // The record's length is longer than twice the centre line: no place for a label.
    scene.connector->mpConnector->length = 2.5 * polylineLength(scene.connector->mlCenterPoint);
    QCOMPARE(count(render(scene.connector), kIdColour), 0);
}

void TestGConnectorPaint::outlineOfSelectedConnector_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<int>("hidden");   // 0 shown, 1 connectors hidden, 2 connector areas hidden
    QTest::addColumn<bool>("outline");

    QTest::newRow("not selected") << false << false << true << 0 << false;
    QTest::newRow("selected") << true << false << true << 0 << true;
    QTest::newRow("selected while a simulation runs") << true << true << true << 0 << true;
    QTest::newRow("selected, view too wide for detail") << true << false << false << 0 << true;
    QTest::newRow("selected, connectors hidden") << true << false << true << 1 << false;
    QTest::newRow("selected, connector areas hidden") << true << false << true << 2 << false;
}

void TestGConnectorPaint::outlineOfSelectedConnector()
{
    QFETCH(bool, selected);
    QFETCH(bool, simulating);
    QFETCH(bool, detail);
    QFETCH(int, hidden);
    QFETCH(bool, outline);

    // 0.1 m/px: the 0.5 m pen is 5 px wide, the lanes 35 px.
    setScale(0.1);
    PaintScene scene;
    gNetDisplayConfig.mbConn_Id_DispOrNot = true;
    gNetDisplayConfig.mbSimuRunning = simulating;
    gNetDisplayConfig.mbShowDetail = detail;
    gNetDisplayConfig.mbConn_HideOrNot = hidden == 1;
    gNetDisplayConfig.mbConn_Area_HideOrNot = hidden == 2;
    scene.connector->setSelected(selected);
    QCOMPARE(scene.connector->isSelected(), selected);
    const QImage image = render(scene.connector);

    QCOMPARE(count(image, kRed) > 0, outline);
    if (outline) {
        // The outline runs round the connector: from x 90 to 110 between its
        // borders, 35 px either side of the middle (image y 25 and 95).
        const QRect box = extent(image, kRed);
        QVERIFY(box.top() <= 26 && box.top() >= 20);
        QVERIFY(box.bottom() >= 94 && box.bottom() <= 100);
        QVERIFY(box.left() <= 91 && box.right() >= 109);
    }
}

void TestGConnectorPaint::routingLabels_data()
{
    QTest::addColumn<bool>("showLabel");
    QTest::addColumn<bool>("routingSelected");
    QTest::addColumn<bool>("onSelectedRouting");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("idLabel");

    QTest::newRow("plain connector") << false << false << false << false << true;
    QTest::newRow("label shown for a routing window") << true << false << false << true << false;
    QTest::newRow("on a selected routing") << false << true << false << true << false;
    QTest::newRow("on a routing of a selected decision point") << false << false << true << true << false;
}

void TestGConnectorPaint::routingLabels()
{
    QFETCH(bool, showLabel);
    QFETCH(bool, routingSelected);
    QFETCH(bool, onSelectedRouting);
    QFETCH(bool, red);
    QFETCH(bool, idLabel);

    PaintScene scene;
    gNetDisplayConfig.mbConn_Id_DispOrNot = true;
    scene.connector->setRoutingShowLabel(showLabel);
    scene.connector->setRoutingSelected(routingSelected);
    FakeDecisionPoint point;
    FakeRouting routing{{{scene.from, scene.to}}, &point};
    point.routings = {asRouting(routing)};
    point.selected = onSelectedRouting;
    gpScene->mlGDecisionPoint.append(reinterpret_cast<GDecisionPoint*>(&point));

    const QImage image = render(scene.connector);
    QCOMPARE(count(image, kRed) > 0, red);
    QCOMPARE(count(image, kIdColour) > 0, idLabel);
    gpScene->mlGDecisionPoint.clear();
}

void TestGConnectorPaint::pluginHooks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("drawsItself");
    QTest::addColumn<bool>("red");

    QTest::newRow("label kind 1") << 1 << false << true;
    QTest::newRow("label kind 0 hides the routing label") << 0 << false << false;
    QTest::newRow("plug-in draws the connector") << 1 << true << false;
}

void TestGConnectorPaint::pluginHooks()
{
    QFETCH(int, kind);
    QFETCH(bool, drawsItself);
    QFETCH(bool, red);

    PaintScene scene;
    LabelHooks hooks;
    hooks.kind = kind;
    hooks.drawsItself = drawsItself;
    scene.connector->mpCustomerNet = &hooks;
    scene.connector->setRoutingSelected(true);
    const QImage image = render(scene.connector);
    scene.connector->mpCustomerNet = nullptr;
    QCOMPARE(count(image, kRed) > 0, red);
}

void TestGConnectorPaint::pressedBusLineRefreshesMarks()
{
    PaintScene scene;
    ConnectorScene::fileLookups(scene.connector);
    FakeBusLine line{5};
    scene.from->mlGBusLine.append(asBusLine(line));
    scene.to->mlGBusLine.append(asBusLine(line));
    GLaneConnector* first = scene.connector->mlGLaneConnector.first();

    render(scene.connector);
    QVERIFY(!first->mbIsBusLine);

    GraphicsView view;
    gpView = &view;
    PressedBusLine pressed;
    view.setCurrentItem(&pressed);
    // While a routing holds the connector the marks are left alone.
    scene.connector->setRoutingSelected(true);
    render(scene.connector);
    QVERIFY(!first->mbIsBusLine);
    scene.connector->setRoutingSelected(false);
    render(scene.connector);
    gpView = nullptr;
    QVERIFY(first->mbIsBusLine);

    scene.from->mlGBusLine.clear();
    scene.to->mlGBusLine.clear();
}

QUOREL_TEST_MAIN(TestGConnectorPaint)
#include "tst_GConnectorPaint.moc"
