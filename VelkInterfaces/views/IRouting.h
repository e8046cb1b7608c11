#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>

class ISection;
class ILink;

// View of one route of a decision point.
class VELKINTERFACES_EXPORT IRouting
{
public:
    IRouting() = default;
    virtual ~IRouting();

    virtual long id();
    virtual long deciPointId();
    virtual double calcuLength(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual bool contain(ISection* section);
    virtual ISection* nextRoad(ISection* section);
    virtual QList<ILink*> getLinks();
    virtual double currRatio();
    virtual void setVehiStopAtEnd(bool stop);
};
