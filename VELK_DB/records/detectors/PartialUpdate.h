#pragma once

#include "VelkInterfaces/records/NotGiven.h"

// Rules shared by the partial updates of the detector records from the
// programming interface's plain structures.
namespace PartialUpdate {

inline bool givenAtLeastZero(double value)
{
    return NotGiven::isGiven(value) && value >= 0.0;
}

inline bool givenAboveZero(double value)
{
    return NotGiven::isGiven(value) && value > 0.0;
}

// The position is always taken, each coordinate unless marked as not given.
template <typename Record, typename Update>
void takePosition(Record& record, const Update& update)
{
    if (NotGiven::isGiven(update.x))
        record.x = update.x;
    if (NotGiven::isGiven(update.y))
        record.y = update.y;
    if (NotGiven::isGiven(update.z))
        record.z = update.z;
}

} // namespace PartialUpdate
