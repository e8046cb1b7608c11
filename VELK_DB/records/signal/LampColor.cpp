#include "VELK_DB/records/signal/LampColor.h"

#include <utility>

LampColor::LampColor(long batchNumber, long long timeStamp, QString color, int length, int elapsed,
                     int remaining)
    : batchNumber(static_cast<int>(batchNumber))
    , timeStamp(timeStamp)
    , color(std::move(color))
    , length(length)
    , elapsed(elapsed)
    , remaining(remaining)
{
}

bool LampColor::operator==(const LampColor& other) const
{
    return batchNumber == other.batchNumber && timeStamp == other.timeStamp
           && color == other.color && length == other.length && elapsed == other.elapsed
           && remaining == other.remaining;
}
