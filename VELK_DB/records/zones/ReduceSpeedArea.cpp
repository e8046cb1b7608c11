#include "VELK_DB/records/zones/ReduceSpeedArea.h"

#include "VELK_DB/records/zones/OwnedChildren.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"

#include <utility>

ReduceSpeedArea::ReduceSpeedArea(const ReduceSpeedArea& other)
{
    *this = other;
}

ReduceSpeedArea::ReduceSpeedArea(ReduceSpeedArea&& other) noexcept
{
    *this = std::move(other);
}

ReduceSpeedArea& ReduceSpeedArea::operator=(const ReduceSpeedArea& other)
{
    if (this == &other)
        return *this;
    copyIntervalsFrom(other);
    copyValuesFrom(other);
    return *this;
}

ReduceSpeedArea& ReduceSpeedArea::operator=(ReduceSpeedArea&& other) noexcept
{
    if (this == &other)
        return *this;
    OwnedChildren::assignMoved(intervals, mRetiredIntervals, other.intervals);
    copyValuesFrom(other);
    return *this;
}

ReduceSpeedArea::~ReduceSpeedArea()
{
    OwnedChildren::releaseWithRetired(intervals, mRetiredIntervals);
}

bool ReduceSpeedArea::isOnLink() const
{
    return toLaneNumber <= 0;
}

void ReduceSpeedArea::releaseSpeedInterval()
{
    OwnedChildren::releaseAll(intervals);
}

void ReduceSpeedArea::copyIntervalsFrom(const ReduceSpeedArea& source)
{
    if (this == &source)
        return;
    OwnedChildren::assignCopies(intervals, mRetiredIntervals, source.intervals);
}

void ReduceSpeedArea::copyValuesFrom(const ReduceSpeedArea& other)
{
    reduceSpeedAreaID = other.reduceSpeedAreaID;
    name = other.name;
    location = other.location;
    areaLength = other.areaLength;
    roadID = other.roadID;
    laneNumber = other.laneNumber;
    toLaneNumber = other.toLaneNumber;
}
