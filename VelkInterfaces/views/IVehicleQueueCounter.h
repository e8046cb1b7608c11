#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILink;
class IConnector;
class ILane;
class ILaneConnector;

// View of a queue counter.
class VELKINTERFACES_EXPORT IVehicleQueueCounter
{
public:
    IVehicleQueueCounter() = default;
    virtual ~IVehicleQueueCounter();

    virtual long id();
    virtual QString counterName();
    virtual bool onLink();
    virtual ILink* link();
    virtual IConnector* connector();
    virtual ILane* lane();
    virtual ILaneConnector* laneConnector();
    virtual double distToStart(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual QPointF point(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual long fromTime();
    virtual long toTime();
    virtual long aggregateInterval();
    virtual void setName(QString name);
    virtual void setDistToStart(double dist, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual void setFromTime(long seconds);
    virtual void setToTime(long seconds);
    virtual void setAggregateInterval(int seconds);
    virtual QPolygonF polygon();
    virtual double angle();
};
