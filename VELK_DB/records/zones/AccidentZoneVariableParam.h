#pragma once

#include <QtCore/QList>

// The parameters of an accident zone that change from one time interval to the
// next. Scene units and scene units per second; an interval's constructor sets
// the scale-dependent defaults.
struct AccidentZoneVariableParam
{
    float zoneLength = 0.0f;
    float location = 0.0f;
    double limitedSpeed = 0.0;
    double controlLength = 0.0;
    QList<int> laneNumbers;
};
