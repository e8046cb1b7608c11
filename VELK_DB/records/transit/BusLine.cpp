#include "VELK_DB/records/transit/BusLine.h"

#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/zones/NetScale.h"
#include "VELK_DB/records/zones/OwnedChildren.h"

namespace {

constexpr double kDefaultDesiredSpeedMps = 13.88888888888889; // 50 km/h

} // namespace

BusLine::BusLine()
{
    init();
}

BusLine::BusLine(const BusLine& other)
    : stationLines(OwnedChildren::cloneAll(other.stationLines))
{
    copyValuesFrom(other);
}

BusLine& BusLine::operator=(const BusLine& other)
{
    if (this == &other)
        return *this;
    OwnedChildren::assignCopies(stationLines, mRetiredStationLines, other.stationLines);
    OwnedChildren::retire(removedStationLines, mRetiredStationLines);
    copyValuesFrom(other);
    return *this;
}

BusLine::~BusLine()
{
    OwnedChildren::retire(stationLines, mRetiredStationLines);
    OwnedChildren::releaseWithRetired(removedStationLines, mRetiredStationLines);
}

void BusLine::init()
{
    busLineID = 0;
    name = QStringLiteral("0");
    length = 0.0;
    dischargeFreq = 300;
    dischargeStartTime = 1;
    dischargeEndTime = 3600;
    startX = 0.0;
    startY = 0.0;
    endX = 0.0;
    endY = 0.0;
    desirSpeed = NetScale::toScene(kDefaultDesiredSpeedMps);
    speedSD = 10.0;
    passCountAtStartTime = 10;
}

void BusLine::copyValuesFrom(const BusLine& other)
{
    busLineID = other.busLineID;
    name = other.name;
    length = other.length;
    dischargeFreq = other.dischargeFreq;
    dischargeStartTime = other.dischargeStartTime;
    dischargeEndTime = other.dischargeEndTime;
    startX = other.startX;
    startY = other.startY;
    endX = other.endX;
    endY = other.endY;
    desirSpeed = other.desirSpeed;
    speedSD = other.speedSD;
    passCountAtStartTime = other.passCountAtStartTime;
    links = other.links;
    roadIds = other.roadIds;
    specialApplication = other.specialApplication;
}
