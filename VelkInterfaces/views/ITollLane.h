#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ITollPoint;

// View of a toll lane.
class VELKINTERFACES_EXPORT ITollLane
{
public:
    ITollLane() = default;
    virtual ~ITollLane();

    virtual long id() const;
    virtual QString name();
    virtual double distance() const;
    virtual void setName(const QString& name);
    virtual void setWorkTime(long from, long to);
    virtual Online::TollStation::DynaTollLane dynaTollLane();
    virtual QList<ITollPoint*> tollPoints();
};
