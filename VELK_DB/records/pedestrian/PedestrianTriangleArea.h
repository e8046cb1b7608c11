#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <QtCore/QRectF>

// A triangular pedestrian area (table PedestrianTriangleArea).
class VELK_DB_EXPORT PedestrianTriangleArea : public PedestrianRegion
{
public:
    PedestrianTriangleArea();
    PedestrianTriangleArea(const PedestrianRegion& region, const QRectF& rect);
    PedestrianTriangleArea(const PedestrianTriangleArea& other);
    PedestrianTriangleArea& operator=(const PedestrianTriangleArea& other);
    ~PedestrianTriangleArea();

    QRectF rect;
};
