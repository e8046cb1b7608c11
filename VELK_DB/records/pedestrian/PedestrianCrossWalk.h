#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <QtCore/QPointF>

// A cross walk over a road (table PedestrianCrossWalk).
class VELK_DB_EXPORT PedestrianCrossWalk : public PedestrianRegion
{
public:
    PedestrianCrossWalk();
    PedestrianCrossWalk(const PedestrianRegion& region, const QPointF& startPoint,
                        const QPointF& endPoint, double width, double redLightSpeedFactor,
                        double crossWalkAngle);
    PedestrianCrossWalk(const PedestrianCrossWalk& other);
    PedestrianCrossWalk& operator=(const PedestrianCrossWalk& other);
    ~PedestrianCrossWalk();

    QPointF startPoint;
    QPointF endPoint;
    double width = 0.0;
    double redLightSpeedFactor = 0.0; // speed factor of pedestrians who cross at red
    double crossWalkAngle = 0.0;
};
