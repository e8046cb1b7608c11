#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QString>
#include <QtGui/QVector3D>

// State of one signal lamp at one simulation step (road and cross-walk lamps);
// taken from a lamp-status pool, read by the lamp-status result writer.
struct VELK_NET_EXPORT LampStatus
{
    double mTime = 0.0;            // simulation time, ms
    QVector3D mScenePos;           // scene pixels (x, y, 0)
    QVector3D mMetricPos;          // metres, y pointing up
    int mTrafficLightId = 0;       // signal controller
    int mPhaseId = 0;              // current phase, 0 when none
    QString mColor;                // "R", "G", "Y" or "gray"
    int mRemaining = 0;            // ms (road lamp) or whole seconds (cross-walk lamp)
};
