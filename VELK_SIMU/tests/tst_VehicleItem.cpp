// The vehicle item: its properties and property stores, its trace points and
// their pool, and its drawing rendered offscreen.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_DB/log/SpecialWords.h"

#include <QtCore/QJsonValue>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

using namespace EngineTest;

namespace {

int gFreedBlocks = 0;
void countingDeleter(void* block)
{
    ++gFreedBlocks;
    delete static_cast<int*>(block);
}

VehicleType namedType(int code, const QString& name, double lengthM = 4.5)
{
    VehicleType type = Network::carType(code, lengthM);
    type.vehicleTypeName = name;
    type.maxPassengerCapacity = 4;
    type.initialPassengerCount = 1;
    return type;
}

// Paints the item into an image centred on its origin (one pixel per scene unit).
QImage render(GVehicle* vehicle, int size = 120)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(size / 2.0, size / 2.0);
    QStyleOptionGraphicsItem option;
    vehicle->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

QColor at(const QImage& image, double x, double y)
{
    return image.pixelColor(QPoint(int(image.width() / 2.0 + x), int(image.height() / 2.0 + y)));
}

bool allBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::black))
                return false;
        }
    }
    return true;
}

int countColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return n;
}

} // namespace

class TestVehicleItem : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        gSimuConfig.inital();
        gNetDisplayConfig.mbVehicle_HideOrNot = false;
        gNetDisplayConfig.mbVehicle_Id_DispOrNot = false;
        gNetDisplayConfig.mbVehicle_DiyColor_DispOrNot = false;
        VehicleDriving::mrDebugVehicleID = 0;
    }
    void cleanup() { releaseEngineState(); }

    // --- properties ---------------------------------------------------------------

    void nameFallsBackToTheId()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 100, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 0.0);
        QCOMPARE(vehicle->name(), QString::number(vehicle->id()));
        vehicle->msName = QStringLiteral("bus 7");
        QCOMPARE(vehicle->name(), QStringLiteral("bus 7"));
    }

    void passengers_data()
    {
        QTest::addColumn<int>("onBoard");
        QTest::addColumn<bool>("board");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("after");
        QTest::newRow("alighting more than aboard keeps the driver") << 3 << false << 5 << 2 << 1;
        QTest::newRow("alighting some") << 4 << false << 2 << 2 << 2;
        QTest::newRow("boarding up to the capacity") << 1 << true << 5 << 3 << 4;
        QTest::newRow("boarding into a full vehicle") << 4 << true << 1 << 0 << 4;
        QTest::newRow("a negative request changes nothing") << 2 << true << -3 << 0 << 2;
    }
    void passengers()
    {
        QFETCH(int, onBoard);
        QFETCH(bool, board);
        QFETCH(int, count);
        QFETCH(int, answer);
        QFETCH(int, after);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 100, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 0.0, namedType(1, QStringLiteral("car")));
        vehicle->miPassengerCount = onBoard;
        QCOMPARE(board ? vehicle->boardPassengers(count) : vehicle->alightPassengers(count), answer);
        QCOMPARE(vehicle->passengerCount(), after);
        QCOMPARE(vehicle->availableSeatCount(), 4 - after);
    }

    void setLengthKeepsTheRatio()
    {
        Network net(1.0);
        GLink* link = net.addStraight(1, 0, 0, 100, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 0.0);
        vehicle->vehicle()->mrLength = 4.5;
        vehicle->vehicle()->mrWidth = 2.0;
        vehicle->setLength(9.0, true, UnitOfMeasure::Metric);
        QCOMPARE(vehicle->length(UnitOfMeasure::Default), 9.0);
        QCOMPARE(vehicle->width(), 4.0);
        vehicle->setLength(4.5, false, UnitOfMeasure::Default);
        QCOMPARE(vehicle->width(), 4.0);
    }

    void typeChangeGivesTheNewLength()
    {
        // Other vehicles read the length through length(): it must follow
        // the record when the type is changed through the interface.
        Network net(1.0);
        GLink* link = net.addStraight(1, 0, 0, 100, 1);
        net.addType(namedType(2, QStringLiteral("truck"), 12.0));
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 0.0, namedType(1, QStringLiteral("car"), 4.5));
        QCOMPARE(vehicle->length(UnitOfMeasure::Default), 4.5);
        vehicle->setVehiType(2);
        QCOMPARE(vehicle->length(UnitOfMeasure::Default), 12.0);
        QCOMPARE(vehicle->length(UnitOfMeasure::Default), vehicle->vehicle()->mrLength);
    }

    void setColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a hexadecimal colour") << QStringLiteral("#00ff7f") << QStringLiteral("#00FF7F");
        QTest::newRow("a colour name") << QStringLiteral("red") << QStringLiteral("#FF0000");
        QTest::newRow("empty keeps the colour") << QString() << QStringLiteral("#123456");
        QTest::newRow("an invalid name keeps the colour") << QStringLiteral("notacolour") << QStringLiteral("#123456");
    }
    void setColor()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 100, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 0.0);
        vehicle->vehicle()->mColor = QColor(QStringLiteral("#123456"));
        vehicle->setColor(text);
        QCOMPARE(vehicle->color(), expected);
    }

    void propertyStores()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 100, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 0.0);
        vehicle->setJsonProperty(QStringLiteral("k"), 5);
        QCOMPARE(vehicle->jsonProperty(QStringLiteral("k")).value<QJsonValue>().toInt(), 5);
        vehicle->setJsonProperty(QStringLiteral("k"), QVariant());
        QCOMPARE(vehicle->jsonInfo().value(QStringLiteral("k")).toInt(), 5);
        QVERIFY(vehicle->jsonProperty(QStringLiteral("absent")).value<QJsonValue>().isUndefined());
        QVERIFY(!vehicle->otherProperty(3).isValid());
        vehicle->setOtherProperty(3, QStringLiteral("x"));
        QCOMPARE(vehicle->otherProperty(3).toString(), QStringLiteral("x"));
        vehicle->setTag(17);
        QCOMPARE(vehicle->tag(), 17L);
    }

    void pluginBlockIsFreedOnlyByItsDeleter()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 100, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 0.0);
        gFreedBlocks = 0;
        // A block set through the interface belongs to its owner alone.
        int owned = 7;
        vehicle->setDynaInfo(&owned);
        vehicle->reInit();
        QVERIFY(!vehicle->dynaInfo());
        QCOMPARE(owned, 7);
        // A block with a deleter: freed once, by it, when replaced and at reuse.
        vehicle->setDynaInfo(new int(1), countingDeleter);
        vehicle->setDynaInfo(new int(2), countingDeleter);
        QCOMPARE(gFreedBlocks, 1);
        vehicle->reInit();
        QCOMPARE(gFreedBlocks, 2);
        QVERIFY(!vehicle->dynaInfo());
    }

    // --- traces -------------------------------------------------------------------------

    void tracePointsComeFromThePoolAndGoBack()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        PlacedVehicles placed;
        GVehicle* lead = placed.onLane(link, 0, 80.0, 5.0);
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 5.0);
        vehicle->recordTrace();
        QCOMPARE(vehicle->miTraceCount, 1);
        QCOMPARE(vehicle->mpTraceHead, vehicle->mpTraceTail);
        QVERIFY(!vehicle->mpTraceHead->mpPrev);
        // A point with a leader, then given back; the reused node must not
        // carry that leader into a point without one.
        {
            QWriteLocker lock(&vehicle->driver()->mNeighborLock);
            vehicle->driver()->mNeighbor.mpVehicleFront = lead;
            vehicle->driver()->mNeighbor.mrDistFront = 70.0;
        }
        vehicle->recordTrace();
        QCOMPARE(vehicle->mpTraceTail->data.miFrontVehiId, qint32(lead->id()));
        QCOMPARE(vehicle->miTraceCount, 2);
        QCOMPARE(vehicle->mpTraceTail->mpPrev, vehicle->mpTraceHead);
        QCOMPARE(vehicle->mpTraceTail->data.msLaneNumber, QStringLiteral("0"));
        QCOMPARE(vehicle->mpTraceTail->data.msLaneId, QString::number(link->mlGLane.at(0)->id()));
        const int total = gVehicleTraceMemPool.blockCount() * kEnginePoolBlock;
        vehicle->releaseTrace();
        QCOMPARE(gVehicleTraceMemPool.freeCount(), total);
        QCOMPARE(vehicle->miTraceCount, 0);
        QVERIFY(!vehicle->mpTraceHead && !vehicle->mpTraceTail);
        {
            QWriteLocker lock(&vehicle->driver()->mNeighborLock);
            vehicle->driver()->mNeighbor.init();
        }
        lead->recordTrace();
        QCOMPARE(lead->mpTraceHead->data.miFrontVehiId, 0);
        QCOMPARE(lead->mpTraceHead->data.mrDistFront, 2000.0);
        lead->releaseTrace();
    }

    // --- drawing --------------------------------------------------------------------------

    void colourRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("its own colour") << QStringLiteral("own") << QColor(QStringLiteral("#2040c0"));
        QTest::newRow("a temporary colour wins") << QStringLiteral("temp") << QColor(Qt::cyan);
        QTest::newRow("queued is red") << QStringLiteral("queued") << QColor(Qt::red);
        QTest::newRow("the watched vehicle is yellow even when queued") << QStringLiteral("debug")
                                                                        << QColor(Qt::yellow);
        QTest::newRow("by vehicle type") << QStringLiteral("type") << QColor(Qt::magenta);
    }
    void colourRules()
    {
        QFETCH(QString, rule);
        QFETCH(QColor, expected);
        Network net(0.1);
        GLink* link = net.addStraight(1, 0, 0, 2000, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 100.0, 0.0, namedType(1, QStringLiteral("car")));
        vehicle->vehicle()->mColor = QColor(QStringLiteral("#2040c0"));
        vehicle->driver()->mDifferToTargetLaneNumber = 0;
        if (rule == QLatin1String("temp"))
            vehicle->setTempColor(QStringLiteral("cyan"));
        if (rule == QLatin1String("queued") || rule == QLatin1String("debug"))
            vehicle->setQueued(true);
        if (rule == QLatin1String("debug"))
            VehicleDriving::mrDebugVehicleID = vehicle->id();
        if (rule == QLatin1String("type")) {
            gNetDisplayConfig.mbVehicle_DiyColor_DispOrNot = true;
            gNetDisplayConfig.mVehicle_DiyColor_CurrRule = gSpecialWords.getWord(QStringLiteral("按车辆类型"));
            gNetDisplayConfig.vehicleTypeColorObj.insert(QStringLiteral("car"), QStringLiteral("#ff00ff"));
        }
        const QImage image = render(vehicle);
        gNetDisplayConfig.vehicleTypeColorObj.remove(QStringLiteral("car"));
        // Inside the body, ahead of the window frame: 4.5 m at 0.1 m per unit is 45 units.
        QCOMPARE(at(image, 0, -18), expected);
    }

    void nothingIsDrawnWhenHiddenOrNotStarted()
    {
        Network net(0.1);
        GLink* link = net.addStraight(1, 0, 0, 2000, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 100.0, 0.0);
        QVERIFY(!allBlack(render(vehicle)));
        gNetDisplayConfig.mbVehicle_HideOrNot = true;
        QVERIFY(allBlack(render(vehicle)));
        gNetDisplayConfig.mbVehicle_HideOrNot = false;
        vehicle->setStarted(false);
        QVERIFY(allBlack(render(vehicle)));
    }

    void idLabelIsWritten()
    {
        Network net(0.1);
        GLink* link = net.addStraight(1, 0, 0, 2000, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 100.0, 0.0);
        gNetDisplayConfig.mVehicle_Id_FontSize = 3;
        gNetDisplayConfig.mVehicle_Id_Color = QStringLiteral("#00ff00");
        const QColor green(0, 255, 0);
        QCOMPARE(countColour(render(vehicle), green), 0);
        gNetDisplayConfig.mbVehicle_Id_DispOrNot = true;
        QVERIFY(countColour(render(vehicle), green) > 0);
    }

    void pictureKinds_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("aircraft");
        QTest::newRow("large aircraft") << QStringLiteral("大型飞机") << true << true;
        QTest::newRow("small aircraft") << QStringLiteral("小飞机") << true << true;
        QTest::newRow("engineering vehicle") << QStringLiteral("工程车") << true << false;
        QTest::newRow("fire engine") << QStringLiteral("消防车") << true << false;
        QTest::newRow("ambulance") << QStringLiteral("救护车") << true << false;
        QTest::newRow("police car") << QStringLiteral("警") << true << false;
        QTest::newRow("engineering without vehicle is ordinary") << QStringLiteral("工程") << false << false;
    }
    void pictureKinds()
    {
        QFETCH(QString, word);
        QFETCH(bool, picture);
        QFETCH(bool, aircraft);
        Network net(0.1);
        GLink* link = net.addStraight(1, 0, 0, 2000, 1);
        PlacedVehicles placed;
        const QString name = gSpecialWords.getWord(word) + QStringLiteral(" 2");
        GVehicle* vehicle = placed.onLane(link, 0, 100.0, 0.0, namedType(1, name, 8.0));
        vehicle->mPicture = QPicture();
        vehicle->createPicture();
        QCOMPARE(!vehicle->mPicture.isNull(), picture);
        QCOMPARE(vehicle->mbAircraft, aircraft);
        if (aircraft)
            QCOMPARE(vehicle->boundingRect(), QRectF(-22, -22, 45, 45));
        if (picture && !aircraft) {
            // The picture is what is drawn.
            QVERIFY(!allBlack(render(vehicle, 200)));
        }
    }

    void policeCarTakesItsOwnSize()
    {
        Network net(0.1);
        GLink* link = net.addStraight(1, 0, 0, 2000, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 100.0, 0.0,
                                          namedType(1, gSpecialWords.getWord(QStringLiteral("警")) + QStringLiteral("车"), 7.0));
        vehicle->createPicture();
        QUOREL_COMPARE_NEAR(vehicle->length(UnitOfMeasure::Metric), 5.0, 1e-9);
        QUOREL_COMPARE_NEAR(vehicle->width() * 0.1, 2.2, 1e-9);
        // The white body beside the windows and the light bar.
        QCOMPARE(at(render(vehicle), -10.5, 5), QColor(Qt::white));
    }

    void boundingPolygonFollowsTheHeading()
    {
        Network net(1.0);
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 50.0, 0.0);
        vehicle->vehicle()->mrLength = 4.0;
        vehicle->vehicle()->mrWidth = 2.0;
        vehicle->driver()->mAngle = 90.0;
        const QPointF c(vehicle->driver()->mX, vehicle->driver()->mY);
        const QPolygonF polygon = vehicle->boundingPolygon();
        QCOMPARE(polygon.size(), 4);
        // Heading 90 points along +x: the front corners lie 2 ahead.
        QUOREL_COMPARE_NEAR(polygon.at(0).x() - c.x(), 2.0, 1e-9);
        QUOREL_COMPARE_NEAR(polygon.at(1).x() - c.x(), -2.0, 1e-9);
        QUOREL_COMPARE_NEAR(std::fabs(polygon.at(0).y() - c.y()), 1.0, 1e-9);
        QUOREL_COMPARE_NEAR(polygon.at(0).y(), polygon.at(1).y(), 1e-9);
    }
};

QUOREL_TEST_MAIN(TestVehicleItem)
#include "tst_VehicleItem.moc"
