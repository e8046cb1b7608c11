#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>

class IPedestrianPathPoint;

// View of a pedestrian path from a start (or decision) point to an end point.
class VELKINTERFACES_EXPORT IPedestrianPath
{
public:
    IPedestrianPath() = default;
    virtual ~IPedestrianPath();

    virtual long getId() = 0;
    virtual IPedestrianPathPoint* getPathStartPoint() = 0;
    virtual IPedestrianPathPoint* getPathEndPoint() = 0;
    virtual QList<IPedestrianPathPoint*> getPathMiddlePoints() = 0;
    virtual bool isLocalPath() = 0;
};
