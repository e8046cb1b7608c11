#pragma once

#include <QtCore/QString>

// A decision point as the programming interface updates it: the id, the name and the position
// in scene coordinates. An id of 0 or less, an empty name and a NaN coordinate are not given.
struct _DecisionPoint
{
    int deciPointID = 0;
    QString deciPointName;
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};
