#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QString>

class QThread;
class VehicleTraceWriter;

// Ends a run in its result files, in a fixed order: collectors, queue counters,
// travel detectors, vehicle detectors, bus lines, the last part of the vehicle
// trace, the signal-lamp status file and the queue-counter lane-relation file.
// Also starts the trace writer's thread when a run records traces. Runs on the
// thread that controls the run, after the run's threads have stopped; each
// writer reports whether its files could be written.
class VELK_SIMU_EXPORT SimuResultWriter
{
public:
    SimuResultWriter() = default;
    ~SimuResultWriter();
    SimuResultWriter(const SimuResultWriter&) = delete;
    SimuResultWriter& operator=(const SimuResultWriter&) = delete;

    // Writes every end-of-run file into the folder; false when any file could
    // not be written (each failure is logged; the other files are still written).
    bool writeToFile(QString folder);
    // Starts the trace writer thread unless one runs.
    void runVehicleTraceWriter();
    bool writeQueueLocation(QString folder);
    // Writes the lamp-status file into its own folder and drains the lamps' records.
    bool writeSignalLampStatusToFile();
    // Stops the trace writer (blocking hand-over), makes its final write and
    // ends its thread; nothing without a trace writer.
    bool finishVehicleTraceWriter();

    VehicleTraceWriter* traceWriter() const { return mpTraceWriter; }

    // The run's result folder (made by the support library), and its parts.
    static QString resultFolder();
    static QString networkFileName();
    static QString runStartText();
    static QString pluginWord();
    // The folder of the lamp-status file of this run.
    static QString lampStatusFolder();

private:
    VehicleTraceWriter* mpTraceWriter = nullptr;   // deleted by its thread's finished signal
    QThread* mpTraceThread = nullptr;
};
