#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <QtCore/QRectF>

// An elliptic pedestrian area (table PedestrianEllipseArea).
class VELK_DB_EXPORT PedestrianEllipseArea : public PedestrianRegion
{
public:
    PedestrianEllipseArea();
    PedestrianEllipseArea(const PedestrianRegion& region, const QRectF& rect);
    PedestrianEllipseArea(const PedestrianEllipseArea& other);
    PedestrianEllipseArea& operator=(const PedestrianEllipseArea& other);
    ~PedestrianEllipseArea();

    QRectF rect;
};
