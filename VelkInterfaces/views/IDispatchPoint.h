#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILink;

// View of a departure (dispatch) point.
class VELKINTERFACES_EXPORT IDispatchPoint
{
public:
    IDispatchPoint() = default;
    virtual ~IDispatchPoint();

    virtual long id();
    virtual QString name();
    virtual ILink* link();
    virtual void setDynaModified(bool modified);
    virtual long addDispatchInterval(long vehiCompCode, int interval, int vehiCount);
    virtual bool updateDispatchInterval(long intervalId, int vehiCount, long vehiCompCode);
    virtual void removeDispatchIntervals();
    virtual QList<Online::DispatchInterval> dispatchIntervals();
    virtual QPolygonF polygon();
};
