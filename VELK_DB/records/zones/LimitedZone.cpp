#include "VELK_DB/records/zones/LimitedZone.h"

#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/OwnedChildren.h"

#include <utility>

LimitedZone::LimitedZone(const LimitedZone& other)
{
    *this = other;
}

LimitedZone::LimitedZone(LimitedZone&& other) noexcept
{
    *this = std::move(other);
}

LimitedZone& LimitedZone::operator=(const LimitedZone& other)
{
    if (this == &other)
        return *this;
    OwnedChildren::assignCopies(lanes, mRetiredLanes, other.lanes);
    copyValuesFrom(other);
    return *this;
}

LimitedZone& LimitedZone::operator=(LimitedZone&& other) noexcept
{
    if (this == &other)
        return *this;
    OwnedChildren::assignMoved(lanes, mRetiredLanes, other.lanes);
    copyValuesFrom(other);
    return *this;
}

LimitedZone::~LimitedZone()
{
    OwnedChildren::releaseWithRetired(lanes, mRetiredLanes);
}

bool LimitedZone::isOnLink() const
{
    return OwnedChildren::lanesLieOnLink(lanes);
}

void LimitedZone::copyValuesFrom(const LimitedZone& other)
{
    limitedZoneId = other.limitedZoneId;
    name = other.name;
    location = other.location;
    zoneLength = other.zoneLength;
    limitSpeed = other.limitSpeed;
    roadId = other.roadId;
    roadType = other.roadType;
    duration = other.duration;
}
