#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QPointF>

// A point where paths end (table PedestrianPathEndPoint).
class VELK_DB_EXPORT PedestrianPathEndPoint
{
public:
    PedestrianPathEndPoint();
    PedestrianPathEndPoint(long id, long areaId, QPointF pos);

    int id = 0;
    int areaId = 0;
    QPointF pos;
};
