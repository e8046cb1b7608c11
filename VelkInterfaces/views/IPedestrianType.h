#pragma once

#include <QtCore/QString>

// One pedestrian type as a plain value, in the order of the stored type: body radius and
// weight in metres and kilograms, speeds in metres per second, each with its standard deviation.
struct IPedestrianType
{
    int pedestrianTypeCode = 0;
    int templateCode = 1; // the built-in type (1 to 4) the type is based on
    QString pedestrianTypeName;
    double radius = 0.0;
    double radiusStandardDeviation = 0.0;
    double desiredSpeed = 0.0;
    double desiredSpeedStandardDeviation = 0.0;
    double weight = 0.0;
    double weightStandardDeviation = 0.0;
};
