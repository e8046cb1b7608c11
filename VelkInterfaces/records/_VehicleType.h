#pragma once

#include <QtCore/QString>

// A vehicle type as the programming interface passes it: lengths in metres, speeds in km/h,
// accelerations and decelerations in m/s²; SD is a standard deviation.
struct _VehicleType
{
    int vehicleTypeCode = 0;
    QString vehicleTypeName = QStringLiteral("新建车型");
    double Length = 4.5;
    double lengthSD = 0.5;
    double width = 2.0;
    double widthSD = 0.2;
    double avgSpeed = 60.0;
    double speedSD = 10.0;
    double maxSpeed = 80.0;
    double avgAcce = 4.0;
    double acceSD = 0.5;
    double maxAcce = 5.5;
    double avgDece = 6.0;
    double deceSD = 0.5;
    double maxDece = 7.5;
    bool commercialVehicle = false;
    int maxPassengerCapacity = 1;
    int initialPassengerCount = 1;
    int vehicleTypeCodeBase = 0;
};
