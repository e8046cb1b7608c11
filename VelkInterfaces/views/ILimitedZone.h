#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ILaneObject;

// View of a limited zone.
class VELKINTERFACES_EXPORT ILimitedZone
{
public:
    ILimitedZone() = default;
    virtual ~ILimitedZone();

    virtual long id() = 0;
    virtual QString name() = 0;
    virtual double location(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double zoneLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double limitSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual long sectionId() = 0;
    virtual QString sectionName() = 0;
    virtual QString sectionType() = 0;
    virtual QList<ILaneObject*> laneObjects() = 0;
    virtual long duration() = 0;
};
