#include "VELK_DB/records/demand/RoutingFLowRatio.h"

#include "VelkInterfaces/records/NotGiven.h"
#include "VelkInterfaces/records/_RoutingFLowRatio.h"

RoutingFLowRatio& RoutingFLowRatio::operator=(const _RoutingFLowRatio& given)
{
    if (given.RoutingFLowRatioID > 0)
        RoutingFLowRatioID = given.RoutingFLowRatioID;
    if (given.routingID > 0)
        routingID = given.routingID;
    if (given.startDateTime > 0)
        startDateTime = given.startDateTime;
    if (given.endDateTime > 0)
        endDateTime = given.endDateTime;
    // An infinite or NaN ratio is the "not given" marker, not a weight.
    if (NotGiven::isGiven(given.ratio) && given.ratio >= 0.0)
        ratio = given.ratio;
    return *this;
}
