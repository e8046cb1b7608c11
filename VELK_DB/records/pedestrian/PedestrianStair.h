#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

// A stair described by its kind, layers and size; no table holds it.
class VELK_DB_EXPORT PedestrianStair : public PedestrianRegion
{
public:
    PedestrianStair();
    PedestrianStair(const PedestrianRegion& region, long stairType, long startLayerId,
                    long endLayerId, long stepCount, double width, double length, double height);
    PedestrianStair(const PedestrianStair& other);
    PedestrianStair& operator=(const PedestrianStair& other);
    ~PedestrianStair();

    int stairType = 0; // kind of stair (stair or escalator)
    int startLayerId = 0;
    int endLayerId = 0; // layer reached at the end; the start lies on layerId
    int stepCount = 0;
    double width = 0.0;
    double length = 0.0;
    double height = 0.0;
};
