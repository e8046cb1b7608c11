#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

// A point where pedestrians enter the network (table PedestrianPathStartPoint).
class VELK_DB_EXPORT PedestrianPathStartPoint
{
public:
    PedestrianPathStartPoint();
    PedestrianPathStartPoint(long id, long areaId, QString name, QPointF pos);

    int pedestrianPathStartPointId = 0;
    int areaId = 0;   // the pedestrian area that contains the point
    QString name;
    QPointF pos;
};
