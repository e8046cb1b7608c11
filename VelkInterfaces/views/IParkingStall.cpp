#include "VelkInterfaces/views/IParkingStall.h"

IParkingStall::~IParkingStall() = default;

long IParkingStall::id()
{
    return 0;
}

long IParkingStall::parkingRegionId()
{
    return 0;
}
