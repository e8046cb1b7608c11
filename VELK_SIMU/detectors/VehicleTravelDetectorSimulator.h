#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class GVehicleTravelDetector;
struct VehiTravel;

// Lets the start and the end item of each travel detector note the vehicles
// just before the start section or just past the end section; at the end of
// a run pairs the two by vehicle id and writes the travel times, distances and
// delays. Holds no state: observations live in the items, whose maps are read
// and written under their own locks. Items of one step run in parallel; each
// touches only its own maps.
class VELK_SIMU_EXPORT VehicleTravelDetectorSimulator
{
public:
    // One vehicle seen at both sections, in the units of the result files.
    struct Passage
    {
        int vehicleId = 0;
        double startMs = 0.0;        // at the start section
        double endMs = 0.0;          // at the end section
        double travelSeconds = 0.0;  // > 0
        double distanceM = 0.0;      // driven between the sections
        double delaySeconds = 0.0;   // never below 0
        double desiredSpeedKmh = 0.0;
    };

    void detect(GVehicleTravelDetector* item);
    // The item's observation of that vehicle, or null.
    VehiTravel* vehiTravelStartedByGVehicle(GVehicleTravelDetector* item, long vehicleId);
    int timeId(GVehicleTravelDetector* item);
    int timeId(GVehicleTravelDetector* item, long timeMs);
    // For an end item: writes the two files and frees the observations of both
    // items; false, logged, when a file cannot be written. A start item, or an
    // end item without start item, writes nothing and answers true.
    bool writeToFile(GVehicleTravelDetector* item, QString folder);

    // Read access for the programming interface.
    static int effectiveInterval(GVehicleTravelDetector* item);
    // The start (or end) item of the detector with that record id, or null.
    static GVehicleTravelDetector* itemById(long id, bool start);
    // Vehicle count and mean travel time (s) of the vehicles that reached the
    // end section in an interval and were seen at the start section.
    static int countOfInterval(long id, int interval, double& meanTravelSeconds);
    // The passages of the vehicles that reached the end section in an interval,
    // or whose end observation was filed at a time (ms), by vehicle id
    // ascending; a vehicle not seen at the start section is left out.
    static QList<Passage> passagesOfInterval(long id, int interval);
    static QList<Passage> passagesAtTime(long id, qint64 timeMs);
};
