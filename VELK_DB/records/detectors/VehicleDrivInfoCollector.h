#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

struct _VehicleDrivInfoCollector;

// One row of table VehicleDrivInfoCollecter: a data collector counting
// vehicles and speeds at a cross-section. A plain value; scene units, seconds.
class VELK_DB_EXPORT VehicleDrivInfoCollector
{
public:
    VehicleDrivInfoCollector() = default;

    bool isOnLink() const;

    // Partial update from the programming interface: takes only the fields the
    // update gives (never the name); see the source for the rules.
    void operator=(_VehicleDrivInfoCollector& update);

    int collecterID = 0;
    QString name = QStringLiteral("0");
    int roadID = 0;
    int laneNumber = -1;     // counted from 1
    int toLaneNumber = -1;   // on a connector, counted from 1; 0 or less on a link
    double distance = 0.0;   // from the road start
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int startTime = 1;
    int endTime = 3600;
    int dataInterval = 300;
};
