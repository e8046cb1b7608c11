#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

class GVehicleDrivInfoCollector;
struct VehicleStatus;

// Observes every vehicle crossing a data collector once, shortly before and
// shortly after the section, and makes one sample per vehicle and collector;
// writes the aggregated and the sample file at the end of a run. Holds no
// state: samples live in the collector items, whose three maps are each read
// and written under their own lock (the programming interface reads them live).
class VELK_SIMU_EXPORT VehicleDrivInfoCollecterSimulator
{
public:
    // One observation step of the collector at the current simulation time.
    void collect(GVehicleDrivInfoCollector* collector);
    // Finishes a sample and files it under its time and interval.
    void calcStatus(GVehicleDrivInfoCollector* collector, VehicleStatus* status);
    // Interval id of a time in ms: ((int)t / 1000 − 1) / I + 1.
    int timeId(GVehicleDrivInfoCollector* collector, double timeMs);
    // Writes the two files of one collector; `written` is shared by all
    // collectors of one writing pass (samples by interval, not owned). False,
    // logged, when a file cannot be written.
    bool writeToFile(GVehicleDrivInfoCollector* collector, QString folder, QMap<int, QList<VehicleStatus*>>& written);

    // Read access for the programming interface, under the maps' locks.
    // The effective aggregation interval (s), at least 1.
    static int effectiveInterval(GVehicleDrivInfoCollector* collector);
    // False in a distributed run when the collector's road is handled on
    // another node (that node collects it); true otherwise.
    static bool collectsOnThisNode(const GVehicleDrivInfoCollector* collector);
    // The collector of the scene with that record id, or null.
    static GVehicleDrivInfoCollector* collectorById(long id);
    // Copies of the finished samples of an interval, by vehicle id ascending.
    static QList<VehicleStatus> samplesOfInterval(GVehicleDrivInfoCollector* collector, int interval);
    // Copies of the finished samples filed under a sample time (ms), by vehicle id ascending.
    static QList<VehicleStatus> samplesAtTime(GVehicleDrivInfoCollector* collector, qint64 timeMs);
    // Vehicle count and mean speed (km/h, 0 without samples) of an interval.
    static int countOfInterval(GVehicleDrivInfoCollector* collector, int interval, double& meanSpeedKmh);
};
