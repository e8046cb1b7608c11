#pragma once

#include "VELK_DB/VELK_DB_export.h"

// One guide arrow painted on a lane (table GuideArrow); lengths in scene
// units. Owned by its lane.
class VELK_DB_EXPORT GuideArrow
{
public:
    long guideArrowID = 0;
    long laneID = 0;
    double length = 6.0;
    double distToTerminal = 9.0; // from the arrow to the lane end
    int arrowType = 0;           // arrow kind of the programming interface
};
