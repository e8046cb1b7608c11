#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <QtCore/QRectF>

// A rectangular pedestrian area (table PedestrianRectArea).
class VELK_DB_EXPORT PedestrianRectArea : public PedestrianRegion
{
public:
    PedestrianRectArea();
    PedestrianRectArea(const PedestrianRegion& region, const QRectF& rect);
    PedestrianRectArea(const PedestrianRectArea& other);
    PedestrianRectArea& operator=(const PedestrianRectArea& other);
    ~PedestrianRectArea();

    QRectF rect;
};
