#pragma once

#include "VELK_DB/VELK_DB_export.h"

// Interface of the pedestrian heat-map settings; destroyed through it.
class VELK_DB_EXPORT IPedestrianHeatmapParam
{
public:
    virtual ~IPedestrianHeatmapParam();
};
