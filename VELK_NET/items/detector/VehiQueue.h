#pragma once

#include <QtCore/QList>
#include <QtCore/QtGlobal>

class GVehicle;
class ILaneObject;

// The queue-counter simulation's record of one measured queue: when it was
// measured and the vehicles queuing then (not owned). Owned by the queue
// counter's registry.
struct VehiQueue
{
    qint64 mTime = 0;                 // ms
    QList<GVehicle*> mlVehicle;
    // The queue-counter simulation's measurement.
    double mLength = 0.0;             // scene pixels
    int mVehicleCount = 0;
    int mSeconds = 0;                 // simulation time, whole seconds
    ILaneObject* mpLaneObject = nullptr;   // where the queue's last part was found; not owned
    int mStops = 0;                   // stop records of the queued vehicles
};
