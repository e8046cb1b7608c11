#include "VelkInterfaces/views/IParkingRouting.h"

IParkingRouting::~IParkingRouting() = default;

long IParkingRouting::id()
{
    return 0;
}

long IParkingRouting::parkingDeciPointId()
{
    return 0;
}

long IParkingRouting::parkingRegionId()
{
    return 0;
}

double IParkingRouting::calcuLength()
{
    return 0.0;
}

bool IParkingRouting::contain(ISection* /*section*/)
{
    return false;
}

ISection* IParkingRouting::nextRoad(ISection* /*section*/)
{
    return nullptr;
}

QList<ILink*> IParkingRouting::getLinks()
{
    return {};
}
