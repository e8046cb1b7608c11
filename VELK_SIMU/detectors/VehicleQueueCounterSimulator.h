#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class GVehicle;
class GVehicleQueueCounter;
class ILaneObject;
struct VehiQueue;

// Once per simulated second decides whether a queue of slow vehicles stands at
// a queue counter, follows it upstream across lanes and lane connectors and
// records its length, vehicle count and stops; writes the aggregated and the
// sample file at the end of a run. Holds no state: records live in the counter
// items, whose maps are read and written under their own locks.
class VELK_SIMU_EXPORT VehicleQueueCounterSimulator
{
public:
    // Upstream extension stops after this many lane objects (a guard against
    // networks that loop back onto themselves).
    static constexpr int kMaxUpstreamDepth = 64;

    void detect(GVehicleQueueCounter* counter);
    // The queue whose front vehicle is given, over the front's lane object list.
    void calcQueue(GVehicleQueueCounter* counter, GVehicle* front, QList<GVehicle*>& vehicles);
    // The queue on one lane object from the start vehicle (null: the list's first).
    void calcQueue(GVehicleQueueCounter* counter, QList<GVehicle*>& vehicles, VehiQueue& queue, double offset,
                   GVehicle* start);
    // Extends the shared working queue upstream from a lane object.
    void calcQueue(GVehicleQueueCounter* counter, ILaneObject* laneObject, VehiQueue& queue,
                   QList<VehiQueue>& candidates, int depth = 0);
    // Length (pixels) and vehicle count of the latest record; false without one.
    bool queueLast(GVehicleQueueCounter* counter, double& length, int& count);
    bool queueRecently(GVehicleQueueCounter* counter, long timeMs, double& length, int& count);
    int timeId(GVehicleQueueCounter* counter);
    int timeId(GVehicleQueueCounter* counter, long timeMs);
    // Writes the two files, then frees the counter's records; false, logged,
    // when a file cannot be written (the records are freed all the same).
    bool writeToFile(GVehicleQueueCounter* counter, QString folder);

    // Read access for the programming interface.
    static int effectiveInterval(GVehicleQueueCounter* counter);
    static GVehicleQueueCounter* counterById(long id);
    // Copies of an interval's records, by time ascending (under the map's lock).
    static QList<VehiQueue> recordsOfInterval(GVehicleQueueCounter* counter, int interval);

private:
    double positionOf(GVehicleQueueCounter* counter, GVehicle* vehicle) const;
    void record(GVehicleQueueCounter* counter, const VehiQueue& queue, int seconds, int interval);
};
