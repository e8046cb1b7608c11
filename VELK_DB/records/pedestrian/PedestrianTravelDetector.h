#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

// Measures walking times between two pedestrian areas (table PedestrianTravelDetector).
class VELK_DB_EXPORT PedestrianTravelDetector
{
public:
    int pedestrianTravelDetectorId = -1;
    QString name;
    int startRegionId = 0;      // area where timing starts
    int endRegionId = 0;        // area where timing ends
    int startRecordTime = 1;    // first second of recording
    int endRecordTime = 3600;   // last second of recording
    int dataInterval = 300;     // aggregation interval, seconds
    QPointF startPos;           // columns startPosX, startPosY
    QPointF endPos;             // columns endPosX, endPosY
};
