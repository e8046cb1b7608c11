#include "VELK_DB/records/zones/RoadWorkZone.h"

#include "VELK_DB/records/zones/NetScale.h"
#include "VELK_DB/records/zones/OwnedChildren.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"

#include <QtCore/QDateTime>

#include <utility>

namespace {

constexpr double kDefaultZoneLengthM = 100.0;
constexpr double kDefaultLimitSpeedMps = 11.11111111111111; // 40 km/h

} // namespace

RoadWorkZone::RoadWorkZone()
    : zoneLength(NetScale::toScene(kDefaultZoneLengthM))
    , limitSpeed(NetScale::toScene(kDefaultLimitSpeedMps))
    , createCPUTime(QDateTime::currentMSecsSinceEpoch())
{
}

RoadWorkZone::RoadWorkZone(const RoadWorkZone& other)
{
    *this = other;
}

RoadWorkZone::RoadWorkZone(RoadWorkZone&& other) noexcept
{
    *this = std::move(other);
}

RoadWorkZone& RoadWorkZone::operator=(const RoadWorkZone& other)
{
    if (this == &other)
        return *this;
    OwnedChildren::assignCopies(lanes, mRetiredLanes, other.lanes);
    copyValuesFrom(other);
    return *this;
}

RoadWorkZone& RoadWorkZone::operator=(RoadWorkZone&& other) noexcept
{
    if (this == &other)
        return *this;
    OwnedChildren::assignMoved(lanes, mRetiredLanes, other.lanes);
    copyValuesFrom(other);
    return *this;
}

RoadWorkZone::~RoadWorkZone()
{
    OwnedChildren::releaseWithRetired(lanes, mRetiredLanes);
}

bool RoadWorkZone::isOnLink() const
{
    return OwnedChildren::lanesLieOnLink(lanes);
}

void RoadWorkZone::copyValuesFrom(const RoadWorkZone& other)
{
    roadWorkZoneId = other.roadWorkZoneId;
    name = other.name;
    location = other.location;
    zoneLength = other.zoneLength;
    limitSpeed = other.limitSpeed;
    roadID = other.roadID;
    roadName = other.roadName;
    roadType = other.roadType;
    borrowed = other.borrowed;
    upCautionLength = other.upCautionLength;
    upTransitionLength = other.upTransitionLength;
    upBufferLength = other.upBufferLength;
    downTransitionLength = other.downTransitionLength;
    downTerminationLength = other.downTerminationLength;
    dispUpCautionLogo = other.dispUpCautionLogo;
    dispUpTransitionLogo = other.dispUpTransitionLogo;
    dispBufferLogo = other.dispBufferLogo;
    dispDownTransitionLogo = other.dispDownTransitionLogo;
    dispTerminationLogo = other.dispTerminationLogo;
    duration = other.duration;
    startTime = other.startTime;
    roadWorkZoneStartName = other.roadWorkZoneStartName;
    confluenceName = other.confluenceName;
    limitedSpeedName = other.limitedSpeedName;
    driveName = other.driveName;
    fenceName = other.fenceName;
    roadWorkZoneEndName = other.roadWorkZoneEndName;
    removeLimitedSpeedName = other.removeLimitedSpeedName;
    createCPUTime = other.createCPUTime;
    workZoneSceneType = other.workZoneSceneType;
}
