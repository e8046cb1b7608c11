#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QLineF>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILink;
class ILane;

// View of a bus station.
class VELKINTERFACES_EXPORT IBusStation
{
public:
    IBusStation() = default;
    virtual ~IBusStation();

    virtual long id();
    virtual QString name();
    virtual int laneNumber();
    virtual double distance(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual double x(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual double y(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual double length(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual int stationType();
    virtual ILink* link();
    virtual ILane* lane();
    virtual void setName(QString name);
    virtual void setDistToStart(double dist, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual void setLength(double length, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual void setType(int type);
    virtual QPolygonF polygon();
    virtual QLineF directionLine();
};
