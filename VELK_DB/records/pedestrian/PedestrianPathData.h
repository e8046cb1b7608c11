#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>

// A pedestrian path from a start point through middle points to an end point
// (table PedestrianPath).
class VELK_DB_EXPORT PedestrianPathData
{
public:
    PedestrianPathData();
    PedestrianPathData(long id, long startPointId, long endPointId, QList<int> middlePointIds);

    int pedestrianPathId = 0;
    int pedestrianPathStartPointId = 0;
    int pedestrianPathEndPointId = 0;
    QList<int> pedestrianPathMiddlePointIds;   // in walking order
};
