#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

// One row of table LinkType: a road type and its default speeds in km/h.
class VELK_DB_EXPORT LinkType
{
public:
    long linkTypeID = 0;
    QString typeName;
    int trafficCapacity = 0;
    double trafficSpeed = 0.0;
    double limitSpeed = 0.0;
    double minSpeed = 0.0;
    double desiredSpeed = 0.0;
};
