#include "VELK_DB/records/zones/AccidentZone.h"

#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/NetScale.h"
#include "VELK_DB/records/zones/OwnedChildren.h"

#include <utility>

namespace {

constexpr double kDefaultLimitedSpeedMps = 5.555555555555555; // 20 km/h
constexpr double kDefaultControlLengthM = 50.0;

// Durations by accident level when none is stored, seconds. Level 0 or less
// stays "for good": the longest run in milliseconds that fits 32 bits.
constexpr long kEndlessDuration = 2147483647L / 1000L;
constexpr long kMinorDuration = 600;
constexpr long kMediumDuration = 3600;
constexpr long kSevereDuration = 10800;
constexpr int kRescueLevel = 3;

} // namespace

AccidentZone::AccidentZone()
    : limitedSpeed(NetScale::toScene(kDefaultLimitedSpeedMps))
    , controlLength(NetScale::toScene(kDefaultControlLengthM))
{
}

AccidentZone::AccidentZone(const AccidentZone& other)
{
    *this = other;
}

AccidentZone::AccidentZone(AccidentZone&& other) noexcept
{
    *this = std::move(other);
}

AccidentZone& AccidentZone::operator=(const AccidentZone& other)
{
    if (this == &other)
        return *this;
    OwnedChildren::assignCopies(lanes, mRetiredLanes, other.lanes);
    OwnedChildren::assignCopies(intervals, mRetiredIntervals, other.intervals);
    copyValuesFrom(other);
    return *this;
}

AccidentZone& AccidentZone::operator=(AccidentZone&& other) noexcept
{
    if (this == &other)
        return *this;
    OwnedChildren::assignMoved(lanes, mRetiredLanes, other.lanes);
    OwnedChildren::assignMoved(intervals, mRetiredIntervals, other.intervals);
    copyValuesFrom(other);
    return *this;
}

AccidentZone::~AccidentZone()
{
    OwnedChildren::releaseWithRetired(lanes, mRetiredLanes);
    OwnedChildren::releaseWithRetired(intervals, mRetiredIntervals);
}

void AccidentZone::copyValuesFrom(const AccidentZone& other)
{
    accidentZoneId = other.accidentZoneId;
    name = other.name;
    location = other.location;
    zoneLength = other.zoneLength;
    roadId = other.roadId;
    roadType = other.roadType;
    limitedSpeed = other.limitedSpeed;
    level = other.level;
    startTime = other.startTime;
    mDuration = other.mDuration;
    mNeedRescue = other.mNeedRescue;
    waitTimeBeforeRescue = other.waitTimeBeforeRescue;
    rescueTime = other.rescueTime;
    controlLength = other.controlLength;
}

long AccidentZone::duration() const
{
    if (mDuration > 0)
        return mDuration;
    if (level <= 0)
        return kEndlessDuration;
    if (level == 1)
        return kMinorDuration;
    if (level == 2)
        return kMediumDuration;
    return kSevereDuration;
}

bool AccidentZone::needRescue() const
{
    if (mNeedRescue < 0)
        return level == kRescueLevel;
    return mNeedRescue != 0;
}

bool AccidentZone::isOnLink() const
{
    return OwnedChildren::lanesLieOnLink(lanes);
}

void AccidentZone::insertInterval(AccidentZoneInterval* interval, bool takeZoneParams)
{
    if (!interval)
        return;
    if (takeZoneParams)
        interval->setVariableAZParam(this);
    if (!intervals.contains(interval))
        intervals.append(interval);
}

void AccidentZone::setVariableParamByInterval(AccidentZoneInterval* interval)
{
    if (!interval)
        return;
    if (interval->param) {
        const AccidentZoneVariableParam& param = *interval->param;
        location = param.location;
        zoneLength = param.zoneLength;
        limitedSpeed = param.limitedSpeed;
        controlLength = param.controlLength;
        OwnedChildren::releaseAll(lanes);
        for (int laneNumber : param.laneNumbers) {
            auto* lane = new AccidentZoneWithLane;
            lane->accidentZoneId = accidentZoneId;
            lane->laneNumber = laneNumber;
            lane->toLaneNumber = -1;
            lanes.append(lane);
        }
    }
    interval->applied = true;
}
