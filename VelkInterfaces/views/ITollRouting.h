#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>

class ISection;
class ILink;
class IConnector;

// View of a route from a toll decision point to a toll lane.
class VELKINTERFACES_EXPORT ITollRouting
{
public:
    ITollRouting() = default;
    virtual ~ITollRouting();

    virtual long id();
    virtual long tollDeciPointId();
    virtual long tollLaneId();
    virtual double calcuLength();
    virtual bool contain(ISection* section);
    virtual ISection* nextRoad(ISection* section);
    virtual QList<ILink*> getLinks();
    virtual QList<IConnector*> getConns();
};
