#pragma once

#include <QtCore/QString>

// The fields of a data collector, in the record's order, as the programming interface passes
// them to update a collector. A structure made on its own gives nothing but the position:
// ids, distance and times of 0 and lane numbers of -1 are not given (the name never is taken).
// Positions and distances in scene units, times in simulation seconds.
struct _VehicleDrivInfoCollector
{
    int collecterID = 0;
    QString name;
    int roadID = 0;
    int laneNumber = -1;   // counted from 1
    int toLaneNumber = -1; // on a connector; 0 or less on a link
    double distance = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int startTime = 0;
    int endTime = 0;
    int dataInterval = 0;
};
