#pragma once

// Plain records that carry measurements out of a running simulation (detector
// samples and aggregates, vehicle states and traces, section states) and the
// results of geometric queries of the network interface. Every detector record
// is zero in all fields after default construction.

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QVector3D>

class ILaneObject;
class ILaneConnector;

namespace Online {

// One vehicle seen by a data collector.
struct VELKINTERFACES_EXPORT VehiInfoCollected
{
    int collectorId = 0;
    int vehiId = 0;
    int simuInterval = 0; // s
    int drivInterval = 0; // s travelled
    int vehiTypeCode = 0;
    double length = 0.0;        // m
    double desiredSpeed = 0.0;  // km/h
    double avgSpeed = 0.0;      // km/h at the collector
    double acce = 0.0;          // m/s²
    double frontDistance = 0.0; // m
    double frontInterval = 0.0; // s
};

// One aggregation interval of a data collector.
struct VELKINTERFACES_EXPORT VehiInfoAggregated
{
    int collectorId = 0;
    int timeId = 0;
    int fromTime = 0; // s
    int toTime = 0;   // s
    double avgSpeed = 0.0; // km/h
    double occupancy = 0.0;
    int vehiCount = 0;
};

// One sample of a queue counter.
struct VELKINTERFACES_EXPORT VehiQueueCounted
{
    int counterId = 0;
    int timeId = 0;
    int fromTime = 0; // s
    int toTime = 0;   // s
    int simuTime = 0; // s
    int vehiCount = 0;
    double queueLength = 0.0; // m
};

// One aggregation interval of a queue counter.
struct VELKINTERFACES_EXPORT VehiQueueAggregated
{
    int counterId = 0;
    int timeId = 0;
    int fromTime = 0; // s
    int toTime = 0;   // s
    double maxQueueLength = 0.0; // m
    double minQueueLength = 0.0; // m
    double avgQueueLength = 0.0; // m
    double avgVehiCount = 0.0;
};

// One vehicle that passed a travel-time detector pair.
struct VELKINTERFACES_EXPORT VehiTravelDetected
{
    int detectorId = 0;
    int vehiId = 0;
    double fromTime = 0.0;       // s
    double toTime = 0.0;         // s
    double travelTime = 0.0;     // s
    double travelDistance = 0.0; // m
    double delay = 0.0;          // s
    double desiredSpeed = 0.0;   // km/h
};

// One aggregation interval of a travel detector.
struct VELKINTERFACES_EXPORT VehiTravelAggregated
{
    int detectorId = 0;
    int timeId = 0;
    int fromTime = 0; // s
    int toTime = 0;   // s
    double avgTravelTime = 0.0;     // s
    double avgTravelDistance = 0.0; // m
    double avgDelay = 0.0;          // s
    int vehiCount = 0;
};

// Traffic state of one road section.
struct VELKINTERFACES_EXPORT SectionStatus
{
    int sectionId = 0;
    int sectionType = 0;
    int startTime = 0; // ms
    int endTime = 0;   // ms
    int flow = 0;
    double avgSpeed = 0.0;
};

// State of one running vehicle (getVehisStatus).
struct VELKINTERFACES_EXPORT VehicleStatus
{
    int vehiId = 0;
    double vehiLength = 0.0; // m
    double vehiWidth = 0.0;  // m
    QColor color;            // invalid until set
    int vehiTypeCode = 0;
    int sectionId = 0;
    int startSimuTime = 0; // ms
    int datetime = 0;      // ms
    double speed = 0.0;        // m/s
    double acce = 0.0;         // m/s²
    double drivDistance = 0.0; // m
    // Scene units, or metres when the unit argument is metric.
    float posX = 0.0f;
    float posY = 0.0f;
    float posZ = 0.0f;
    // From the plug-in (calcVehicleEuler) when it asks for 3D vectors; else zero.
    QVector3D euler;
    double angle = 0.0;
    int roadId = 0;
    QString roadType; // "L" on a link, "C" on a connector
    int laneNumber = 0; // from 0 on a link; -1 on a connector
    int batchNumber = 0;
    // Not filled by the simulation.
    int reservedInt = 0;
    qint64 reservedInt64 = 0;
    int laneId = 0;    // -1 on a connector
    int laneCount = 0; // 1 on a connector
};

// One point of a vehicle's recorded trace (getVehiTrace).
struct VELKINTERFACES_EXPORT VehiclePosition
{
    int vehiId = 0;
    int simuTime = 0; // ms
    // Scene units, or metres when the unit argument is metric.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    QVector3D euler; // zero when not computed
    double angle = 0.0;
    int batchNumber = 0;
};

// A point found on a lane object (locateOnCrid, locateOnSections). A query
// beyond either end of the centre line yields that end.
struct VELKINTERFACES_EXPORT Location
{
    ILaneObject* pLaneObject = nullptr; // owned by the scene
    QPointF point; // nearest point on the centre line
    double leastDist = 0.0;
    double distToStart = 0.0;
    int segmIndex = 0;
    double angle = 0.0; // degrees, Qt line angle
};

// A point where two lane connectors cross (crossPoints).
struct VELKINTERFACES_EXPORT CrossPoint
{
    ILaneConnector* pLaneConnector = nullptr;        // owned by the scene
    ILaneConnector* pCrossedLaneConnector = nullptr; // owned by the scene
    // Scene units from the first point of the crossed lane connector's centre line.
    double distance = 0.0;
    int segmIndex = 0;
    QPointF crossPoint; // scene units
};

} // namespace Online
