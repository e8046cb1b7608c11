#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

class QPointF;
struct _VehicleQueueCounter;

// One row of table VehicleQueueCounter: measures queue lengths upstream of a
// point. A plain value; scene units, scene units per second, seconds.
class VELK_DB_EXPORT VehicleQueueCounter
{
public:
    // Limits 5 and 10 km/h, gap 20 m and queue 500 m at the scale in force now.
    VehicleQueueCounter();
    explicit VehicleQueueCounter(QPointF point);

    bool isOnLink() const;

    // Partial update from the programming interface: takes only the fields the
    // update gives (never the name or roadID); see the source for the rules.
    void operator=(_VehicleQueueCounter& update);

    int queueCounterID = 0;      // set by every creator
    QString name;
    int roadID = 0;              // set by every creator
    int laneNumber = 0;          // counted from 1
    int toLaneNumber = 0;        // on a connector; 0 or less on a link
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double speedLowLimit = 0.0;  // slower vehicles join a queue
    double speedUpLimit = 0.0;   // faster queued vehicles leave it
    double maxDistInterval = 0.0;
    double maxQueueLength = 0.0;
    double distance = 0.0;       // from the road start
    int startTime = 0;
    int endTime = 0;
    int dataInterval = 0;
    int countInterval = 0;

private:
    void init();
};
