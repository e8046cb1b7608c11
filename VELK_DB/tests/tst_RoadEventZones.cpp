#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"

#include <QtCore/QDateTime>

#include <memory>

namespace {

template <typename Entry>
Entry* laneEntry(int laneNumber, int toLaneNumber)
{
    auto* lane = new Entry;
    lane->laneNumber = laneNumber;
    lane->toLaneNumber = toLaneNumber;
    return lane;
}

PassagewayLanePoint* point(int number, double x)
{
    auto* result = new PassagewayLanePoint;
    result->passagewayLanePointId = 100 + number;
    result->reconstructionId = 4;
    result->laneId = 7;
    result->status = 1;
    result->x = x;
    result->y = 2.0;
    result->z = 0.5;
    result->number = number;
    return result;
}

} // namespace

// Road work zones, limited zones and reconstructions.
class TestRoadEventZones : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gNet.config()->scale = 1.0; }

    void newRoadWorkZoneAtScaleOneTenth()
    {
        gNet.config()->scale = 0.1;
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        RoadWorkZone zone;
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QUOREL_COMPARE_NEAR(zone.zoneLength, 1000.0, 1e-9);
        QUOREL_COMPARE_NEAR(zone.limitSpeed, 111.1111111111111, 1e-9);
        QCOMPARE(zone.duration, 3600);
        QCOMPARE(zone.startTime, 0);
        QCOMPARE(zone.workZoneSceneType, 1);
        QCOMPARE(zone.roadType, QStringLiteral("link"));
        QCOMPARE(zone.roadWorkZoneStartName, QStringLiteral("roadWorkZoneStart"));
        QCOMPARE(zone.confluenceName, QStringLiteral("leftConfluence"));
        QCOMPARE(zone.limitedSpeedName, QStringLiteral("limitedSpeed40"));
        QCOMPARE(zone.driveName, QStringLiteral("leftDrive"));
        QCOMPARE(zone.fenceName, QStringLiteral("fence"));
        QCOMPARE(zone.roadWorkZoneEndName, QStringLiteral("roadWorkZoneEnd"));
        QCOMPARE(zone.removeLimitedSpeedName, QStringLiteral("removeLimited40"));
        QVERIFY(zone.createCPUTime >= before && zone.createCPUTime <= after);
        QVERIFY(zone.isOnLink());
    }

    void newLimitedZoneAndReconstruction()
    {
        LimitedZone limited;
        QCOMPARE(limited.roadType, QStringLiteral("link"));
        QCOMPARE(limited.location, 0.0);
        QCOMPARE(limited.zoneLength, 0.0);
        QCOMPARE(limited.limitSpeed, 0.0);
        QCOMPARE(limited.duration, 0);
        QVERIFY(limited.lanes.isEmpty());
        QVERIFY(limited.isOnLink());

        Reconstruction reconstruction;
        QCOMPARE(reconstruction.roadWorkZoneId, -1);
        QCOMPARE(reconstruction.limitedZoneId, -1);
        for (double value : {reconstruction.R, reconstruction.V, reconstruction.phih, reconstruction.ih,
                             reconstruction.Da, reconstruction.Dn, reconstruction.Dc, reconstruction.length})
            QCOMPARE(value, -1.0);
        QCOMPARE(reconstruction.startDateTime, 0);
        QCOMPARE(reconstruction.endDateTime, 3600);
        QCOMPARE(reconstruction.borrowedNum, 1);
    }

    void isOnLink_data()
    {
        QTest::addColumn<QList<int>>("laneNumbers");
        QTest::addColumn<QList<int>>("toLaneNumbers");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no entries") << QList<int>() << QList<int>() << true;
        QTest::newRow("entries on a link") << QList<int>{0, 1} << QList<int>{-1, -1} << true;
        QTest::newRow("entries {0, 1} and {1, 2}") << QList<int>{0, 1} << QList<int>{1, 2} << false;
        QTest::newRow("one entry enters lane 0") << QList<int>{2} << QList<int>{0} << false;
    }

    void isOnLink()
    {
        QFETCH(QList<int>, laneNumbers);
        QFETCH(QList<int>, toLaneNumbers);
        QFETCH(bool, expected);
        RoadWorkZone work;
        LimitedZone limited;
        for (int i = 0; i < laneNumbers.size(); ++i) {
            work.lanes.append(laneEntry<RoadWorkZoneWithLane>(laneNumbers.at(i), toLaneNumbers.at(i)));
            limited.lanes.append(laneEntry<LimitedZoneWithLane>(laneNumbers.at(i), toLaneNumbers.at(i)));
        }
        QCOMPARE(work.isOnLink(), expected);
        QCOMPARE(limited.isOnLink(), expected);
    }

    void roadWorkZoneCopiesOwnTheirLanes()
    {
        auto source = std::make_unique<RoadWorkZone>();
        source->roadWorkZoneId = 6;
        source->borrowed = true;
        source->upBufferLength = 12.0;
        source->dispBufferLogo = true;
        source->fenceName = QStringLiteral("fence2");
        source->lanes.append(laneEntry<RoadWorkZoneWithLane>(1, 2));
        RoadWorkZone former;
        former.lanes.append(laneEntry<RoadWorkZoneWithLane>(3, -1));
        RoadWorkZoneWithLane* formerLane = former.lanes.at(0);

        RoadWorkZone copy(*source);
        former = *source;
        QCOMPARE(formerLane->laneNumber, 3); // kept alive until `former` dies
        source.reset();

        for (const RoadWorkZone* zone : {&copy, &former}) {
            QCOMPARE(zone->roadWorkZoneId, 6);
            QVERIFY(zone->borrowed);
            QCOMPARE(zone->upBufferLength, 12.0);
            QVERIFY(zone->dispBufferLogo);
            QCOMPARE(zone->fenceName, QStringLiteral("fence2"));
            QCOMPARE(zone->lanes.size(), 1);
            QCOMPARE(zone->lanes.at(0)->laneNumber, 1);
            QCOMPARE(zone->lanes.at(0)->toLaneNumber, 2);
            QVERIFY(!zone->isOnLink());
        }
        QVERIFY(copy.lanes.at(0) != former.lanes.at(0));
    }

    void limitedZoneCopiesOwnTheirLanes()
    {
        auto source = std::make_unique<LimitedZone>();
        source->limitedZoneId = 8;
        source->duration = 90;
        source->lanes.append(laneEntry<LimitedZoneWithLane>(2, -1));
        LimitedZone copy(*source);
        LimitedZone moved(std::move(*source));
        QVERIFY(source->lanes.isEmpty());
        source.reset();
        QCOMPARE(copy.limitedZoneId, 8);
        QCOMPARE(copy.duration, 90);
        QCOMPARE(copy.lanes.size(), 1);
        QCOMPARE(copy.lanes.at(0)->laneNumber, 2);
        QCOMPARE(moved.lanes.size(), 1);
        QVERIFY(copy.lanes.at(0) != moved.lanes.at(0));
    }

    void reconstructionCopiesOwnTheirPoints()
    {
        auto source = std::make_unique<Reconstruction>();
        source->reconstructionId = 4;
        source->roadWorkZoneId = 6;
        source->R = 35.0;
        source->passagewayLimitedSpeed = 8.0;
        source->passagewayLanePoints.append(point(0, 1.0));
        source->passagewayLanePoints.append(point(1, 3.0));

        Reconstruction copy;
        copy = *source;
        source.reset();

        QCOMPARE(copy.reconstructionId, 4);
        QCOMPARE(copy.roadWorkZoneId, 6);
        QCOMPARE(copy.R, 35.0);
        QCOMPARE(copy.passagewayLimitedSpeed, 8.0);
        QCOMPARE(copy.passagewayLanePoints.size(), 2);
        const PassagewayLanePoint* second = copy.passagewayLanePoints.at(1);
        QCOMPARE(second->passagewayLanePointId, 101);
        QCOMPARE(second->reconstructionId, 4);
        QCOMPARE(second->laneId, 7);
        QCOMPARE(second->status, 1);
        QCOMPARE(second->x, 3.0);
        QCOMPARE(second->y, 2.0);
        QCOMPARE(second->z, 0.5);
        QCOMPARE(second->number, 1);
    }

    void pointListedTwiceIsCopiedAndFreedOnce()
    {
        auto source = std::make_unique<Reconstruction>();
        PassagewayLanePoint* shared = point(0, 1.0);
        source->passagewayLanePoints = {shared, shared};
        Reconstruction copy(*source);
        QCOMPARE(copy.passagewayLanePoints.size(), 2);
        QCOMPARE(copy.passagewayLanePoints.at(0), copy.passagewayLanePoints.at(1));
        QVERIFY(copy.passagewayLanePoints.at(0) != shared);
        source.reset(); // the shared point is freed once
    }
};

QUOREL_TEST_MAIN(TestRoadEventZones)
#include "tst_RoadEventZones.moc"
