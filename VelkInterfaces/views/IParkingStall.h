#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"


class IParkingRegion;

// View of one stall of a parking region.
class VELKINTERFACES_EXPORT IParkingStall
{
public:
    IParkingStall() = default;
    virtual ~IParkingStall();

    virtual long id();
    virtual long parkingRegionId();
    virtual IParkingRegion* parkingRegion() = 0;
    virtual double distance() const = 0;
    virtual int stallType() = 0;
    virtual bool isPreUsed() = 0;
    virtual bool isUsed() = 0;
};
