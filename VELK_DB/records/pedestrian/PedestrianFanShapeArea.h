#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

// A fan-shaped pedestrian area (table PedestrianFanShapeArea); angles in degrees.
class VELK_DB_EXPORT PedestrianFanShapeArea : public PedestrianRegion
{
public:
    PedestrianFanShapeArea();
    PedestrianFanShapeArea(const PedestrianRegion& region, double r1, double r2, double startAngle,
                           double sweepAngle);
    PedestrianFanShapeArea(const PedestrianFanShapeArea& other);
    PedestrianFanShapeArea& operator=(const PedestrianFanShapeArea& other);
    ~PedestrianFanShapeArea();

    double r1 = 0.0;
    double r2 = 0.0;
    double startAngle = 0.0;
    double sweepAngle = 0.0;
};
