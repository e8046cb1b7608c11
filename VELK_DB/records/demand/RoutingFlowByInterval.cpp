#include "VELK_DB/records/demand/RoutingFlowByInterval.h"

#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/road/OwnedRecords.h"
#include "VELK_DB/records/signal/RecordLists.h"

#include <utility>

RoutingFlowByInterval::RoutingFlowByInterval(const RoutingFlowByInterval& other)
    : endTime(other.endTime)
    , ratios(copyEachOnce(other.ratios))
{
}

RoutingFlowByInterval& RoutingFlowByInterval::operator=(const RoutingFlowByInterval& other)
{
    if (this == &other)
        return *this;
    // Copy before freeing, in case other's ratios are reached through ours.
    QList<RoutingFLowRatio*> copies = copyEachOnce(other.ratios);
    OwnedRecords::deleteEach(std::exchange(ratios, {}));
    ratios = copies;
    endTime = other.endTime;
    return *this;
}

RoutingFlowByInterval::~RoutingFlowByInterval()
{
    OwnedRecords::deleteEach(std::exchange(ratios, {}));
}
