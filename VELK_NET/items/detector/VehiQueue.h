#pragma once

#include <QtCore/QList>
#include <QtCore/QtGlobal>

class GVehicle;

// The queue-counter simulation's record of one measured queue: when it was
// measured and the vehicles queuing then (not owned). Owned by the queue
// counter's registry.
struct VehiQueue
{
    qint64 mTime = 0;                 // ms
    QList<GVehicle*> mlVehicle;
};
