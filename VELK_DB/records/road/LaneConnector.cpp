#include "VELK_DB/records/road/LaneConnector.h"

namespace {
constexpr long kFirstGenerId = 1000000;
}

std::atomic<long> LaneConnector::generId{kFirstGenerId};

LaneConnector::LaneConnector(Connector* connector, Lane* fromLane, Lane* toLane)
    : laneConnId(nextId())
    , mpConnector(connector)
    , mpFromLane(fromLane)
    , mpToLane(toLane)
{
}

long LaneConnector::nextId()
{
    return ++generId;
}
