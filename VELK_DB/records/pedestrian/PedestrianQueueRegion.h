#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <QtCore/QPointF>

// The stair region (stairs, escalators) that connects two layers (table PedestrianQueueRegion).
class VELK_DB_EXPORT PedestrianQueueRegion : public PedestrianRegion
{
public:
    PedestrianQueueRegion();
    PedestrianQueueRegion(const PedestrianRegion& region, const QPointF& startPoint,
                          const QPointF& endPoint, double width, double startConnectionAreaLength,
                          double endConnectionAreaLength, long stairType, long endLayerId,
                          double transmissionSpeed, double headroom, double clearWidth,
                          bool showOnTop);
    PedestrianQueueRegion(const PedestrianQueueRegion& other);
    PedestrianQueueRegion& operator=(const PedestrianQueueRegion& other);
    ~PedestrianQueueRegion();

    int stairType = 0; // kind of stair (stair or escalator)
    QPointF startPoint;
    QPointF endPoint;
    double width = 0.0;
    double startConnectionAreaLength = 0.0; // landing at the start
    double endConnectionAreaLength = 0.0;   // landing at the end
    int endLayerId = 0;                     // layer reached at the end; the start lies on layerId
    double transmissionSpeed = 0.0;         // moving speed of an escalator
    double headroom = 0.0;
    double clearWidth = 0.0; // usable width
    bool showOnTop = false;
};
