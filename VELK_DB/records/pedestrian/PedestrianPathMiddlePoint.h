#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QPointF>

// A point that paths pass through (table PedestrianPathMiddlePoint).
class VELK_DB_EXPORT PedestrianPathMiddlePoint
{
public:
    PedestrianPathMiddlePoint();
    PedestrianPathMiddlePoint(long id, long areaId, QPointF pos);

    int id = 0;
    int areaId = 0;
    QPointF pos;
};
