#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QMap>
#include <QtCore/QString>

// One row of table PedestrianType: body size, speed and weight, each a mean
// and a standard deviation (metres, metres per second, kilograms).
class VELK_DB_EXPORT PedestrianType
{
public:
    PedestrianType();
    PedestrianType(long code, long templateCode, QString name, double radius,
                   double radiusStandardDeviation, double desiredSpeed,
                   double desiredSpeedStandardDeviation, double weight,
                   double weightStandardDeviation);

    // Set by the creator; neutral values until then.
    int pedestrianTypeCode = 0;
    int templateCode = 1;   // the built-in type this one was derived from
    QString pedestrianTypeName;
    double radius = 0.0;
    double radiusStandardDeviation = 0.0;
    double desiredSpeed = 0.0;
    double desiredSpeedStandardDeviation = 0.0;
    double weight = 0.0;
    double weightStandardDeviation = 0.0;
};

// The four built-in types keyed by code, built once on the first call and kept
// until the program ends; every call returns the same map.
VELK_DB_EXPORT const QMap<long, PedestrianType>& getBuiltInPedestrianType();
