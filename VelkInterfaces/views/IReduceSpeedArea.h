#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class IReduceSpeedInterval;

// View of a reduced-speed area with its time intervals.
class VELKINTERFACES_EXPORT IReduceSpeedArea
{
public:
    IReduceSpeedArea() = default;
    virtual ~IReduceSpeedArea();

    virtual long id() = 0;
    virtual QString name() = 0;
    virtual double location(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double areaLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual long sectionId() = 0;
    virtual int laneNumber() = 0;
    virtual int toLaneNumber() = 0;
    virtual IReduceSpeedInterval* addReduceSpeedInterval(Online::DynaReduceSpeedIntervalParam param) = 0;
    virtual void removeReduceSpeedInterval(long id) = 0;
    virtual bool updateReduceSpeedInterval(Online::DynaReduceSpeedIntervalParam param) = 0;
    virtual QList<IReduceSpeedInterval*> reduceSpeedIntervals() = 0;
    virtual IReduceSpeedInterval* findReduceSpeedIntervalById(long id) = 0;
    virtual IReduceSpeedInterval* findReduceSpeedIntervalByStartTime(long startTime) = 0;
    virtual QPolygonF polygon() = 0;
};
