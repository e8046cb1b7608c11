#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

class Link;

// One row of table BusStation: a stop placed on a lane of a link.
class VELK_DB_EXPORT BusStation
{
public:
    BusStation();
    BusStation(Link* link, int laneNumber);

    int busStationID = 0;
    QString name;
    int laneNumber = 0;      // counted from 1
    double x = 0.0;          // scene point of the centre; set by every creator
    double y = 0.0;
    double length = 0.0;     // scene units
    // The stored form of "路侧式" (kerbside) or "港湾式" (bay).
    QString type;
    Link* link = nullptr;    // not owned

private:
    void init();
};
