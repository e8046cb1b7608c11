#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ILaneObject;

// View of a road work zone.
class VELKINTERFACES_EXPORT IRoadWorkZone
{
public:
    IRoadWorkZone() = default;
    virtual ~IRoadWorkZone();

    virtual long id() = 0;
    virtual QString name() = 0;
    virtual double location(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double zoneLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double limitSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual long sectionId() = 0;
    virtual QString sectionName() = 0;
    virtual QString sectionType() = 0;
    virtual QList<ILaneObject*> laneObjects() = 0;
    virtual QList<long> laneObjectIds() = 0;
    virtual double upCautionLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double upTransitionLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double upBufferLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double downTransitionLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double downTerminationLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<int> logoIndexs() = 0;
    virtual qint64 createCPUTime() = 0;
    virtual long duration() = 0;
    virtual bool isBorrowed() = 0;
    virtual void setBorrowed(bool borrowed) = 0;
};
