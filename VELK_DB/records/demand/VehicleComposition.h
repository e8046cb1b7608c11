#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/demand/VehicleConsDetail.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One row of table VehicleConstitutent with its shares (rows of VehicleConsDetail).
class VELK_DB_EXPORT VehicleComposition
{
public:
    VehicleComposition();
    VehicleComposition(const VehicleComposition& other);
    VehicleComposition(VehicleComposition&& other) noexcept;
    VehicleComposition& operator=(const VehicleComposition& other);
    VehicleComposition& operator=(VehicleComposition&& other) noexcept;
    ~VehicleComposition();

    // True when some detail has both this composition code and this type code.
    bool exits(long consCode, long typeCode) const;

    // Lookups over a composition table (normally ghVehicleComposition); no lock.
    static VehicleComposition findVcByCode(QHash<long, VehicleComposition>& hash, long code);
    static VehicleComposition findVcByName(QHash<long, VehicleComposition>& hash, QString name);
    static QList<long> vcCodeList(QHash<long, VehicleComposition>& hash);
    // Default compositions first, then the others by ascending code.
    static QStringList vcNameList(QHash<long, VehicleComposition>& hash);

    int vehicleConsCode = 0;
    QString name;
    bool IsDefault = false;   // stored "T"/"F"; a stored "Y" also reads as true
    QList<VehicleConsDetail> details;
};

// The vehicle compositions of the open network by code; filled by the storage layer.
extern VELK_DB_EXPORT QHash<long, VehicleComposition> ghVehicleComposition;
