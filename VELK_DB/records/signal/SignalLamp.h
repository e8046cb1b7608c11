#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class SignalPhase;

// A signal lamp on a lane or on a lane connector (table SignalLamp). A plain
// value: copies share the phases, which the lamp does not own.
class VELK_DB_EXPORT SignalLamp
{
public:
    int signalLampID = 0;
    QString name;
    QList<SignalPhase*> phases;     // not owned; stored as signalPhaseIDs "1,2,3"
    SignalPhase* phase = nullptr;   // the first phase; stored as signalPhaseID
    int TrafficLightId = 0;
    int laneID = 0;                 // the lane, or the lane connector's from-lane
    int toLaneID = 0;               // 0 on a lane, else the lane connector's to-lane
    // Lane numbers within their links of a lane connector's lanes; -1 on a lane.
    // Not stored.
    int fromLaneNumber = -1;
    int toLaneNumber = -1;
    double x = 0.0;                 // scene coordinates
    double y = 0.0;
    double z = 0.0;
};
