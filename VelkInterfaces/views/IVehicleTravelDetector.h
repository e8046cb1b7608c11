#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILink;
class ILaneConnector;

// View of a travel-time detector: a start and end detector pair.
class VELKINTERFACES_EXPORT IVehicleTravelDetector
{
public:
    IVehicleTravelDetector() = default;
    virtual ~IVehicleTravelDetector();

    virtual long id();
    virtual QString detectorName();
    virtual bool isStartDetector();
    virtual bool isOnLink_startDetector();
    virtual bool isOnLink_endDetector();
    virtual ILink* link_startDetector();
    virtual ILaneConnector* laneConnector_startDetector();
    virtual ILink* link_endDetector();
    virtual ILaneConnector* laneConnector_endDetector();
    virtual double distance_startDetector(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual double distance_endDetector(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual QPointF point_startDetector(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual QPointF point_endDetector(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual long fromTime();
    virtual long toTime();
    virtual long aggregateInterval();
    virtual void setName(QString name);
    virtual void setDistance_startDetector(double dist, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual void setDistance_endDetector(double dist, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual void setFromTime(long seconds);
    virtual void setToTime(long seconds);
    virtual void setAggregateInterval(int seconds);
    virtual QPolygonF polygon_startDetector();
    virtual QPolygonF polygon_endDetector();
    virtual double angle();
};
