#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <QtCore/QPointF>

// A row of gates with queues and service times, as at a ticket barrier (table PedestrianGateGroup).
class VELK_DB_EXPORT PedestrianGateGroup : public PedestrianRegion
{
public:
    PedestrianGateGroup();
    PedestrianGateGroup(const PedestrianRegion& region, const QPointF& startPoint,
                        const QPointF& endPoint, double width, double gateWidth,
                        double gateInterval, double queueLength, double serviceTime,
                        double stopPosRatio, long gateNumber, bool hideIn3D);
    PedestrianGateGroup(const PedestrianGateGroup& other);
    PedestrianGateGroup& operator=(const PedestrianGateGroup& other);
    ~PedestrianGateGroup();

    QPointF startPoint;
    QPointF endPoint;
    double width = 2.0;
    double gateWidth = 1.0;
    double gateInterval = 0.25; // gap between gates
    double queueLength = 5.0;
    double serviceTime = 1.0;  // seconds per pedestrian
    double stopPosRatio = 0.5; // where in the gate a pedestrian stops
    int gateNumber = 0;
    bool hideIn3D = false;
};
