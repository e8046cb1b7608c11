#include "VELK_NET/items/pedestrian/RegionMessager.h"

RegionMessager::RegionMessager(IGraphicsRegionItem* region)
    : mpRegion(region)
{
}

RegionMessager::~RegionMessager()
{
    emit sigRegionToBeDestroyed(mpRegion);
}
