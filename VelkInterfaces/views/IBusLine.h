#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ILink;
class IBusStation;
class IBusStationLine;

// View of a bus line.
class VELKINTERFACES_EXPORT IBusLine
{
public:
    IBusLine() = default;
    virtual ~IBusLine();

    virtual long id();
    virtual QString name();
    virtual double length(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual int dispatchFreq();
    virtual int dispatchStartTime();
    virtual int dispatchEndTime();
    virtual double desirSpeed(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual int passCountAtStartTime();
    virtual QList<ILink*> links();
    virtual QList<IBusStation*> stations();
    virtual QList<IBusStationLine*> stationLines();
    virtual void setName(QString name);
    virtual void setDispatchFreq(int seconds);
    virtual void setDispatchStartTime(int seconds);
    virtual void setDispatchEndTime(int seconds);
    virtual void setDesirSpeed(double speed, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual void setPassCountAtStartTime(int count);
};
