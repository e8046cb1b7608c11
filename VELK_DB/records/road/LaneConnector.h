#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QJsonObject>

#include <atomic>

class Connector;
class Lane;

// One row of table LaneConnector: joins a lane of the connector's from link
// to a lane of its to link. Owns nothing; its connector owns it. Plain copy
// copies every member, id and pointers included.
class VELK_DB_EXPORT LaneConnector
{
public:
    // Takes the next id of generId; does not add itself to the connector.
    LaneConnector(Connector* connector, Lane* fromLane, Lane* toLane);

    // The next value of generId (the counter plus one), safe from any thread.
    static long nextId();

    long laneConnId = 0;
    double mLength = 0.0;      // centre-line length, set by the scene item
    int weight = 0;
    QJsonObject centerLinePointsJson;
    QJsonObject leftBreakPointsJson;
    QJsonObject rightBreakPointsJson;
    QJsonObject otherAttrsJson;
    Connector* mpConnector = nullptr;   // the owning connector
    Lane* mpFromLane = nullptr;         // not owned
    Lane* mpToLane = nullptr;           // not owned

    // Numbers lane connectors; starts at 1000000. The storage layer draws ids
    // of table "LaneConnector" from it and sets it while reading.
    static std::atomic<long> generId;
};
