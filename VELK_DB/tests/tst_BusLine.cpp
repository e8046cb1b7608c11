#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/Passenger.h"
#include "VELK_DB/records/transit/PassengerArriving.h"

#include <memory>

namespace {

BusStationLine* stop(int id, int arrivals)
{
    auto* result = new BusStationLine;
    result->stationLineID = id;
    result->busStationID = 20 + id;
    result->linkID = 30 + id;
    result->busLineID = 5;
    result->parkingTime = 12;
    result->leavingPercent = 25.0;
    result->getOnTimePerson = 3.0;
    result->getOutTimePerson = 1.5;
    for (int i = 0; i < arrivals; ++i)
        result->passengerArrivings.append(new PassengerArriving(100 + i, i * 60, i * 60 + 59, 4 + i));
    return result;
}

} // namespace

// Bus lines, stations and stops.
class TestBusLine : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        gNet.config()->scale = 1.0;
        gSpecialWords.setDbIsEnglish(false);
        gSpecialWords.setLangIsNotZh(false);
    }

    void newLineAtScaleOneHalf()
    {
        gNet.config()->scale = 0.5;
        BusLine line;
        QUOREL_COMPARE_NEAR(line.desirSpeed, 27.77777777777778, 1e-12);
        QCOMPARE(line.speedSD, 10.0);
        QCOMPARE(line.dischargeFreq, 300);
        QCOMPARE(line.dischargeStartTime, 1);
        QCOMPARE(line.dischargeEndTime, 3600);
        QCOMPARE(line.passCountAtStartTime, 10);
        QCOMPARE(line.name, QStringLiteral("0"));
    }

    void initKeepsListsAndSpecialApplication()
    {
        BusLine line;
        line.name = QStringLiteral("1路");
        line.dischargeFreq = 60;
        line.roadIds = {4, 5};
        line.specialApplication = QStringLiteral("express");
        line.stationLines.append(stop(1, 0));
        line.init();
        QCOMPARE(line.name, QStringLiteral("0"));
        QCOMPARE(line.dischargeFreq, 300);
        QCOMPARE(line.roadIds, (QList<int>{4, 5}));
        QCOMPARE(line.specialApplication, QStringLiteral("express"));
        QCOMPARE(line.stationLines.size(), 1);
    }

    void newStationAtScaleOneHalf_data()
    {
        QTest::addColumn<bool>("englishFile");
        QTest::addColumn<QString>("type");
        QTest::newRow("Chinese words stored") << false << QStringLiteral("路侧式");
        QTest::newRow("English words stored") << true << QStringLiteral("Curbside");
    }

    void newStationAtScaleOneHalf()
    {
        QFETCH(bool, englishFile);
        QFETCH(QString, type);
        gNet.config()->scale = 0.5;
        gSpecialWords.setDbIsEnglish(englishFile);
        gSpecialWords.setLangIsNotZh(englishFile);
        BusStation station;
        QCOMPARE(station.length, 60.0);
        QCOMPARE(station.type, type);
        QCOMPARE(station.type, gSpecialWords.getWord(QStringLiteral("路侧式")));
        QCOMPARE(station.name, QStringLiteral("0"));
        QCOMPARE(station.laneNumber, 0);
        QVERIFY(!station.link);

        Link link;
        BusStation onLane(&link, 2);
        QCOMPARE(onLane.laneNumber, 2);
        QCOMPARE(onLane.link, &link);
        QCOMPARE(onLane.length, 60.0);
        QCOMPARE(onLane.type, type);
    }

    void stopDefaultsAndSetters()
    {
        BusStationLine subject;
        IBusStationLine* view = &subject;
        QCOMPARE(view->busParkingTime(), 5);
        QCOMPARE(view->getOutPercent(), 10.0);
        QCOMPARE(view->getOnTimePerPerson(), 2.0);
        QCOMPARE(view->getOutTimePerPerson(), 1.0);
        // Stored unchecked.
        view->setBusParkingTime(-3);
        view->setGetOutPercent(150.0);
        view->setGetOnTimePerPerson(0.0);
        view->setGetOutTimePerPerson(4.5);
        QCOMPARE(subject.parkingTime, -3);
        QCOMPARE(subject.leavingPercent, 150.0);
        QCOMPARE(subject.getOnTimePerson, 0.0);
        QCOMPARE(subject.getOutTimePerson, 4.5);
    }

    void releasingArrivalsAndPassengers()
    {
        std::unique_ptr<BusStationLine> subject(stop(1, 3));
        subject->releasePassengerArriving();
        QVERIFY(subject->passengerArrivings.isEmpty());

        auto* waiting = new Passenger(1, 500, subject.get());
        subject->passengerList1.append(waiting);
        subject->passengerList2.append(new Passenger(2, 600, nullptr));
        subject->passengerList2.append(waiting); // listed twice, freed once
        subject->releasePassengers();
        QVERIFY(subject->passengerList1.isEmpty());
        QVERIFY(subject->passengerList2.isEmpty());

        // The destructor frees whatever is still listed.
        subject->passengerArrivings.append(new PassengerArriving(1, 0, 10, 2));
        subject->passengerList1.append(new Passenger(3, 0, subject.get()));
    }

    void lineCopyOwnsItsStopsAndArrivals()
    {
        auto source = std::make_unique<BusLine>();
        source->busLineID = 5;
        source->name = QStringLiteral("5路");
        source->roadIds = {11, 12};
        source->stationLines.append(stop(1, 3));
        source->removedStationLines.append(stop(2, 1));
        source->stationLines.at(0)->passengerList1.append(new Passenger(9, 0, nullptr));

        BusLine copy(*source);
        BusLine assigned;
        assigned.stationLines.append(stop(7, 1));
        BusStationLine* former = assigned.stationLines.at(0);
        assigned = *source;
        QCOMPARE(former->id(), 7L); // kept alive until `assigned` dies

        QList<PassengerArriving*> sourceArrivals = source->stationLines.at(0)->passengerArrivings;
        for (const BusLine* line : {&copy, &assigned}) {
            const BusStationLine* copied = line->stationLines.at(0);
            for (const PassengerArriving* arrival : copied->passengerArrivings)
                QVERIFY(!sourceArrivals.contains(const_cast<PassengerArriving*>(arrival)));
        }
        source.reset();

        for (const BusLine* line : {&copy, &assigned}) {
            QCOMPARE(line->busLineID, 5);
            QCOMPARE(line->name, QStringLiteral("5路"));
            QCOMPARE(line->roadIds, (QList<int>{11, 12}));
            QCOMPARE(line->stationLines.size(), 1);
            QVERIFY(line->removedStationLines.isEmpty());
            const BusStationLine* copied = line->stationLines.at(0);
            QCOMPARE(copied->stationLineID, 1);
            QCOMPARE(copied->busStationID, 21);
            QCOMPARE(copied->linkID, 31);
            QCOMPARE(copied->busLineID, 5);
            QCOMPARE(copied->parkingTime, 12);
            QCOMPARE(copied->leavingPercent, 25.0);
            QCOMPARE(copied->getOnTimePerson, 3.0);
            QCOMPARE(copied->getOutTimePerson, 1.5);
            QCOMPARE(copied->passengerArrivings.size(), 3);
            const PassengerArriving* last = copied->passengerArrivings.at(2);
            QCOMPARE(last->passengerArrivingID, 102);
            QCOMPARE(last->startTime, 120);
            QCOMPARE(last->endTime, 179);
            QCOMPARE(last->passengerCount, 6);
            QVERIFY(copied->passengerList1.isEmpty());
            QVERIFY(copied->passengerList2.isEmpty());
        }
        QVERIFY(copy.stationLines.at(0) != assigned.stationLines.at(0));
    }

    void stopAssignmentReplacesArrivals()
    {
        std::unique_ptr<BusStationLine> source(stop(1, 2));
        BusStationLine target;
        target.passengerArrivings.append(new PassengerArriving(50, 0, 1, 1));
        target.passengerList2.append(new Passenger(4, 0, &target));
        target = *source;
        source.reset();
        QCOMPARE(target.stationLineID, 1);
        QCOMPARE(target.passengerArrivings.size(), 2);
        QCOMPARE(target.passengerArrivings.at(0)->passengerArrivingID, 100);
        QVERIFY(target.passengerList2.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestBusLine)
#include "tst_BusLine.moc"
