// The departure point item: its place on the link, the dispatch intervals as
// the programming interface reads and changes them, the engine's not-started
// list and timer, reproducible random draws, and the band it draws across
// the start of its link.

#include "tests/common/QuorelTest.h"
#include "tst_arrow_fixture.h"

#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <memory>

using namespace ArrowFixture;
using namespace RoadFixture;

class GVehicle;

namespace {

VehicleComposition composition(int code, const QList<QPair<int, double>>& shares)
{
    VehicleComposition c;
    c.vehicleConsCode = code;
    c.name = QStringLiteral("composition %1").arg(code);
    for (const auto& share : shares)
        c.details.append(VehicleConsDetail{code, share.first, share.second});
    return c;
}

DepartureInterval interval(int id, int seconds, int count, const VehicleComposition& cons, int storedStart)
{
    DepartureInterval i;
    i.departureIntervalD = id;
    i.startTime = storedStart;
    i.interval = seconds;
    i.vehiCount = count;
    i.vehiCons = cons;
    return i;
}

// A departure point with three intervals on a 7 m wide link (two 3.5 m lanes) running east.
struct PointOnLink {
    LinkUnderTest link;
    GDeparturePoint* point = nullptr;   // child of the link item

    PointOnLink() : link(5, eastward(100.0), {3.5, 3.5})
    {
        link.build();
        auto* record = new DeparturePoint();
        record->departurePointID = 42;
        record->name = QStringLiteral("north gate");
        const VehicleComposition cars = composition(1, {{11, 0.7}, {12, 0.3}});
        // Stored start times are not what the intervals are read by.
        record->intervals = {interval(501, 600, 100, cars, 77), interval(502, 300, 50, cars, 0),
                             interval(503, 900, 30, composition(2, {{13, 1.0}}), -5)};
        point = new GDeparturePoint(link.item.get(), record);
    }
};

// The composition table of the open network, for one test.
struct CompositionTable {
    QHash<long, VehicleComposition> kept = ghVehicleComposition;
    CompositionTable()
    {
        ghVehicleComposition.clear();
        ghVehicleComposition.insert(1, composition(1, {{11, 0.7}, {12, 0.3}}));
        ghVehicleComposition.insert(7, composition(7, {{21, 0.5}, {22, 0.5}}));
    }
    ~CompositionTable() { ghVehicleComposition = kept; }
};

// A network file whose id generator has (or lacks) its table, opened as gDB.
class IdFile
{
public:
    explicit IdFile(bool withGenerator)
        : mName(QUuid::createUuid().toString())
        , mOldDb(gDB)
        , mOldVersion(DBTools::dbVer())
        , mOldDriver(DBTools::mDbDriver)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(mDir.filePath(QStringLiteral("net.db")));
        db.open();
        QSqlQuery(db).exec(QStringLiteral("create table DepartureInterval (departureIntervalD bigint primary key)"));
        if (withGenerator)
            QSqlQuery(db).exec(QStringLiteral("create table IDGenerater (TableName varchar(32) not null, ID bigint not null)"));
        gDB = db;
        DBTools::setDbVersion(2);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
    }
    ~IdFile()
    {
        gDB = mOldDb;
        DBTools::setDbVersion(mOldVersion);
        DBTools::mDbDriver = mOldDriver;
        DBTools::mlCallDbResult.clear();
        QSqlDatabase::database(mName, false).close();
        QSqlDatabase::removeDatabase(mName);
    }

private:
    QTemporaryDir mDir;
    QString mName;
    QSqlDatabase mOldDb;
    int mOldVersion;
    QString mOldDriver;
};

// A plug-in whose network hooks draw the departure points themselves.
class DrawingHooks : public CustomerNet
{
public:
    bool paint(int type, long id, QPainter*) override
    {
        asked << qMakePair(type, id);
        return true;
    }
    QList<QPair<int, long>> asked;
};
class DrawingPlugin : public VelkPlugin
{
public:
    CustomerNet* customerNet() override { return &hooks; }
    DrawingHooks hooks;
};

MemCache::MemNode<GVehicle>* fakeNode(int n)
{
    // Never dereferenced: the list only keeps the pointers.
    static char storage[8];
    return reinterpret_cast<MemCache::MemNode<GVehicle>*>(&storage[n]);
}

QList<Drawn> drawnBy(GDeparturePoint* point)
{
    RecordingDevice device;
    QPainter painter(&device);
    point->paint(&painter, nullptr, nullptr);
    painter.end();
    return device.drawn();
}

} // namespace

class TestGDeparturePoint : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }
    void cleanup() { setScale(1.0); }

    void construction()
    {
        PointOnLink on;
        GDeparturePoint* point = on.point;
        QCOMPARE(point->type(), 65543);
        QCOMPARE(point->flags(), QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable
                                     | QGraphicsItem::ItemSendsGeometryChanges);
        QCOMPARE(point->parentItem(), static_cast<QGraphicsItem*>(on.link.item.get()));
        QCOMPARE(point->zValue(), on.link.item->zValue() + 0.01);
        QCOMPARE(point->mpDeparturePoint->link, on.link.record.get());
        QCOMPARE(point->id(), 42L);
        QCOMPARE(point->name(), QStringLiteral("north gate"));
        QCOMPARE(point->link(), static_cast<ILink*>(on.link.item.get()));
        QCOMPARE(point->mSerialNumber, 0);
        QCOMPARE(point->mpLastGVehicle, static_cast<GVehicle*>(nullptr));
        QVERIFY(!point->isDynaSetted());
        point->setDynaModified(true);
        QVERIFY(point->isDynaSetted());

        IDispatchPoint* face = point;
        QCOMPARE(GDeparturePoint::iToGDeparturePoint(face), point);
        IDispatchPoint plain;
        QCOMPARE(GDeparturePoint::iToGDeparturePoint(&plain), static_cast<GDeparturePoint*>(nullptr));
    }

    // Interval i covers the seconds after interval i - 1; the first starts at second 1.
    void dispatchIntervalsFollowOneAnother()
    {
        PointOnLink on;
        const QList<Online::DispatchInterval> read = on.point->dispatchIntervals();
        QCOMPARE(read.size(), 3);
        const QList<QPair<int, int>> seconds{{1, 600}, {601, 900}, {901, 1800}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read.at(i).intervalId, 501 + i);
            QCOMPARE(read.at(i).dispatchPointId, 42);
            QCOMPARE(read.at(i).fromTime, seconds.at(i).first);
            QCOMPARE(read.at(i).toTime, seconds.at(i).second);
        }
        QCOMPARE(read.at(0).vehiCount, 100);
        QCOMPARE(read.at(0).vehiCompositionId, 1);
        QCOMPARE(read.at(0).vehicleConsDetails.size(), 2);
        QCOMPARE(read.at(0).vehicleConsDetails.at(1).vehiTypeCode, 12);
        QCOMPARE(read.at(0).vehicleConsDetails.at(1).proportion, 0.3);
        QCOMPARE(read.at(2).vehiCompositionId, 2);
        QCOMPARE(read.at(2).vehicleConsDetails.first().vehiTypeCode, 13);

        on.point->removeDispatchIntervals();
        QVERIFY(on.point->dispatchIntervals().isEmpty());
        QVERIFY(on.point->mpDeparturePoint->intervals.isEmpty());
    }

    void updateDispatchInterval_data()
    {
        QTest::addColumn<long>("intervalId");
        QTest::addColumn<int>("count");
        QTest::addColumn<long>("code");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("totalChange");
        QTest::addColumn<int>("codeAfter");
        QTest::newRow("100 to 80 vehicles") << 501L << 80 << 1L << true << -20 << 1;
        QTest::newRow("count and composition") << 502L << 70 << 7L << true << 20 << 7;
        QTest::newRow("composition not in the table: count only") << 503L << 40 << 99L << true << 10 << 2;
        QTest::newRow("no such interval") << 999L << 10 << 7L << false << 0 << -1;
    }
    void updateDispatchInterval()
    {
        QFETCH(long, intervalId);
        QFETCH(int, count);
        QFETCH(long, code);
        QFETCH(bool, found);
        QFETCH(int, totalChange);
        QFETCH(int, codeAfter);
        CompositionTable table;
        PointOnLink on;
        on.point->mTotalVehiCount = 180;
        const QList<DepartureInterval> before = on.point->mpDeparturePoint->intervals;
        QCOMPARE(on.point->updateDispatchInterval(intervalId, count, code), found);
        QCOMPARE(on.point->mTotalVehiCount, 180 + totalChange);
        const QList<DepartureInterval>& after = on.point->mpDeparturePoint->intervals;
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after.at(i).interval, before.at(i).interval);
            if (after.at(i).departureIntervalD != intervalId) {
                QCOMPARE(after.at(i).vehiCount, before.at(i).vehiCount);
                continue;
            }
            QCOMPARE(after.at(i).vehiCount, count);
            QCOMPARE(after.at(i).vehiCons.vehicleConsCode, codeAfter);
            QCOMPARE(after.at(i).vehiCons.details.size(), codeAfter == 7 ? 2 : before.at(i).vehiCons.details.size());
        }
    }

    void addDispatchInterval()
    {
        CompositionTable table;
        IdFile file(true);
        PointOnLink on;
        on.point->mTotalVehiCount = 180;
        const long id = on.point->addDispatchInterval(7, 450, 25);
        QVERIFY(id > 0);
        QCOMPARE(on.point->mTotalVehiCount, 180);
        const DepartureInterval& added = on.point->mpDeparturePoint->intervals.last();
        QCOMPARE(long(added.departureIntervalD), id);
        QCOMPARE(added.startTime, 1);
        QCOMPARE(added.interval, 450);
        QCOMPARE(added.vehiCount, 25);
        QCOMPARE(added.vehiCons.vehicleConsCode, 7);
        const Online::DispatchInterval read = on.point->dispatchIntervals().last();
        QCOMPARE(read.fromTime, 1801);
        QCOMPARE(read.toTime, 2250);
        QVERIFY(on.point->addDispatchInterval(1, 60, 5) != id);
    }

    void addDispatchIntervalWithoutId()
    {
        IdFile file(false);
        PointOnLink on;
        QCOMPARE(on.point->addDispatchInterval(1, 450, 25), 0L);
        QCOMPARE(on.point->mpDeparturePoint->intervals.size(), 3);
    }

    void notStartedList()
    {
        PointOnLink on;
        on.point->appendNotStarted(fakeNode(1));
        on.point->appendNotStarted(fakeNode(2));
        on.point->appendNotStarted(fakeNode(1));
        on.point->removeNotStarted(fakeNode(1));
        QCOMPARE(on.point->mlNotStarted.size(), 1);
        QVERIFY(on.point->mlNotStarted.at(0) == fakeNode(2));
        on.point->removeNotStarted(fakeNode(3));
        QCOMPARE(on.point->mlNotStarted.size(), 1);
    }

    void stopDepartureStopsItsTimer()
    {
        PointOnLink on;
        on.point->mTimerId = on.point->startTimer(1000);
        on.point->mTimerValue = 3;
        QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(on.point).size(), 1);
        on.point->stopDeparture();
        QCOMPARE(on.point->mTimerId, 0);
        QCOMPARE(on.point->mTimerValue, 0);
        QVERIFY(QAbstractEventDispatcher::instance()->registeredTimers(on.point).isEmpty());
        // Stopping again finds no timer to stop.
        on.point->stopDeparture();
        QCOMPARE(on.point->mTimerId, 0);
    }

    // The draw is keyed by a copy of the vehicle count: the same count and
    // run seed give the same number, and the count does not move.
    void randomNumbersReproducible()
    {
        PointOnLink on;
        gRandomNumberManager.mlSeed = 1234;
        gRandomNumberManager.mlSeedAux = 1234;
        gRandomNumberManager.init();
        on.point->mVehiCount = 17;
        const int first = on.point->getRandomNumber();
        QCOMPARE(on.point->mVehiCount, 17);
        QCOMPARE(on.point->getRandomNumber(), first);
        long key = 17;
        QCOMPARE(long(first), gRandomNumberManager.randomNumber(0)->rand(key));
        QVERIFY(first >= 0 && first <= RandomNumber::kMax);

        // The same run seed reproduces the draws of every count.
        QList<int> draws;
        for (int count = 0; count < 20; ++count) {
            on.point->mVehiCount = count;
            draws << on.point->getRandomNumber();
        }
        gRandomNumberManager.init();
        for (int count = 0; count < 20; ++count) {
            on.point->mVehiCount = count;
            QCOMPARE(on.point->getRandomNumber(), draws.at(count));
        }
    }

    // A band across the whole link between 1 m and 2 m after its start.
    void bandAcrossLinkStart_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("band");
        QTest::newRow("scale 1") << 1.0 << QRectF(1, -3.5, 1, 7);
        QTest::newRow("scale 0.5") << 0.5 << QRectF(2, -7, 2, 14);
    }
    void bandAcrossLinkStart()
    {
        QFETCH(double, scale);
        QFETCH(QRectF, band);
        setScale(scale);
        PointOnLink on;
        const QPolygonF outline = on.point->polygon();
        const QRectF bounds = outline.boundingRect();
        QUOREL_COMPARE_NEAR(bounds.left(), band.left(), 1e-6);
        QUOREL_COMPARE_NEAR(bounds.top(), band.top(), 1e-6);
        QUOREL_COMPARE_NEAR(bounds.width(), band.width(), 1e-6);
        QUOREL_COMPARE_NEAR(bounds.height(), band.height(), 1e-6);
        QVERIFY(outline.isClosed());
        const double margin = 2.0 / scale;
        const QRectF grown = on.point->boundingRect();
        QUOREL_COMPARE_NEAR(grown.left(), band.left() - margin, 1e-6);
        QUOREL_COMPARE_NEAR(grown.width(), band.width() + 2 * margin, 1e-6);
        QUOREL_COMPARE_NEAR(grown.height(), band.height() + 2 * margin, 1e-6);
    }

    void linkWithoutBorders()
    {
        PointOnLink on;
        on.link.item->mlLeftBreakPoint.clear();
        QVERIFY(on.point->shape().isEmpty());
        QVERIFY(on.point->polygon().isEmpty());
        QCOMPARE(on.point->boundingRect(), QRectF());
    }

    void painting_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("penWidth");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("not selected") << false << 1.0 << 0.1 << QColor(Qt::white);
        QTest::newRow("selected") << true << 1.0 << 0.15 << QColor(Qt::yellow);
        QTest::newRow("selected, scale 0.5") << true << 0.5 << 0.3 << QColor(Qt::yellow);
    }
    void painting()
    {
        QFETCH(bool, selected);
        QFETCH(double, scale);
        QFETCH(double, penWidth);
        QFETCH(QColor, fill);
        DisplaySwitches switches;
        setScale(scale);
        PointOnLink on;
        on.point->setSelected(selected);
        const QList<Drawn> drawn = drawnBy(on.point);
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(drawn.first().kind, Drawn::Path);
        QCOMPARE(drawn.first().path, on.point->shape());
        QCOMPARE(drawn.first().pen.color(), QColor(Qt::red));
        QUOREL_COMPARE_NEAR(drawn.first().pen.widthF(), penWidth, 1e-9);
        QCOMPARE(drawn.first().pen.style(), Qt::SolidLine);
        QCOMPARE(drawn.first().pen.capStyle(), Qt::RoundCap);
        QCOMPARE(drawn.first().pen.joinStyle(), Qt::RoundJoin);
        QCOMPARE(drawn.first().brush.color(), fill);

        // In an image: the band's middle in the fill colour.
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(10, 20);
        painter.scale(4, 4);
        on.point->paint(&painter, nullptr, nullptr);
        painter.end();
        const QPointF middle = on.point->shape().boundingRect().center();
        QCOMPARE(image.pixelColor((QPointF(10, 20) + 4 * middle).toPoint()), fill);
    }

    void nothingPainted_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::addColumn<bool>("running");
        QTest::newRow("view wider than 2000 m") << false << false;
        QTest::newRow("simulation running") << true << true;
    }
    void nothingPainted()
    {
        QFETCH(bool, detail);
        QFETCH(bool, running);
        DisplaySwitches switches;
        gNetDisplayConfig.mbShowDetail = detail;
        gNetDisplayConfig.mbSimuRunning = running;
        PointOnLink on;
        on.point->setSelected(true);
        QVERIFY(drawnBy(on.point).isEmpty());
    }

    void pluginPaintsItself()
    {
        DisplaySwitches switches;
        DrawingPlugin plugin;
        VelkPlugin* kept = gpVelkPlugin;
        gpVelkPlugin = &plugin;
        PointOnLink on;
        const bool drewNothing = drawnBy(on.point).isEmpty();
        gpVelkPlugin = kept;
        QVERIFY(drewNothing);
        QCOMPARE(plugin.hooks.asked, (QList<QPair<int, long>>{qMakePair(65543, 42L)}));
    }
};

QUOREL_TEST_MAIN(TestGDeparturePoint)
#include "tst_GDeparturePoint.moc"
