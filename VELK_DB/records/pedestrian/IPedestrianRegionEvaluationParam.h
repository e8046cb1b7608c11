#pragma once

#include "VELK_DB/VELK_DB_export.h"

// Interface of the pedestrian area-evaluation settings; destroyed through it.
class VELK_DB_EXPORT IPedestrianRegionEvaluationParam
{
public:
    virtual ~IPedestrianRegionEvaluationParam();
};
