#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class BusStationLine;
class Link;

// One row of table BusLine with its route (table BusLineRoad) and its stops.
// Owns its stops, also those set aside while their station is deleted; a copy
// gets stops of its own. The route's links belong to the network.
class VELK_DB_EXPORT BusLine
{
public:
    BusLine();
    BusLine(const BusLine& other);
    // Takes the other's values and route and copies of its stops (not of the
    // stops it set aside); the stops held before are retired: they stay alive
    // until this line is destroyed.
    BusLine& operator=(const BusLine& other);
    ~BusLine();

    // The defaults of every value; the lists and specialApplication stay.
    void init();

    int busLineID = 0;
    QString name;
    double length = 0.0;
    int dischargeFreq = 0;          // seconds between two buses
    int dischargeStartTime = 0;     // simulation seconds
    int dischargeEndTime = 0;
    double startX = 0.0;            // scene units
    double startY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double desirSpeed = 0.0;        // scene units per second
    double speedSD = 0.0;           // km/h
    int passCountAtStartTime = 0;
    QList<Link*> links;             // in driving order; not owned
    QList<int> roadIds;             // ids of those links
    QList<BusStationLine*> stationLines;          // owned
    QList<BusStationLine*> removedStationLines;   // owned; kept for undoing a station's deletion
    QString specialApplication;

private:
    void copyValuesFrom(const BusLine& other);

    QList<BusStationLine*> mRetiredStationLines;
};
