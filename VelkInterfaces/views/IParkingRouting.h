#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>

class ISection;
class ILink;

// View of a route from a parking decision point to a parking region.
class VELKINTERFACES_EXPORT IParkingRouting
{
public:
    IParkingRouting() = default;
    virtual ~IParkingRouting();

    virtual long id();
    virtual long parkingDeciPointId();
    virtual long parkingRegionId();
    virtual double calcuLength();
    virtual bool contain(ISection* section);
    virtual ISection* nextRoad(ISection* section);
    virtual QList<ILink*> getLinks();
};
