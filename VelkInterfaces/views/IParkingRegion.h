#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class IParkingStall;

// View of a roadside parking region.
class VELKINTERFACES_EXPORT IParkingRegion
{
public:
    IParkingRegion() = default;
    virtual ~IParkingRegion();

    virtual long id() const;
    virtual QString name();
    virtual void setName(const QString& name);
    virtual QList<IParkingStall*> parkingStalls();
    virtual Online::ParkingLot::DynaParkingRegion dynaParkingRegion();
    virtual QPolygonF polygon();
};
