#pragma once

#include <QtCore/QString>

// The timing of one phase of a signal plan, as the green-band computation of a
// coordinated main line uses it. Times in whole seconds.
struct phasedict
{
    int phaseId = 0;
    QString phaseName;
    // Summed length of the colour intervals before the (last) green interval.
    int greenStart = 0;
    int green = 0;    // summed length of the green intervals
    int yellow = 0;   // summed length of the amber intervals
    int red = 0;      // summed length of the red intervals
};
