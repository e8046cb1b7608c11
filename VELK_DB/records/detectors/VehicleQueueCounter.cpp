#include "VELK_DB/records/detectors/VehicleQueueCounter.h"

#include "VELK_DB/records/detectors/PartialUpdate.h"
#include "VELK_DB/records/zones/NetScale.h"
#include "VelkInterfaces/records/_VehicleQueueCounter.h"

#include <QtCore/QPointF>

namespace {

constexpr double kSpeedLowLimitMps = 1.3888888888888888;  // 5 km/h
constexpr double kSpeedUpLimitMps = 2.7777777777777777;   // 10 km/h
constexpr double kMaxDistIntervalM = 20.0;
constexpr double kMaxQueueLengthM = 500.0;

} // namespace

VehicleQueueCounter::VehicleQueueCounter()
{
    init();
}

VehicleQueueCounter::VehicleQueueCounter(QPointF point)
{
    init();
    x = point.x();
    y = point.y();
}

void VehicleQueueCounter::init()
{
    name.clear();
    laneNumber = 0;
    toLaneNumber = 0;
    x = 0.0;
    y = 0.0;
    z = 0.0;
    speedLowLimit = NetScale::toScene(kSpeedLowLimitMps);
    speedUpLimit = NetScale::toScene(kSpeedUpLimitMps);
    maxDistInterval = NetScale::toScene(kMaxDistIntervalM);
    maxQueueLength = NetScale::toScene(kMaxQueueLengthM);
    distance = 0.0;
    startTime = 1;
    endTime = 3600;
    dataInterval = 300;
    countInterval = 1;
}

bool VehicleQueueCounter::isOnLink() const
{
    return toLaneNumber <= 0;
}

void VehicleQueueCounter::operator=(_VehicleQueueCounter& update)
{
    if (update.queueCounterID > 0)
        queueCounterID = update.queueCounterID;
    if (update.laneNumber >= 0)
        laneNumber = update.laneNumber;
    if (update.toLaneNumber >= 0)
        toLaneNumber = update.toLaneNumber;
    if (PartialUpdate::givenAtLeastZero(update.speedLowLimit))
        speedLowLimit = update.speedLowLimit;
    if (PartialUpdate::givenAtLeastZero(update.speedUpLimit))
        speedUpLimit = update.speedUpLimit;
    if (PartialUpdate::givenAboveZero(update.maxDistInterval))
        maxDistInterval = update.maxDistInterval;
    if (PartialUpdate::givenAboveZero(update.maxQueueLength))
        maxQueueLength = update.maxQueueLength;
    // Each time only together with a consistent other end of the update.
    if (update.startTime > 0 && update.startTime < update.endTime)
        startTime = update.startTime;
    if (update.endTime > 0 && update.endTime > update.startTime)
        endTime = update.endTime;
    PartialUpdate::takePosition(*this, update);
    if (PartialUpdate::givenAboveZero(update.distance))
        distance = update.distance;
    if (update.dataInterval > 0)
        dataInterval = update.dataInterval;
    if (update.countInterval > 0)
        countInterval = update.countInterval;
}
