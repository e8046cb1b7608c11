#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <QtGui/QPolygonF>

// A polygonal pedestrian area (table PedestrianPolygonArea).
class VELK_DB_EXPORT PedestrianPolygonArea : public PedestrianRegion
{
public:
    PedestrianPolygonArea();
    PedestrianPolygonArea(const PedestrianRegion& region, const QPolygonF& polygon);
    PedestrianPolygonArea(const PedestrianPolygonArea& other);
    PedestrianPolygonArea& operator=(const PedestrianPolygonArea& other);
    ~PedestrianPolygonArea();

    QPolygonF polygon;
};
