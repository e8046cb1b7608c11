#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

class GLane;
class GLaneConnector;
class GLink;
class ISection;
class VirtualLaneConnector;

// Where a vehicle is: its road (link or connector), the link and lane when the
// road is a link, the lane connector when it is a connector, and the segment
// of that lane or lane connector. A plain copyable value; the driver guards
// its own copy with its road lock.
class VELK_SIMU_EXPORT RoadAndSegmIndex
{
public:
    ISection* mpRoad = nullptr;
    GLink* mpLink = nullptr;
    GLane* mpLane = nullptr;
    GLaneConnector* mpLaneConnector = nullptr;
    VirtualLaneConnector* mpVirtualLaneConnector = nullptr;
    int miSegmIndex = 0;
};
