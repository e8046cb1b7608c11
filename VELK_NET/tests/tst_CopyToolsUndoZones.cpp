// Undo of the road-event zones through CopyTools: a zone's removal, its
// addition and an edit of its record, and a reconstruction brought back with
// the limited zone it diverts into.

#include "tst_zones_fixture.h"

#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"

#include "tests/common/QuorelTest.h"

#include <QtTest/QTest>

namespace {

// An undo entry as the editing code records it.
ModifiedItem* entry(int itemType, long id, int operType, void* data = nullptr)
{
    return new ModifiedItem{data, itemType, id, QPointF(), operType};
}

const QList<double> kTwoLanes{3.5, 3.5};

enum ZoneKind { RoadWork, Accident };

CustomerGraphicsObject* makeZone(ZonesFixture::ZoneScene& scene, ZoneKind kind, int id)
{
    if (kind == RoadWork)
        return scene.add(new GRoadWorkZone(ZonesFixture::roadWorkRecord(id, 1, 20.0, 30.0, {0}), false));
    return scene.add(new GAccidentZone(ZonesFixture::accidentRecord(id, 1, 20.0, 30.0, {0})));
}

QString zoneName(CustomerGraphicsObject* zone)
{
    if (zone->type() == GRoadWorkZone::kType)
        return static_cast<GRoadWorkZone*>(zone)->mpRoadWorkZone->name;
    return static_cast<GAccidentZone*>(zone)->mpAccidentZone->name;
}

double zoneLength(CustomerGraphicsObject* zone)
{
    if (zone->type() == GRoadWorkZone::kType)
        return static_cast<GRoadWorkZone*>(zone)->mpRoadWorkZone->zoneLength;
    return static_cast<GAccidentZone*>(zone)->mpAccidentZone->zoneLength;
}

// A copy of the zone's record as an editor saves it, then the edit.
void* saveAndEdit(CustomerGraphicsObject* zone)
{
    if (zone->type() == GRoadWorkZone::kType) {
        RoadWorkZone* record = static_cast<GRoadWorkZone*>(zone)->mpRoadWorkZone;
        auto* saved = new RoadWorkZone(*record);
        record->name = QStringLiteral("edited");
        record->zoneLength = 55.0;
        return saved;
    }
    AccidentZone* record = static_cast<GAccidentZone*>(zone)->mpAccidentZone;
    auto* saved = new AccidentZone(*record);
    record->name = QStringLiteral("edited");
    record->zoneLength = 55.0f;
    return saved;
}

bool live(CustomerGraphicsObject* item)
{
    return gpScene->mlCustomerItem.count(item) == 1;
}

bool parked(CustomerGraphicsObject* item)
{
    return gpScene->mlParkedCustomerItem.contains(item);
}

} // namespace

class TestCopyToolsUndoZones : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gpView = nullptr; }

    void zoneRemovalAdditionAndEdit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("road work zone") << int(RoadWork);
        QTest::newRow("accident zone") << int(Accident);
    }
    void zoneRemovalAdditionAndEdit()
    {
        QFETCH(int, kind);
        ZonesFixture::Root root;
        ZonesFixture::ZoneScene scene;
        scene.addLink(1, RoadFixture::eastward(200.0), kTwoLanes);
        CustomerGraphicsObject* zone = makeZone(scene, ZoneKind(kind), 7);
        const QString name = zoneName(zone);
        const double length = zoneLength(zone);
        gpScene->mlOneOper.clear();
        CopyTools tools;

        // Edited: the saved record comes back and the zone is laid out again.
        void* saved = saveAndEdit(zone);
        gpScene->appendOper(new OneOper(QStringLiteral("edit"),
                                        entry(zone->type(), 7, ModifiedItem::kDataChanged, saved)));
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(zoneName(zone), name);
        QCOMPARE(zoneLength(zone), length);

        // Removed with a record: back among the live items, shown.
        gpScene->removeCustomerItem(zone, nullptr, true);
        QVERIFY(parked(zone));
        QVERIFY(tools.restoreIncrement());
        QVERIFY(live(zone) && !parked(zone));
        QVERIFY(zone->isVisible());

        // Added: taken out again without a record of its own.
        gpScene->appendOper(new OneOper(QStringLiteral("add"), entry(zone->type(), 7, ModifiedItem::kCreated)));
        QVERIFY(tools.restoreIncrement());
        QVERIFY(!live(zone) && parked(zone));
        QVERIFY(gpScene->mlOneOper.isEmpty());
        gpScene->releaseOperInfo();
    }

    // Removing a reconstruction gives the borrowed lanes back and parks its
    // limited zone with it; undo brings both back and borrows again.
    void reconstructionBroughtBackWithItsLimitedZone()
    {
        ZonesFixture::Root root;
        ZonesFixture::ZoneScene scene;
        scene.addLink(1, RoadFixture::eastward(600.0), kTwoLanes);
        scene.addLink(2, {QVector3D(600, -10, 0), QVector3D(0, -10, 0)}, kTwoLanes);
        scene.add(new GRoadWorkZone(ZonesFixture::roadWorkRecord(41, 1, 250.0, 100.0, {1}), false));
        GLimitedZone* limited = scene.add(new GLimitedZone(ZonesFixture::limitedRecord(21, 2, 100.0, 300.0, {0})));
        auto* record = new Reconstruction;
        record->reconstructionId = 51;
        record->roadWorkZoneId = 41;
        record->limitedZoneId = 21;
        record->passagewayLength = 30.0;
        record->borrowedNum = 1;
        record->endDateTime = 1800;
        GReconstruction* reconstruction = scene.add(new GReconstruction(record, true));
        QVERIFY(reconstruction->borrowLanes(true));
        gpScene->mlOneOper.clear();

        gpScene->removeGReconstruction(reconstruction, nullptr, true);
        QVERIFY(parked(reconstruction) && parked(limited));
        QVERIFY(!reconstruction->isLanesBorrowed());

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QVERIFY(live(reconstruction) && !parked(reconstruction));
        QVERIFY(live(limited) && !parked(limited));
        QCOMPARE(reconstruction->mpGLimitedZone, limited);
        QVERIFY(reconstruction->isLanesBorrowed());
        gpScene->releaseOperInfo();
    }

    // An edit of a reconstruction: the saved record comes back and the
    // lanes are borrowed again after reverting.
    void reconstructionEditIsUndone()
    {
        ZonesFixture::Root root;
        ZonesFixture::ZoneScene scene;
        scene.addLink(1, RoadFixture::eastward(600.0), kTwoLanes);
        scene.addLink(2, {QVector3D(600, -10, 0), QVector3D(0, -10, 0)}, kTwoLanes);
        scene.add(new GRoadWorkZone(ZonesFixture::roadWorkRecord(41, 1, 250.0, 100.0, {1}), false));
        scene.add(new GLimitedZone(ZonesFixture::limitedRecord(21, 2, 100.0, 300.0, {0})));
        auto* record = new Reconstruction;
        record->reconstructionId = 51;
        record->roadWorkZoneId = 41;
        record->limitedZoneId = 21;
        record->passagewayLength = 30.0;
        record->borrowedNum = 1;
        record->endDateTime = 1800;
        GReconstruction* reconstruction = scene.add(new GReconstruction(record, true));
        QVERIFY(reconstruction->borrowLanes(true));
        gpScene->mlOneOper.clear();

        auto* saved = new Reconstruction(*record);
        record->passagewayLength = 45.0;
        record->endDateTime = 900;
        gpScene->appendOper(new OneOper(QStringLiteral("edit"),
                                        entry(GReconstruction::kType, 51, ModifiedItem::kDataChanged, saved)));
        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(reconstruction->mpReconstruction, record);
        QCOMPARE(record->passagewayLength, 30.0);
        QCOMPARE(record->endDateTime, 1800);
        QVERIFY(reconstruction->isLanesBorrowed());
        gpScene->releaseOperInfo();
    }
};

QUOREL_TEST_MAIN(TestCopyToolsUndoZones)
#include "tst_CopyToolsUndoZones.moc"
