// The connector's relations and drawing: bus-line marks of its lane
// connectors, the routings through it, and what paint() puts into an image
// (selection outline, id and name labels, red routing labels, plug-in hooks).

#include "tests/common/QuorelTest.h"
#include "tst_connector_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/road/DrawPermission.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsRectItem>

#include <memory>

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
        ++asked;
        labelKind = kind;
        fontSize = 10.0;
    }
    bool paint(int type, long, QPainter*) override
    {
        ++asked;
        return drawsItself && type == 65540;
    }
    int kind = 1;
    bool drawsItself = false;
    int asked = 0;
};

// An item the view last pressed, of the bus-line kind.
class PressedBusLine : public QGraphicsRectItem
{
public:
    int type() const override { return 65551; }
};

// The main window's bus-line actions.
class BusLineGui : public GuiInterface
{
public:
    QAction* actionBusLine() override { return &busLine; }
    QAction* actionSelectAllGBusLine() override { return &selectAll; }
    QAction* actionTriggered() override { return triggered; }
    QAction busLine;
    QAction selectAll;
    QAction other;
    QAction* triggered = nullptr;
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

// A text as the connector's labels draw it at scene point (100, 0), upright,
// in an image like render()'s.
QImage referenceLabel(const QString& text, QColor colour, double sizeMetres)
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(100, 60);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(sizeMetres / gNet.config()->scale);
    font.setWeight(75);
    painter.setPen(colour);
    painter.setFont(font);
    painter.drawText(-QFontMetricsF(font).boundingRect(text).center(), text);
    return image;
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
        gbIsPermittedToDraw = true;
        // The stand-ins are filed in the scene's registries, which would ask
        // the real items' keys of them.
        mSavedSeams = netItemSeams();
        netItemSeams().routingId = nullptr;
        netItemSeams().decisionPointId = nullptr;
    }
    void cleanup()
    {
        gNetDisplayConfig.init();
        gbIsPermittedToDraw = false;
        connectorSeams() = GConnectorSeams();
        netItemSeams() = mSavedSeams;
    }

    void busLineMarks_data();
    void busLineMarks();
    void busLineMarksFollowARebuild();
    void routingsThroughTheConnector();

    void labelsByDisplaySwitches_data();
    void labelsByDisplaySwitches();
    void idLabelTextColourAndSize_data();
    void idLabelTextColourAndSize();
    void westwardLabelIsNotUpsideDown();
    void labelNeedsHalfTheLengthOnTheCentreLine();
    void outlineOfSelectedConnector_data();
    void outlineOfSelectedConnector();
    void routingLabels_data();
    void routingLabels();
    void pluginHooks_data();
    void pluginHooks();
    void pluginLabelKindAndSize_data();
    void pluginLabelKindAndSize();
    void pressedBusLineRefreshesMarks();
    void busLineRefreshConditions_data();
    void busLineRefreshConditions();

private:
    NetItemSeams mSavedSeams;
};

void TestGConnectorPaint::busLineMarks_data()
{
    QTest::addColumn<long>("fromLineId");   // 0: the link has no bus line
    QTest::addColumn<long>("toLineId");
    QTest::addColumn<int>("fromBusLane");    // serial number of the from-link's bus lane, 0 none
    QTest::addColumn<int>("toBusLane");      // serial number of the to-link's bus lane, 0 none
    QTest::addColumn<int>("highlighted");    // the line highlighted on 0 links, the from-link only (1), both (2)
    // Lane connectors 1→1, 1→2, 2→2: which are marked (isBusLine / selected).
    QTest::addColumn<QList<bool>>("marked");
    QTest::addColumn<QList<bool>>("selected");

    const QList<bool> none{false, false, false};
    QTest::newRow("links without bus lines") << 0L << 0L << 1 << 0 << 0 << none << none;
    QTest::newRow("each link its own bus line") << 5L << 6L << 1 << 0 << 0 << none << none;
    QTest::newRow("shared line, from bus lane, to without bus lanes")
        << 5L << 5L << 1 << 0 << 0 << QList<bool>{true, true, false} << none;
    QTest::newRow("shared line, bus lane to bus lane") << 5L << 5L << 1 << 2 << 0 << QList<bool>{false, true, false}
                                                       << none;
    QTest::newRow("shared line, from bus lane leading to no bus lane of the to-link")
        << 5L << 5L << 2 << 1 << 0 << none << none;
    QTest::newRow("shared line, from-link without bus lanes")
        << 5L << 5L << 0 << 2 << 0 << QList<bool>{true, true, true} << none;
    QTest::newRow("shared line highlighted on both links")
        << 5L << 5L << 1 << 0 << 2 << none << QList<bool>{true, true, false};
    QTest::newRow("shared line highlighted on the from-link only")
        << 5L << 5L << 1 << 0 << 1 << QList<bool>{true, true, false} << none;
}

void TestGConnectorPaint::busLineMarks()
{
    QFETCH(long, fromLineId);
    QFETCH(long, toLineId);
    QFETCH(int, fromBusLane);
    QFETCH(int, toBusLane);
    QFETCH(int, highlighted);
    QFETCH(QList<bool>, marked);
    QFETCH(QList<bool>, selected);

    ConnectorScene net;
    GLink* from = net.addLink(1, {QVector3D(0, 0, 0), QVector3D(90, 0, 0)}, {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(110, 0, 0), QVector3D(200, 0, 0)}, {3.5, 3.5});
    const QString busLane = gSpecialWords.getWord(QStringLiteral("公交专用道"));
    if (fromBusLane)
        ConnectorScene::laneRecord(from, fromBusLane)->actionType = busLane;
    if (toBusLane)
        ConnectorScene::laneRecord(to, toBusLane)->actionType = busLane;
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}, {1, 2}, {2, 2}});
    ConnectorScene::fileLookups(connector);

    FakeBusLine fromLine{fromLineId};
    FakeBusLine toLine{toLineId};
    if (fromLineId)
        from->mlGBusLine.append(asBusLine(fromLine));
    if (toLineId)
        to->mlGBusLine.append(asBusLine(toLine));
    from->mbBusLineSelected = highlighted >= 1;
    to->mbBusLineSelected = highlighted == 2;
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

// The scene's lane lookups still name the lane connectors a rebuild took out
// of use; the marks go to the connector's current ones.
void TestGConnectorPaint::busLineMarksFollowARebuild()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, {QVector3D(0, 0, 0), QVector3D(90, 0, 0)}, {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(110, 0, 0), QVector3D(200, 0, 0)}, {3.5, 3.5});
    ConnectorScene::laneRecord(from, 1)->actionType = gSpecialWords.getWord(QStringLiteral("公交专用道"));
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}, {2, 2}});
    ConnectorScene::fileLookups(connector);
    const QList<GLaneConnector*> retired = connector->mlGLaneConnector;
    connector->buildGLaneConnectors();

    FakeBusLine line{5};
    from->mlGBusLine.append(asBusLine(line));
    to->mlGBusLine.append(asBusLine(line));
    connector->withGBusLine();
    from->mlGBusLine.clear();
    to->mlGBusLine.clear();

    QCOMPARE(connector->mlGLaneConnector.size(), 2);
    QVERIFY(connector->mlGLaneConnector.at(0)->mbIsBusLine);
    QVERIFY(!connector->mlGLaneConnector.at(1)->mbIsBusLine);
    for (GLaneConnector* laneConnector : retired)
        QVERIFY(!laneConnector->mbIsBusLine);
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

void TestGConnectorPaint::idLabelTextColourAndSize_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::newRow("size 10") << 10;
    QTest::newRow("size 20") << 20;
}

// Connector 12 with the id switch on shows "12" in the id colour and size.
void TestGConnectorPaint::idLabelTextColourAndSize()
{
    QFETCH(int, fontSize);
    PaintScene scene;
    gNetDisplayConfig.mbConn_Id_DispOrNot = true;
    gNetDisplayConfig.mConn_Id_FontSize = fontSize;
    const QImage image = render(scene.connector);
    const QImage reference = referenceLabel(QStringLiteral("12"), kIdColour, fontSize);

    const QRect drawn = extent(image, kIdColour);
    const QRect expected = extent(reference, kIdColour);
    QVERIFY(!expected.isEmpty());
    QVERIFY2(qAbs(drawn.width() - expected.width()) <= 1 && qAbs(drawn.height() - expected.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2, expected %3x%4")
                            .arg(drawn.width()).arg(drawn.height()).arg(expected.width()).arg(expected.height())));
    const int pixels = count(image, kIdColour);
    const int expectedPixels = count(reference, kIdColour);
    QVERIFY2(qAbs(pixels - expectedPixels) <= expectedPixels / 10,
             qPrintable(QStringLiteral("%1 pixels, expected %2").arg(pixels).arg(expectedPixels)));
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
    const double centreLine = polylineLength(scene.connector->mlCenterPoint);
    // Longer than the centre line, but its half still lies on it.
    scene.connector->mpConnector->length = 1.8 * centreLine;
    QVERIFY(count(render(scene.connector), kIdColour) > 0);
    // The record's length is longer than twice the centre line: no place for a label.
    scene.connector->mpConnector->length = 2.5 * centreLine;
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
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("drawsItself");
    QTest::addColumn<bool>("red");

    QTest::newRow("label kind 1") << true << 1 << false << true;
    QTest::newRow("label kind 0 hides the routing label") << true << 0 << false << false;
    QTest::newRow("plug-in draws the connector") << true << 1 << true << false;
    // Without the permission the plug-in is never asked: the connector draws itself.
    QTest::newRow("not permitted: label kind 0 not asked") << false << 0 << false << true;
    QTest::newRow("not permitted: plug-in drawing not asked") << false << 1 << true << true;
}

void TestGConnectorPaint::pluginHooks()
{
    QFETCH(bool, permitted);
    QFETCH(int, kind);
    QFETCH(bool, drawsItself);
    QFETCH(bool, red);

    gbIsPermittedToDraw = permitted;
    PaintScene scene;
    LabelHooks hooks;
    hooks.kind = kind;
    hooks.drawsItself = drawsItself;
    scene.connector->mpCustomerNet = &hooks;
    scene.connector->setRoutingSelected(true);
    const QImage image = render(scene.connector);
    scene.connector->mpCustomerNet = nullptr;
    QCOMPARE(count(image, kRed) > 0, red);
    QCOMPARE(hooks.asked > 0, permitted);
}

void TestGConnectorPaint::pluginLabelKindAndSize_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("kind 1: the id") << 1 << QStringLiteral("12");
    QTest::newRow("kind 2: the name") << 2 << QStringLiteral("N");
    QTest::newRow("any other kind: the id") << 7 << QStringLiteral("12");
}

// The red routing label shows what the plug-in chooses, in its size (10 m).
void TestGConnectorPaint::pluginLabelKindAndSize()
{
    QFETCH(int, kind);
    QFETCH(QString, text);

    PaintScene scene;
    LabelHooks hooks;
    hooks.kind = kind;
    scene.connector->mpCustomerNet = &hooks;
    scene.connector->setRoutingSelected(true);
    const QImage image = render(scene.connector);
    scene.connector->mpCustomerNet = nullptr;

    const QRect drawn = extent(image, kRed);
    const QRect expected = extent(referenceLabel(text, kRed, 10.0), kRed);
    QVERIFY(!expected.isEmpty());
    QVERIFY2(qAbs(drawn.width() - expected.width()) <= 1 && qAbs(drawn.height() - expected.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2, expected %3x%4")
                            .arg(drawn.width()).arg(drawn.height()).arg(expected.width()).arg(expected.height())));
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

void TestGConnectorPaint::busLineRefreshConditions_data()
{
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("toolChecked");
    QTest::addColumn<int>("triggered");   // last triggered action: 0 none, 1 select all bus lines, 2 another
    QTest::addColumn<bool>("busLinePressed");
    QTest::addColumn<bool>("showLabel");
    QTest::addColumn<bool>("routingMark");
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("refreshed");

    QTest::newRow("no view") << false << false << false << 0 << false << false << false << false << false;
    QTest::newRow("view without window, nothing pressed")
        << true << false << false << 0 << false << false << false << false << false;
    QTest::newRow("window, nothing active") << true << true << false << 0 << false << false << false << false << false;
    QTest::newRow("bus-line tool checked") << true << true << true << 0 << false << false << false << false << true;
    QTest::newRow("select all bus lines last triggered")
        << true << true << false << 1 << false << false << false << false << true;
    QTest::newRow("another action last triggered")
        << true << true << false << 2 << false << false << false << false << false;
    QTest::newRow("window, bus line pressed") << true << true << false << 0 << true << false << false << false << true;
    QTest::newRow("routing label shown without routing mark")
        << true << true << true << 0 << false << true << false << false << true;
    QTest::newRow("routing label shown with routing mark")
        << true << true << true << 0 << false << true << true << false << false;
    QTest::newRow("routing mark") << true << true << true << 0 << false << false << true << false << false;
    QTest::newRow("simulation running") << true << true << true << 0 << false << false << false << true << false;
}

void TestGConnectorPaint::busLineRefreshConditions()
{
    QFETCH(bool, view);
    QFETCH(bool, window);
    QFETCH(bool, toolChecked);
    QFETCH(int, triggered);
    QFETCH(bool, busLinePressed);
    QFETCH(bool, showLabel);
    QFETCH(bool, routingMark);
    QFETCH(bool, simulating);
    QFETCH(bool, refreshed);

    // A shared bus line and no bus lanes: a refresh marks every lane connector.
    PaintScene scene;
    FakeBusLine line{5};
    scene.from->mlGBusLine.append(asBusLine(line));
    scene.to->mlGBusLine.append(asBusLine(line));
    scene.connector->setRoutingShowLabel(showLabel);
    FakeDecisionPoint point;
    FakeRouting routing{{{scene.from, scene.to}}, &point};
    point.routings = {asRouting(routing)};
    point.selected = routingMark;
    gpScene->mlGDecisionPoint.append(reinterpret_cast<GDecisionPoint*>(&point));
    gNetDisplayConfig.mbSimuRunning = simulating;

    BusLineGui gui;
    gui.busLine.setCheckable(true);
    gui.busLine.setChecked(toolChecked);
    gui.triggered = triggered == 1 ? &gui.selectAll : triggered == 2 ? &gui.other : nullptr;
    PressedBusLine pressed;
    std::unique_ptr<GraphicsView> graphicsView;
    if (view) {
        graphicsView.reset(new GraphicsView(window ? &gui : nullptr));
        if (busLinePressed)
            graphicsView->setCurrentItem(&pressed);
        gpView = graphicsView.get();
    }
    render(scene.connector);
    gpView = nullptr;

    QCOMPARE(scene.connector->mlGLaneConnector.first()->mbIsBusLine, refreshed);
    gpScene->mlGDecisionPoint.clear();
    scene.from->mlGBusLine.clear();
    scene.to->mlGBusLine.clear();
}

QUOREL_TEST_MAIN(TestGConnectorPaint)
#include "tst_GConnectorPaint.moc"
