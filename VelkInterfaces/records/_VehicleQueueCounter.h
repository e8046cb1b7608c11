#pragma once

#include <QtCore/QString>

// The fields of a queue counter, in the record's order, as the programming interface passes
// them to update a counter. A structure made on its own gives nothing but the position:
// ids, lengths, distance, times and intervals of 0 and lane numbers and speed limits of -1 are
// not given (neither the name nor roadID is taken). Scene units, scene units per second and
// simulation seconds.
struct _VehicleQueueCounter
{
    int queueCounterID = 0;
    QString name;
    int roadID = 0;
    int laneNumber = -1;   // counted from 1
    int toLaneNumber = -1; // on a connector; 0 or less on a link
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double speedLowLimit = -1.0;
    double speedUpLimit = -1.0;
    double maxDistInterval = 0.0;
    double maxQueueLength = 0.0;
    double distance = 0.0;
    int startTime = 0;
    int endTime = 0;
    int dataInterval = 0;
    int countInterval = 0;
};
