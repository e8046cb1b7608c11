#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"


class ITollLane;

// View of a toll point on a toll lane.
class VELKINTERFACES_EXPORT ITollPoint
{
public:
    ITollPoint() = default;
    virtual ~ITollPoint();

    virtual long id() = 0;
    virtual double distance() const = 0;
    virtual long tollLaneId() = 0;
    virtual ITollLane* tollLane() = 0;
    virtual bool isEnabled() = 0;
    virtual bool setEnabled(bool enabled) = 0;
    virtual int tollType() = 0;
    virtual bool setTollType(int type) = 0;
    virtual int timeDisId() = 0;
    virtual bool setTimeDisId(int id) = 0;
};
