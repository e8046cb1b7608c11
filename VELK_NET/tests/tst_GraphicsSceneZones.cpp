// The scene's road-event zones: finders where a zone waiting for its start
// wins, removal and undo restoration by the zone's own id, the passes at the
// start and the end of a run, and the release of every zone once.

#include "tst_zones_fixture.h"

#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/zones/LogoManager.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ZonesFixture;

namespace {

const QList<double> kTwoLanes{3.5, 3.5};

enum ZoneKind { RoadWork, Accident };

CustomerGraphicsObject* makeZone(ZoneScene& scene, ZoneKind kind, int id, int startTime)
{
    if (kind == RoadWork) {
        RoadWorkZone* record = roadWorkRecord(id, 1, 20.0, 30.0, {0});
        record->startTime = startTime;
        return scene.add(new GRoadWorkZone(record, false));
    }
    AccidentZone* record = accidentRecord(id, 1, 20.0, 30.0, {0});
    record->startTime = startTime;
    return scene.add(new GAccidentZone(record));
}

long zoneId(CustomerGraphicsObject* item)
{
    if (item->type() == GRoadWorkZone::kType)
        return static_cast<GRoadWorkZone*>(item)->id();
    return static_cast<GAccidentZone*>(item)->id();
}

// A reconstruction on link 1 that borrows a lane of the opposite link 2,
// with its road work zone and its limited zone.
struct Diversion {
    GLink* work = nullptr;
    GRoadWorkZone* zone = nullptr;
    GLimitedZone* limited = nullptr;
    GReconstruction* reconstruction = nullptr;

    explicit Diversion(ZoneScene& scene)
    {
        work = scene.addLink(1, RoadFixture::eastward(600.0), kTwoLanes);
        scene.addLink(2, {QVector3D(600, -10, 0), QVector3D(0, -10, 0)}, kTwoLanes);
        zone = scene.add(new GRoadWorkZone(roadWorkRecord(41, 1, 250.0, 100.0, {1}), false));
        limited = scene.add(new GLimitedZone(limitedRecord(21, 2, 100.0, 300.0, {0})));
        auto* record = new Reconstruction;
        record->reconstructionId = 51;
        record->roadWorkZoneId = 41;
        record->limitedZoneId = 21;
        record->passagewayLength = 30.0;
        record->borrowedNum = 1;
        record->endDateTime = 1800;
        reconstruction = scene.add(new GReconstruction(record, true));
    }
};

bool parked(CustomerGraphicsObject* item)
{
    return gpScene->mlParkedCustomerItem.contains(item);
}

bool live(CustomerGraphicsObject* item)
{
    return gpScene->mlCustomerItem.count(item) == 1;
}

} // namespace

class TestGraphicsSceneZones : public QObject
{
    Q_OBJECT

private slots:
    void waitingZoneWinsInTheFinders_data();
    void waitingZoneWinsInTheFinders();
    void removalRecordsTheZoneIdAndUndoBringsItBack_data();
    void removalRecordsTheZoneIdAndUndoBringsItBack();
    void reconstructionComesBackOnlyWithItsLimitedZone_data();
    void reconstructionComesBackOnlyWithItsLimitedZone();
    void runStartSetsLaterZonesAside_data();
    void runStartSetsLaterZonesAside();
    void runEndTakesOutTheRunsZones_data();
    void runEndTakesOutTheRunsZones();
    void zonesComeBackAfterARun();
    void accidentZoneWithIntervalsStartsAgainFromItsFirst();
    void releaseFreesEveryZoneOnce();
    void deleteKeyRemovesTheSelectedZone_data();
    void deleteKeyRemovesTheSelectedZone();
};

void TestGraphicsSceneZones::waitingZoneWinsInTheFinders_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("road work zone") << int(RoadWork);
    QTest::newRow("accident zone") << int(Accident);
}

void TestGraphicsSceneZones::waitingZoneWinsInTheFinders()
{
    QFETCH(int, kind);
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kTwoLanes);
    CustomerGraphicsObject* shown = makeZone(scene, ZoneKind(kind), 3, 0);
    CustomerGraphicsObject* waiting = makeZone(scene, ZoneKind(kind), 3, 600);
    CustomerGraphicsObject* other = makeZone(scene, ZoneKind(kind), 4, 0);
    gpScene->initFutureCustormerItem();
    QVERIFY(gpScene->mlFutureCustomerItem.contains(waiting));

    const int type = shown->type();
    QCOMPARE(gpScene->findGraphicsItemByIdAndType(3, type), static_cast<QGraphicsItem*>(waiting));
    QCOMPARE(gpScene->findItemById(4, type), static_cast<QGraphicsItem*>(other));
    QVERIFY(!gpScene->findGraphicsItemByIdAndType(5, type));
    if (kind == RoadWork)
        QCOMPARE(static_cast<CustomerGraphicsObject*>(gpScene->findGRoadWorkZoneById(3)), waiting);
    else
        QCOMPARE(static_cast<CustomerGraphicsObject*>(gpScene->findGAccidentZoneById(3)), waiting);
    // The other kind with the same id is not a match.
    const int otherType = kind == RoadWork ? GAccidentZone::kType : GRoadWorkZone::kType;
    QVERIFY(!gpScene->findGraphicsItemByIdAndType(3, otherType));
}

void TestGraphicsSceneZones::removalRecordsTheZoneIdAndUndoBringsItBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("description");
    QTest::newRow("road work zone") << int(RoadWork) << netTextTable()[39];
    QTest::newRow("accident zone") << int(Accident) << netTextTable()[40];
}

void TestGraphicsSceneZones::removalRecordsTheZoneIdAndUndoBringsItBack()
{
    QFETCH(int, kind);
    QFETCH(QString, description);
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kTwoLanes);
    CustomerGraphicsObject* zone = makeZone(scene, ZoneKind(kind), 7, 0);
    gpScene->mlOneOper.clear();

    gpScene->removeCustomerItem(zone, nullptr, true);
    QVERIFY(!live(zone) && parked(zone));
    QVERIFY(!zone->isVisible());
    QCOMPARE(gpScene->mlOneOper.size(), 1);
    OneOper* oper = gpScene->mlOneOper.last();
    QCOMPARE(oper->mOperName, description);
    QCOMPARE(oper->mlModifiedItem.size(), 1);
    const ModifiedItem* entry = oper->mlModifiedItem.first();
    QCOMPARE(entry->mItemType, zone->type());
    QCOMPARE(entry->mItemId, 7L);
    QCOMPARE(entry->mModifyType, ModifiedItem::kRemoved);

    // Undo replays the entry through the kind's restore by id.
    CustomerGraphicsObject* restored = nullptr;
    if (kind == RoadWork)
        restored = gpScene->restoreGRoadWorkZone(entry->mItemId);
    else
        restored = gpScene->restoreGAccidentZone(entry->mItemId);
    QCOMPARE(restored, zone);
    QVERIFY(live(zone) && !parked(zone));
    QVERIFY(zone->isVisible());
    // Nothing parked is left to restore.
    QVERIFY(!(kind == RoadWork ? static_cast<CustomerGraphicsObject*>(gpScene->restoreGRoadWorkZone(7))
                               : gpScene->restoreGAccidentZone(7)));
    QCOMPARE(gpScene->mlCustomerItem.count(zone), 1);
    gpScene->releaseOperInfo();
}

void TestGraphicsSceneZones::reconstructionComesBackOnlyWithItsLimitedZone_data()
{
    QTest::addColumn<bool>("limitedParked");
    QTest::newRow("its limited zone parked with it") << true;
    QTest::newRow("its limited zone back in the network") << false;
}

void TestGraphicsSceneZones::reconstructionComesBackOnlyWithItsLimitedZone()
{
    QFETCH(bool, limitedParked);
    ZoneScene scene;
    Diversion d(scene);
    QVERIFY(d.reconstruction->borrowLanes(true));
    gpScene->mlOneOper.clear();

    gpScene->removeGReconstruction(d.reconstruction, nullptr, true);
    QVERIFY(parked(d.reconstruction));
    QVERIFY(parked(d.limited));
    QCOMPARE(gpScene->mlOneOper.size(), 1);
    const ModifiedItem* entry = gpScene->mlOneOper.last()->mlModifiedItem.last();
    QCOMPARE(entry->mItemType, int(GReconstruction::kType));
    QCOMPARE(entry->mItemId, 51L);

    if (!limitedParked) {
        gpScene->mlParkedCustomerItem.removeAll(d.limited);
        gpScene->addCustomerItem(d.limited);
    }
    GReconstruction* restored = gpScene->restoreGReconstruction(51);
    if (!limitedParked) {
        QVERIFY(!restored);
        QVERIFY(parked(d.reconstruction));
        QVERIFY(!live(d.reconstruction));
    } else {
        QCOMPARE(restored, d.reconstruction);
        QVERIFY(live(d.reconstruction) && !parked(d.reconstruction));
        QVERIFY(live(d.limited) && !parked(d.limited));
        QCOMPARE(d.reconstruction->mpGLimitedZone, d.limited);
        QVERIFY(d.reconstruction->isVisible() && d.limited->isVisible());
    }
    QVERIFY(!gpScene->restoreGReconstruction(52));
    gpScene->releaseOperInfo();
}

void TestGraphicsSceneZones::runStartSetsLaterZonesAside_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("startTime");
    QTest::addColumn<bool>("waits");
    QTest::newRow("road work zone from 600 s") << int(RoadWork) << 600 << true;
    QTest::newRow("road work zone from the start") << int(RoadWork) << 0 << false;
    QTest::newRow("accident zone from 600 s") << int(Accident) << 600 << true;
    QTest::newRow("accident zone from the start") << int(Accident) << 0 << false;
}

void TestGraphicsSceneZones::runStartSetsLaterZonesAside()
{
    QFETCH(int, kind);
    QFETCH(int, startTime);
    QFETCH(bool, waits);
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kTwoLanes);
    CustomerGraphicsObject* zone = makeZone(scene, ZoneKind(kind), 3, startTime);
    GLimitedZone* limited = scene.add(new GLimitedZone(limitedRecord(9, 1, 100.0, 20.0, {1})));
    gpScene->mlOneOper.clear();

    gpScene->initFutureCustormerItem();
    QCOMPARE(gpScene->mlFutureCustomerItem.contains(zone), waits);
    QCOMPARE(live(zone), !waits);
    // Set aside, not removed: nothing stays parked and nothing is recorded.
    QVERIFY(!parked(zone));
    QVERIFY(gpScene->mlOneOper.isEmpty());
    QVERIFY(live(limited));
}

void TestGraphicsSceneZones::runEndTakesOutTheRunsZones_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("madeInRun");
    QTest::addColumn<int>("startTime");
    QTest::addColumn<bool>("stays");
    QTest::newRow("road work zone made in the run, from 600 s") << int(RoadWork) << true << 600 << false;
    QTest::newRow("road work zone made in the run, from the start") << int(RoadWork) << true << 0 << true;
    QTest::newRow("road work zone made before the run") << int(RoadWork) << false << 600 << true;
    QTest::newRow("accident zone not meant to stay") << int(Accident) << true << 0 << false;
    QTest::newRow("accident zone meant to stay") << int(Accident) << false << 0 << true;
}

void TestGraphicsSceneZones::runEndTakesOutTheRunsZones()
{
    QFETCH(int, kind);
    QFETCH(bool, madeInRun);
    QFETCH(int, startTime);
    QFETCH(bool, stays);
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kTwoLanes);
    CustomerGraphicsObject* zone = makeZone(scene, ZoneKind(kind), 3, startTime);
    if (kind == RoadWork)
        static_cast<GRoadWorkZone*>(zone)->mbCreatedInRun = madeInRun;
    else
        static_cast<GAccidentZone*>(zone)->mbRestoreAfterSimu = !madeInRun;
    CustomerGraphicsObject* takenOut = makeZone(scene, Accident, 8, 0);
    gpScene->removeCustomerItem(takenOut, nullptr, false);
    gpScene->addCustomerItemRemoveInSimu(takenOut);

    gpScene->releaseItemInSimu();
    QCOMPARE(live(zone), stays);
    QCOMPARE(parked(zone), !stays);
    // The run's list is emptied; its zones are not freed.
    QVERIFY(gpScene->mlCustomerItemRemovedInSimu.isEmpty());
    QVERIFY(parked(takenOut));
}

void TestGraphicsSceneZones::zonesComeBackAfterARun()
{
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kTwoLanes);
    CustomerGraphicsObject* later = makeZone(scene, RoadWork, 3, 600);
    CustomerGraphicsObject* road = makeZone(scene, RoadWork, 4, 0);
    CustomerGraphicsObject* accident = makeZone(scene, Accident, 5, 0);
    gpScene->initFutureCustormerItem();
    // The run takes two zones out whose time has run out.
    for (CustomerGraphicsObject* zone : {road, accident}) {
        gpScene->removeCustomerItem(zone, nullptr, false);
        gpScene->addCustomerItemRemoveInSimu(zone);
    }

    gpScene->restoreFutureCustormerItem();
    gpScene->restoreRoadWorkZone();
    gpScene->restoreAccidentZone();
    gpScene->restoreReconstruction();
    gpScene->releaseItemInSimu();

    QVERIFY(gpScene->mlFutureCustomerItem.isEmpty());
    QVERIFY(gpScene->mlParkedCustomerItem.isEmpty());
    for (CustomerGraphicsObject* zone : {later, road, accident}) {
        QVERIFY(live(zone));
        QVERIFY(zone->isVisible());
    }
    QCOMPARE(later->opacity(), 0.5);
    // A later removal parks it once; undo brings back one copy.
    gpScene->removeCustomerItem(road, nullptr, false);
    QCOMPARE(gpScene->mlParkedCustomerItem.count(road), 1);
    QCOMPARE(static_cast<CustomerGraphicsObject*>(gpScene->restoreGRoadWorkZone(4)), road);
    QCOMPARE(gpScene->mlCustomerItem.count(road), 1);
}

void TestGraphicsSceneZones::accidentZoneWithIntervalsStartsAgainFromItsFirst()
{
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kTwoLanes);
    auto* zone = static_cast<GAccidentZone*>(makeZone(scene, Accident, 3, 0));
    auto* single = static_cast<GAccidentZone*>(makeZone(scene, Accident, 4, 0));
    const QList<QPair<int, int>> spans{{100, 400}, {400, 900}};
    for (const QPair<int, int>& span : spans) {
        auto* interval = new AccidentZoneInterval;
        interval->accidentZoneID = 3;
        interval->mStartTime = span.first;
        interval->mEndTime = span.second;
        interval->param->location = 20.0f;
        interval->param->zoneLength = 30.0f;
        interval->param->laneNumbers = {0};
        zone->mpAccidentZone->intervals.append(interval);
    }
    zone->mpAccidentZone->startTime = 400;
    zone->mpAccidentZone->mDuration = 500;
    single->mpAccidentZone->startTime = 0;
    single->mpAccidentZone->mDuration = 3600;
    QSignalSpy switched(zone, &GAccidentZone::sigSwitchAccidentZoneInterval);
    QSignalSpy untouched(single, &GAccidentZone::sigSwitchAccidentZoneInterval);

    gpScene->restoreAccidentZone();
    QCOMPARE(switched.size(), 1);
    QCOMPARE(switched.first().first().toInt(), 0);
    QCOMPARE(zone->mpAccidentZone->startTime, 100);
    QCOMPARE(zone->mpAccidentZone->mDuration, 800);
    QCOMPARE(untouched.size(), 0);
    QCOMPARE(single->mpAccidentZone->mDuration, 3600);
}

void TestGraphicsSceneZones::releaseFreesEveryZoneOnce()
{
    ZoneScene scene;
    Diversion d(scene);
    QVERIFY(d.reconstruction->borrowLanes(true));
    QList<QPointer<CustomerGraphicsObject>> zones{d.zone, d.limited, d.reconstruction};
    zones << makeZone(scene, RoadWork, 3, 600) << makeZone(scene, Accident, 4, 0) << makeZone(scene, Accident, 5, 0);
    gpScene->initFutureCustormerItem();
    gpScene->removeCustomerItem(zones.last(), nullptr, true);
    QVERIFY(!gpScene->mlFutureCustomerItem.isEmpty());
    QVERIFY(!gpScene->mlParkedCustomerItem.isEmpty());

    gpScene->releaseZoneItems();
    for (const QPointer<CustomerGraphicsObject>& zone : qAsConst(zones))
        QVERIFY(zone.isNull());
    QVERIFY(gpScene->mlCustomerItem.isEmpty());
    QVERIFY(gpScene->mlFutureCustomerItem.isEmpty());
    QVERIFY(gpScene->mlParkedCustomerItem.isEmpty());
    gpScene->releaseOperInfo();
}

void TestGraphicsSceneZones::deleteKeyRemovesTheSelectedZone_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<long>("recordedId");
    QTest::newRow("road work zone, with its signs") << int(GRoadWorkZone::kType) << 3L;
    QTest::newRow("accident zone") << int(GAccidentZone::kType) << 4L;
    QTest::newRow("reconstruction, lanes given back") << int(GReconstruction::kType) << 51L;
    QTest::newRow("limited zone, no undo record") << int(GLimitedZone::kType) << -1L;
}

void TestGraphicsSceneZones::deleteKeyRemovesTheSelectedZone()
{
    QFETCH(int, type);
    QFETCH(long, recordedId);
    ZonesFixture::Root root;
    ZoneScene scene;
    View view;
    gpScene->attachView(&view.view);
    Diversion d(scene);
    QVERIFY(d.reconstruction->borrowLanes(true));
    QVERIFY(d.work->mbBorrowedLanes);
    RoadWorkZone* record = roadWorkRecord(3, 1, 450.0, 60.0, {0});
    record->upBufferLength = 20.0;
    record->upTransitionLength = 30.0;
    record->dispBufferLogo = true;
    record->dispUpTransitionLogo = true;
    auto* roadWork = scene.add(new GRoadWorkZone(record, false));
    CustomerGraphicsObject* accident = makeZone(scene, Accident, 4, 0);
    // The diversion's own limited zone is hidden while the lanes are borrowed.
    GLimitedZone* limited = scene.add(new GLimitedZone(limitedRecord(22, 2, 50.0, 40.0, {1})));
    gpScene->mlOneOper.clear();

    CustomerGraphicsObject* target = nullptr;
    switch (type) {
    case GRoadWorkZone::kType: target = roadWork; break;
    case GAccidentZone::kType: target = accident; break;
    case GReconstruction::kType: target = d.reconstruction; break;
    default: target = limited; break;
    }
    gpScene->clearSelection();
    target->setFlag(QGraphicsItem::ItemIsSelectable, true);
    target->setSelected(true);
    QCOMPARE(gpScene->selectedItems().size(), 1);

    QTest::keyClick(&view.view, Qt::Key_Delete);
    QVERIFY(parked(target));
    QVERIFY(!live(target));
    if (recordedId < 0) {
        QVERIFY(gpScene->mlOneOper.isEmpty());
    } else {
        QCOMPARE(gpScene->mlOneOper.size(), 1);
        const ModifiedItem* entry = gpScene->mlOneOper.last()->mlModifiedItem.last();
        QCOMPARE(entry->mItemType, type);
        QCOMPARE(entry->mItemId, recordedId);
    }
    if (type == GRoadWorkZone::kType && roadWork->mpLogoManager) {
        for (GLogoItem* sign : qAsConst(roadWork->mpLogoManager->mlLogoItem))
            QVERIFY(sign->mbLogoRemoved);
    }
    if (type == GReconstruction::kType) {
        QVERIFY(!d.work->mbBorrowedLanes);
        QVERIFY(parked(d.limited));
    }
    gpScene->releaseOperInfo();
}

QUOREL_TEST_MAIN(TestGraphicsSceneZones)
#include "tst_GraphicsSceneZones.moc"
