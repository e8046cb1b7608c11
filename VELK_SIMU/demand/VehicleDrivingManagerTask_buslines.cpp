// Bus-line vehicles and passenger arrivals: a bus every dispatch interval over
// the line's dispatch window, created up to a second ahead and released onto
// the line's first link when due; passengers arrive at each stop by the rates
// of its arrival windows.
//
// The line's run fields are named by the line item: the sequence number is
// mSerialNumber, the created count mBusCount, the buses not started yet
// mlPendingBus (creation order) and all its buses mlBus.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/Passenger.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/common/RandomNumbers.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/demand/BusLineDemand.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>

#include <algorithm>

namespace BusLinesLocal {

// Registry key of the passengers on board from dispatch (they belong to no
// stop): filing them lets the line free them with the others at run end.
constexpr long kDispatchPassengerKey = -1;

// A passenger numbered from the process-wide counter.
Passenger* newPassenger(double nowMs, BusStationLine* stop)
{
    auto* passenger = new Passenger;
    passenger->time = static_cast<int>(nowMs);
    passenger->stationLine = stop;
    return passenger;
}

} // namespace BusLinesLocal

void VehicleDrivingManagerTask::createGVehiclesForBusLine(GBusLine* line, int maxWaiting)
{
    if (!line || !line->mpBusLine)
        return;
    BusLine* record = line->mpBusLine;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    if (now >= record->dischargeEndTime * 1000.0 + 1000.0 || maxWaiting < 1 || gSimuConfig.isPauseAll())
        return;

    // Release: at most ten due buses per step onto the first link.
    GLink* first = line->firstGLink();
    int released = 0;
    const QList<IVehicle*> waiting = line->mlPendingBus;
    for (IVehicle* view : waiting) {
        if (released >= 10)
            break;
        GVehicle* bus = GVehicle::iToGVehicle(view);
        if (!bus)
            continue;
        if (bus->isStarted()) {
            line->mlPendingBus.removeOne(view);
            continue;
        }
        if (bus->mrStartSimuTime - now < 5000.0) {
            ++released;
            if (!bus->mbInQueue) {
                // Already in the supervisor's queue since its creation.
                bus->mbInQueue = true;
                if (first)
                    gVehicleSupervisor.put(bus, first, true);
            }
        }
    }

    // Overdue waiting buses: create nothing more for now.
    if (line->mlPendingBus.size() >= maxWaiting) {
        GVehicle* last = GVehicle::iToGVehicle(line->mlPendingBus.last());
        if (last && last->mrStartSimuTime < now)
            return;
    }

    while (true) {
        const double t = BusLineDemand::departureTimeMs(line->mBusCount, record->dischargeFreq, record->dischargeStartTime);
        if (t - now > 1000.0)
            break;
        if (!createGVehiclesForBusLine2(line, t))
            break;
        // Guard: with no interval between buses every bus would depart at
        // once; one bus per step is created then instead of an endless loop.
        if (record->dischargeFreq <= 0)
            break;
    }
}

VehicleType VehicleDrivingManagerTask::busType()
{
    const QString busWord = gSpecialWords.getWord(QStringLiteral("公交车"));
    VehicleType type = VehicleType::findVeicleType(ghVehicleType, busWord);
    if (type.vehicleTypeName != busWord)
        type = VehicleType::findVeicleType(ghVehicleType, 2);
    return type;
}

GVehicle* VehicleDrivingManagerTask::setUpBus(GBusLine* line, Vehicle* vehicle, double departureTimeMs)
{
    using namespace BusLinesLocal;
    GLink* first = line ? line->firstGLink() : nullptr;
    if (!first || !vehicle) {
        delete vehicle;
        return nullptr;
    }
    MemCache::MemNode<GVehicle>* node = gGVehicleMemPool.take();
    if (!node) {
        delete vehicle;
        return nullptr;
    }
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    GVehicle* item = &node->data;
    // A reused item may still hold the record of its previous vehicle.
    delete item->mpVehicle;
    item->mpVehicle = nullptr;
    item->init(first, vehicle);
    VehicleDriving* driver = item->driver();
    driver->setRoadAndSegmIndex(first, 0, true);
    driver->setGLane();
    item->setGBusLine(line);
    driver->setFollowingType(VehicleDriving::kStopNow, 0, nullptr);
    item->mbStarted = false;
    // The run state a reused item would otherwise carry over from its
    // previous vehicle.
    item->miOriginId = 0;
    item->mrSimuTimeOnCreate = departureTimeMs;
    item->mrStartSimuTime = departureTimeMs;
    driver->mStartSimuTime = departureTimeMs;
    driver->initalSpeed(driver->desirSpeed(UnitOfMeasure::Default), UnitOfMeasure::Default);

    // The passengers on board from dispatch, filed with the line so that the
    // line frees them (once) at run end; a negative count boards no one.
    const int onBoard = line->mpBusLine ? std::max(0, line->mpBusLine->passCountAtStartTime) : 0;
    {
        QWriteLocker lock(&line->mBoardedLock);
        for (int i = 0; i < onBoard; ++i) {
            Passenger* passenger = newPassenger(now, nullptr);
            item->mlPassenger.append(passenger);
            line->mhBoardedPassenger.insert(kDispatchPassengerKey, passenger);
        }
    }

    auto* leg = new EnteringBusStation;
    leg->mpBusStation = line->mlGBusStation.isEmpty() ? nullptr : line->mlGBusStation.first();
    leg->mrLegStartTime = now;
    leg->miPassCount = onBoard;
    driver->mlEnteringBusStation.append(leg);

    line->mlPendingBus.append(item);
    line->mlBus.append(item);
    gVehicleSupervisor.appendGVehicleToQueue(node);
    line->mBusCount = line->mBusCount + 1;
    vehicle->miId = line->mSerialNumber * 100000 + line->mBusCount;
    return item;
}

GVehicle* VehicleDrivingManagerTask::createGVehiclesForBusLine2(GBusLine* line, double departureTimeMs)
{
    if (!line || !line->mpBusLine || !line->firstGLink())
        return nullptr;
    BusLine* record = line->mpBusLine;

    // The line's own seeded stream: the seed and, from the same advanced seed,
    // the desired-speed spread, so a run seed reproduces every bus.
    long seed = record->busLineID + line->mBusCount;
    RandomNumber* stream = gRandomNumberManager.randomNumber(0);
    const long r = stream->rand(seed);

    auto* vehicle = new Vehicle(busType(), r);
    const long c = stream->rand(seed) % 101;
    const long sign = stream->rand(seed) % 2 == 1 ? 1 : -1;
    // v0 = speedSD/3.6/scale · (±c)/100 + desirSpeed  [scene units per second]
    vehicle->mrDesirSpeed = EngineUnits::kmh(record->speedSD) * double(sign * c) / 100.0 + record->desirSpeed;
    vehicle->mColor = QColor(QStringLiteral("#00CD00"));

    GVehicle* item = setUpBus(line, vehicle, departureTimeMs);
    if (!item)
        return nullptr;
    VehicleDriving* driver = item->driver();
    RoadAndSegmIndex position = driver->roadAndSegm();
    driver->nextRoad(position, false, false);
    return item;
}

void VehicleDrivingManagerTask::passengerArriving(GBusLine* line)
{
    if (!line || !line->mpBusLine)
        return;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    for (BusStationLine* stop : qAsConst(line->mpBusLine->stationLines)) {
        if (!stop)
            continue;
        const int expected = BusLineDemand::expectedArrivals(stop->passengerArrivings, now);
        int boarded = 0;
        {
            QReadLocker lock(&line->mBoardedLock);
            boarded = line->mhBoardedPassenger.count(stop->stationLineID);
        }
        QWriteLocker lock(&line->mWaitingLock);
        const int waitingCount = line->mhWaitingPassenger.count(stop->stationLineID);
        const int arrivals = expected - boarded - waitingCount;
        for (int i = 0; i < arrivals; ++i)
            line->mhWaitingPassenger.insert(stop->stationLineID, BusLinesLocal::newPassenger(now, stop));
    }
}
