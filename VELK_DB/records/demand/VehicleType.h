#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/records/_VehicleType.h"

#include <QtCore/QHash>
#include <QtCore/QReadWriteLock>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One row of table VehicleType, every field in the column of its name (the
// fields are those of the programming interface's _VehicleType). Lengths in
// metres, speeds in km/h, accelerations and decelerations in m/s².
class VELK_DB_EXPORT VehicleType : public _VehicleType
{
public:
    // Code 1 named "0", speed SD 20; the other defaults are those of _VehicleType.
    VehicleType();

    // Takes code, name and the thirteen size, speed and acceleration values;
    // the passenger fields and vehicleTypeCodeBase keep their values.
    VehicleType& operator=(const _VehicleType& other);

    // 3 pedestrian, 2 bicycle or electric bike, 1 any other vehicle, by the
    // stored word of the network's language.
    int type() const;

    // Lookups over a type table (normally ghVehicleType); they read under mlock
    // and return copies, default-constructed when nothing matches.
    static VehicleType findVeicleType(QHash<long, VehicleType>& hash, long code);
    static VehicleType findVeicleType(QHash<long, VehicleType>& hash, QString name);
    static long maxVehicleTypeCode(QHash<long, VehicleType>& hash);
    static QStringList nameList(QHash<long, VehicleType>& hash);

    // Guards the lookups over the network's type table.
    static QReadWriteLock mlock;
};

// The vehicle types of the open network by code; filled by the storage layer.
extern VELK_DB_EXPORT QHash<long, VehicleType> ghVehicleType;
