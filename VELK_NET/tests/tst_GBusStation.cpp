// Bus station item: placement on its lane, end handles and their limits,
// type changes, the bay's centre line, outline and drawing.

#include "tests/common/QuorelTest.h"
#include "tst_bus_fixture.h"

#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtTest/QtTest>

using namespace BusFixture;

namespace {

constexpr double kLinkLength = 200.0;

double laneY(GLink* link, int serial)
{
    return link->mlGLane.at(serial - 1)->mlCenterPoint.first().y();
}

} // namespace

class TestGBusStation : public QObject
{
    Q_OBJECT

private slots:
    void placesTheStopFromItsReferencePoint_data();
    void placesTheStopFromItsReferencePoint();
    void withoutFittingLaneStaysUnplaced_data();
    void withoutFittingLaneStaysUnplaced();
    void draggedHandlesKeepTheStopOnItsLane_data();
    void draggedHandlesKeepTheStopOnItsLane();
    void settersReplaceTheStopInMetres();
    void typeChangeReshapesAtOnce();
    void bayCentreLineLiesHalfABayOutsideTheLane();
    void interfaceAnswers();
    void linkReplacesItsStations();
    void adjustFollowsRebuiltLanes_data();
    void adjustFollowsRebuiltLanes();
    void drawsByDisplaySettings_data();
    void drawsByDisplaySettings();
};

void TestGBusStation::placesTheStopFromItsReferencePoint_data()
{
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("storedLength");

    QTest::newRow("middle of the lane") << 100.0 << 30.0 << 85.0 << 30.0;
    QTest::newRow("reference closer to the start than half the length") << 10.0 << 30.0 << 0.0 << 30.0;
    QTest::newRow("stop running past the lane end") << 195.0 << 30.0 << 180.0 << 20.0;
    QTest::newRow("shorter than a metre") << 100.0 << 0.4 << 99.2 << 1.0;
}

void TestGBusStation::placesTheStopFromItsReferencePoint()
{
    QFETCH(double, centre);
    QFETCH(double, length);
    QFETCH(double, distance);
    QFETCH(double, storedLength);

    BusScene net;
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);
    GBusStation* station = net.addStation(7, link, 1, centre, length);

    QCOMPARE(station->link(), static_cast<ILink*>(link));
    QCOMPARE(station->parentItem(), static_cast<QGraphicsItem*>(link));
    QVERIFY(std::abs(station->zValue() - (link->zValue() + 0.01)) < 1e-9);
    QVERIFY(std::abs(station->distance() - distance) < 1e-6);
    QVERIFY(std::abs(station->length() - storedLength) < 1e-6);
    QVERIFY(station->mpStartVertex && station->mpEndVertex);
    QCOMPARE(station->mpStartVertex->parentItem(), static_cast<QGraphicsItem*>(station));
    const double y = laneY(link, 1);
    QVERIFY(std::abs(station->mpStartVertex->scenePos().x() - distance) < 1e-6);
    QVERIFY(std::abs(station->mpEndVertex->scenePos().x() - (distance + storedLength)) < 1e-6);
    QVERIFY(std::abs(station->mpStartVertex->scenePos().y() - y) < 1e-6);
    // The handle records follow their handles.
    QVERIFY(std::abs(station->mpEndVertex->mpVertex->x - (distance + storedLength)) < 1e-6);
    QVERIFY(station->mlCenterPoint.isEmpty());
}

void TestGBusStation::withoutFittingLaneStaysUnplaced_data()
{
    QTest::addColumn<int>("laneNumber");
    QTest::addColumn<bool>("withLink");
    QTest::newRow("lane number 0") << 0 << true;
    QTest::newRow("lane number above the lane count") << 3 << true;
    QTest::newRow("no link") << 1 << false;
}

void TestGBusStation::withoutFittingLaneStaysUnplaced()
{
    QFETCH(int, laneNumber);
    QFETCH(bool, withLink);

    BusScene net;
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);
    GBusStation* station = net.addStation(7, withLink ? link : nullptr, laneNumber, 100.0, 30.0);

    QVERIFY(!station->link());
    QVERIFY(!station->lane());
    QVERIFY(!station->mpStartVertex && !station->mpEndVertex);
    QVERIFY(!station->parentItem());
    station->adjust();
    station->calcTeminalVertex();
    station->setDistToStart(20.0);
    QVERIFY(station->shape().isEmpty());
    QVERIFY(station->directionLine().isNull());
    QImage image = render(station, QPointF(100.0, 0.0), 1.0);
    QVERIFY(isWhite(image));
}

void TestGBusStation::draggedHandlesKeepTheStopOnItsLane_data()
{
    QTest::addColumn<bool>("bay");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("handleStartX");
    QTest::addColumn<double>("handleEndX");

    // The station starts at 85 with 30 pixels (1 m per pixel).
    QTest::newRow("roadside end dragged past the lane end") << false << 85.0 << 230.0 << 85.0 << 115.0 << 85.0
                                                            << kLinkLength;
    QTest::newRow("roadside handles within the lane") << false << 50.0 << 120.0 << 50.0 << 70.0 << 50.0 << 120.0;
    QTest::newRow("bay start dragged near the lane start") << true << 5.0 << 115.0 << 10.0 << 105.0 << 10.0
                                                           << 115.0;
    QTest::newRow("bay end dragged near the lane end") << true << 85.0 << 197.0 << 85.0 << 105.0 << 85.0 << 190.0;
    QTest::newRow("end less than a metre after the start") << false << 100.0 << 100.5 << 100.0 << 1.0 << 100.0
                                                           << 100.5;
}

void TestGBusStation::draggedHandlesKeepTheStopOnItsLane()
{
    QFETCH(bool, bay);
    QFETCH(double, startX);
    QFETCH(double, endX);
    QFETCH(double, distance);
    QFETCH(double, length);
    QFETCH(double, handleStartX);
    QFETCH(double, handleEndX);

    BusScene net;
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);
    GBusStation* station = net.addStation(7, link, 1, 100.0, 30.0, bay ? bayWord() : roadsideWord());
    const double y = laneY(link, 1);

    // Dragging a handle moves it; the handle reports the move to its station.
    station->mpStartVertex->setPos(startX, y + 2.0);
    station->mpEndVertex->setPos(endX, y - 2.0);

    QVERIFY2(std::abs(station->distance() - distance) < 1e-6, qPrintable(QString::number(station->distance())));
    QVERIFY2(std::abs(station->length() - length) < 1e-6, qPrintable(QString::number(station->length())));
    QVERIFY(std::abs(station->mpStartVertex->pos().x() - handleStartX) < 1e-6);
    QVERIFY(std::abs(station->mpEndVertex->pos().x() - handleEndX) < 1e-6);
    // Handles sit on the lane centre line, and the reference point in the middle of the stop.
    QVERIFY(std::abs(station->mpStartVertex->pos().y() - y) < 1e-6);
    QVERIFY(std::abs(station->mpEndVertex->mpVertex->y - y) < 1e-6);
    QVERIFY(std::abs(station->x() - (distance + length / 2.0)) < 1e-6);
    QVERIFY(std::abs(station->y() - y) < 1e-6);
    QCOMPARE(station->directionLine(), QLineF(station->mpStartVertex->pos(), station->mpEndVertex->pos()));
}

void TestGBusStation::settersReplaceTheStopInMetres()
{
    BusScene net(0.5);
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);   // 100 m
    GBusStation* station = net.addStation(7, link, 2, 100.0, 20.0);
    const double y = laneY(link, 2);

    station->setDistToStart(20.0, UnitOfMeasure::Metric);
    QVERIFY(std::abs(station->distance() - 40.0) < 1e-6);
    QVERIFY(std::abs(station->distance(UnitOfMeasure::Metric) - 20.0) < 1e-6);
    QVERIFY(std::abs(station->length(UnitOfMeasure::Metric) - 10.0) < 1e-6);
    QVERIFY(std::abs(station->mpStartVertex->pos().x() - 40.0) < 1e-6);
    QVERIFY(std::abs(station->x() - 50.0) < 1e-6);
    QVERIFY(std::abs(station->y(UnitOfMeasure::Metric) - y * 0.5) < 1e-6);

    station->setLength(15.0, UnitOfMeasure::Metric);
    QVERIFY(std::abs(station->length() - 30.0) < 1e-6);
    QVERIFY(std::abs(station->mpEndVertex->pos().x() - 70.0) < 1e-6);
    QVERIFY(std::abs(station->x() - 55.0) < 1e-6);

    // A stop longer than the rest of the lane ends at the lane end.
    station->setLength(500.0, UnitOfMeasure::Metric);
    QVERIFY(std::abs(station->mpEndVertex->pos().x() - kLinkLength) < 1e-6);
    QVERIFY(std::abs(station->length() - (kLinkLength - 40.0)) < 1e-6);
}

void TestGBusStation::typeChangeReshapesAtOnce()
{
    BusScene net;
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);
    GBusStation* station = net.addStation(7, link, 1, 100.0, 30.0);
    GLane* lane = link->mlGLane.at(0);
    const double rightBorder = lane->mlRightBreakPoint.first().y();
    const double leftBorder = lane->mlLeftBreakPoint.first().y();
    QCOMPARE(station->stationType(), int(GBusStation::kRoadside));

    // Roadside: the lane strip between the handles.
    QRectF strip = station->shape().boundingRect();
    QVERIFY(std::abs(strip.left() - 85.0) < 1e-6 && std::abs(strip.right() - 115.0) < 1e-6);
    QVERIFY(std::abs(strip.top() - std::min(leftBorder, rightBorder)) < 1e-6);
    QVERIFY(std::abs(strip.bottom() - std::max(leftBorder, rightBorder)) < 1e-6);
    QCOMPARE(station->boundingRect(), strip.adjusted(-1.0, -1.0, 1.0, 1.0));

    // Any value but 1 makes a bay: 4 m deep beside the right border with 10 m tapers.
    station->setType(5);
    QCOMPARE(station->stationType(), int(GBusStation::kBay));
    QCOMPARE(station->mpBusStation->type, bayWord());
    QRectF bay = station->shape().boundingRect();
    QVERIFY(std::abs(bay.left() - 75.0) < 1e-6 && std::abs(bay.right() - 125.0) < 1e-6);
    QVERIFY(std::abs(bay.top() - rightBorder) < 1e-6);
    QVERIFY(std::abs(bay.bottom() - (rightBorder + 4.0)) < 1e-6);
    QVERIFY(station->polygon().containsPoint(QPointF(100.0, rightBorder + 2.0), Qt::OddEvenFill));
    QVERIFY(!station->polygon().containsPoint(QPointF(100.0, lane->mlCenterPoint.first().y()), Qt::OddEvenFill));

    station->setType(1);
    QCOMPARE(station->mpBusStation->type, roadsideWord());
    QCOMPARE(station->shape().boundingRect(), strip);

    // A type text that is neither word has no outline.
    station->mpBusStation->type = QStringLiteral("unknown");
    QVERIFY(station->shape().isEmpty());
}

void TestGBusStation::bayCentreLineLiesHalfABayOutsideTheLane()
{
    BusScene net(0.5);
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);
    GBusStation* station = net.addStation(7, link, 1, 100.0, 40.0, bayWord());
    const double rightBorder = link->mlGLane.at(0)->mlRightBreakPoint.first().y();

    QCOMPARE(station->mlCenterPoint.size(), 2);
    QVERIFY(std::abs(station->mlCenterPoint.first().x() - 80.0) < 1e-6);
    QVERIFY(std::abs(station->mlCenterPoint.last().x() - 120.0) < 1e-6);
    // 1.75 m at 0.5 m per pixel, to the right of travel (scene y grows downward).
    QVERIFY(std::abs(station->mlCenterPoint.first().y() - (rightBorder + 3.5)) < 1e-6);

    // A roadside stop keeps the line it has.
    station->setType(1);
    QCOMPARE(station->mlCenterPoint.size(), 2);
}

void TestGBusStation::interfaceAnswers()
{
    BusScene net;
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);
    GBusStation* station = net.addStation(7, link, 2, 100.0, 30.0);

    QCOMPARE(station->type(), 65550);
    QCOMPARE(station->id(), 7L);
    QCOMPARE(station->laneNumber(), 2);
    QCOMPARE(station->lane(), static_cast<ILane*>(link->mlGLane.at(1)));
    QCOMPARE(station->name(), QStringLiteral("S7"));
    station->setName(QString());
    QCOMPARE(station->name(), QStringLiteral("7"));
    QVERIFY(!station->extension(QVariant(3)).isValid());
    QCOMPARE(GBusStation::iToGBusStation(station), station);
    QVERIFY(!GBusStation::iToGBusStation(nullptr));
    QVERIFY(station->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(station->flags() & QGraphicsItem::ItemIsMovable));
}

void TestGBusStation::linkReplacesItsStations()
{
    BusScene net;
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);
    GBusStation* station = net.addStation(7, link, 1, 100.0, 30.0);
    GLink* other = net.addEastLink(2, 0.0, kLinkLength, 1, 100.0);

    const GLinkSeams::AttachedKind kind = linkSeams().attached.value(NetItemType::GBusStationType);
    QVERIFY(kind.standsOn && kind.adjust && kind.calcTeminalVertex && kind.graphicsItem);
    QVERIFY(kind.standsOn(station, link));
    QVERIFY(!kind.standsOn(station, other));
    QCOMPARE(kind.graphicsItem(station), static_cast<QGraphicsItem*>(station));

    // The link's re-placing goes through the station's adjust.
    station->mpStartVertex->setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    station->mpStartVertex->setPos(60.0, laneY(link, 1));
    QVERIFY(std::abs(station->distance() - 85.0) < 1e-6);
    link->adjustBusStation();
    QVERIFY(std::abs(station->distance() - 60.0) < 1e-6);
    QVERIFY(std::abs(station->length() - 55.0) < 1e-6);
}

void TestGBusStation::adjustFollowsRebuiltLanes_data()
{
    QTest::addColumn<bool>("laneGone");
    QTest::newRow("lanes rebuilt over the same records") << false;
    QTest::newRow("the station's lane taken off the link") << true;
}

void TestGBusStation::adjustFollowsRebuiltLanes()
{
    QFETCH(bool, laneGone);
    std::unique_ptr<Lane> takenOff;   // outlives the scene, whose removed lane refers to it
    BusScene net;
    GLink* link = net.addEastLink(1, 0.0, kLinkLength, 2);
    GBusStation* station = net.addStation(7, link, 2, 100.0, 30.0);
    GBusStation* neighbour = net.addStation(8, link, 1, 100.0, 30.0);
    if (laneGone) {
        takenOff.reset(link->mpLink->mlLane.takeLast());
        link->mpLink->laneNumber = 1;
    }
    link->buildGLanes();

    // Any station's adjust re-binds every station to the current lanes.
    neighbour->adjust();
    QCOMPARE(gpScene->mlGBusStation.contains(station), !laneGone);
    QCOMPARE(gpScene->mlParkedGBusStation.contains(station), laneGone);
    QCOMPARE(neighbour->mpGLane, link->mlGLane.at(0));
    if (!laneGone) {
        QCOMPARE(station->mpGLane, link->mlGLane.at(1));
        QCOMPARE(station->laneId(), link->mlGLane.at(1)->id());
    }
    // Taking a station out is no undo step of its own.
    QVERIFY(gpScene->mlOneOper.isEmpty());
}

void TestGBusStation::drawsByDisplaySettings_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("shownInRun");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("fill");   // invalid: nothing drawn

    QTest::newRow("editing") << true << false << false << false << QColor(Qt::gray);
    QTest::newRow("editing, selected") << true << false << false << true << QColor(Qt::yellow);
    QTest::newRow("no detail") << false << false << false << false << QColor();
    QTest::newRow("run, stations hidden") << true << true << false << false << QColor();
    QTest::newRow("run, stations shown") << true << true << true << false << QColor(QStringLiteral("#EBEBEB"));
}

void TestGBusStation::drawsByDisplaySettings()
{
    QFETCH(bool, detail);
    QFETCH(bool, running);
    QFETCH(bool, shownInRun);
    QFETCH(bool, selected);
    QFETCH(QColor, fill);

    DisplayGuard guard;
    BusScene net(0.1);
    GLink* link = net.addEastLink(1, 0.0, 1000.0, 2);   // 3.5 m lanes are 35 pixels wide
    GBusStation* station = net.addStation(7, link, 1, 500.0, 200.0);
    station->setName(QString());   // no label over the sampled pixel
    station->mpBusStation->name.clear();
    station->setFlag(QGraphicsItem::ItemIsSelectable);
    station->setSelected(selected);
    if (selected && !station->isSelected())
        QSKIP("selection needs a scene");
    gNetDisplayConfig.mbShowDetail = detail;
    gNetDisplayConfig.mbSimuRunning = running;
    gNetDisplayConfig.mbBusS_Simu_DispOrNot = shownInRun;

    const double y = laneY(link, 1);
    const QPointF centre(500.0, y);
    const QImage image = render(station, centre, 0.5);
    if (!fill.isValid()) {
        QVERIFY(isWhite(image));
        return;
    }
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(470.0, y + 5.0), centre, 0.5))), fill);
    // Outside the stop nothing is drawn.
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(320.0, y), centre, 0.5))), QColor(Qt::white));
}

QUOREL_TEST_MAIN(TestGBusStation)

#include "tst_GBusStation.moc"
