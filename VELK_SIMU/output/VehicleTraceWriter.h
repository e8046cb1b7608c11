#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>

class GVehicle;
class QTimer;
class VehicleTrace;

// Empties the vehicles' trace lists into the two trace files while a run goes
// on (every 10 s of wall-clock time, points of earlier steps only) and writes
// the rest at the run's stop. Lives in a thread of its own; the result writer
// stops its timer in that thread, waits for the busy flag to clear and then
// makes the final write. Both files are appended to per batch.
class VELK_SIMU_EXPORT VehicleTraceWriter : public QObject
{
public:
    static constexpr int kPeriodMs = 10000;

    explicit VehicleTraceWriter(QObject* parent = nullptr);

    // Starts the periodic writes (connected to the thread's started signal).
    void start();
    // Stops the periodic writes; call within the writer's thread.
    void stop();
    // One write; final at the run's stop. False, logged, when a file cannot
    // be written (the points are released all the same).
    bool write(bool final);
    bool isBusy() const { return mbBusy.load(); }
    const QString& traceFolder() const { return msTraceFolder; }

    // One trace line of a point for the selected columns (all 15 when none).
    static QString traceLine(const VehicleTrace& point, long vehicleId, const QStringList& columns);
    // The basic-information line of a vehicle.
    static QString basicLine(GVehicle* vehicle);

private:
    QSet<quint32> mhWritten;
    bool mbFirstWrite = true;
    QString msTraceFolder;
    std::atomic<bool> mbBusy{false};
    QTimer* mpTimer = nullptr;   // child
};
