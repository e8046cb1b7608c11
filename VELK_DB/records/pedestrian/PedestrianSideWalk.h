#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <QtGui/QPolygonF>

// A side walk along a centre line (table PedestrianSideWalk).
class VELK_DB_EXPORT PedestrianSideWalk : public PedestrianRegion
{
public:
    PedestrianSideWalk();
    PedestrianSideWalk(const PedestrianRegion& region, const QPolygonF& mainControlPoints,
                       const QPolygonF& leftControlPoints, const QPolygonF& rightControlPoints,
                       double width);
    PedestrianSideWalk(const PedestrianSideWalk& other);
    PedestrianSideWalk& operator=(const PedestrianSideWalk& other);
    ~PedestrianSideWalk();

    QPolygonF mainControlPoints; // centre line
    QPolygonF leftControlPoints;
    QPolygonF rightControlPoints;
    double width = 0.0;
};
