#pragma once

#include "VelkInterfaces/engine/phasedict.h"

#include <QtCore/QList>

// The signal timing of one junction of a coordinated main line. Times in whole seconds.
struct groupdict
{
    int cycleTime = 0;
    QList<phasedict> phases;              // one per phase, in the plan's order
    QList<int> phaseIdsCoordinatedLast;   // plan order, the coordinated phase moved to the end
    QList<int> phaseIds;                  // plan order
};
