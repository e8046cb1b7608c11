#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class BusStationLine;
class GBusLine;
class GVehicle;
struct Passenger;

// One stretch of a bus's route up to a station (or past the last one), as the
// bus's driving logic records it; all times ms, distances scene pixels.
struct BusStretch
{
    long stationId = 0;            // 0: no station (the stretch after the last one)
    bool hasStation = false;
    QList<QPair<qint64, qint64>> stops;   // start and end of each stop inside the stretch
    qint64 startTime = 0;
    qint64 leaveTime = 0;          // when the bus left the station at the stretch's end
    int passengers = 0;            // on board during the stretch
    int boarded = 0;
    int alighted = 0;
    double distance = 0.0;
    double avgWaitMs = 0.0;        // of the boarded passengers
    double totalWaitMs = 0.0;
    double dwellSeconds = 0.0;     // at the station
};

// Boarding bookkeeping of bus lines during a run, and the two result files of
// each line at its end. Holds only its two file-name prefixes.
class VELK_SIMU_EXPORT BusLineSimulator
{
public:
    BusLineSimulator();

    // Moves the waiting passengers of the station line into the bus and the
    // line's boarded bookkeeping; called on the bus's driving worker.
    void getOn(GBusLine* line, BusStationLine* stationLine, QList<Passenger*>& passengers, GVehicle* bus);
    // Writes the line's files; the buses' stretch records come from `stretches`
    // (by bus id). Without records of a bus its aggregated line is all zeros.
    bool writeToFile(GBusLine* line, QString folder, const QHash<long, QList<BusStretch>>& stretches);
    // Writes the line's files from the stop records its buses' drivers kept.
    bool writeToFile(GBusLine* line, QString folder);
    // The stop records of a bus's driver as stretches, in route order.
    static QList<BusStretch> stretchesOf(GVehicle* bus);

    QString msAggregatedPrefix;
    QString msSamplePrefix;
};
