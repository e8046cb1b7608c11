#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

// One row of table VehicleTravelDetector: a pair of cross-sections whose
// vehicles are matched for travel times. A plain value; scene units, seconds.
class VELK_DB_EXPORT VehicleTravelDetector
{
public:
    VehicleTravelDetector() = default;

    bool isOnLinkStart() const;
    bool isOnLinkTeminal() const;
    // Back to the defaults, except the four coordinates.
    void empty();

    int detectorId = 0;
    QString name;
    int startRoadId = 0;
    int start_laneNumber = 0;       // on a connector: lane of the link it leaves; 0 on a link
    int start_toLaneNumber = 0;     // on a connector: lane of the link it enters; 0 on a link
    double startDist = 0.0;
    double startX = 0.0;            // set by every creator
    double startY = 0.0;
    int teminalRoadId = 0;
    int teminal_laneNumber = 0;
    int teminal_toLaneNumber = 0;
    double teminalDist = 0.0;
    double teminalX = 0.0;          // set by every creator
    double teminalY = 0.0;
    int startTime = 1;
    int endTime = 3600;
    int dataInterval = 300;
    double shortestDistance = 0.0;
};
