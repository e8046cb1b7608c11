#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/ILaneObject.h"


class IConnector;
class ILane;

// View of a lane connector (implemented by its scene item).
class VELKINTERFACES_EXPORT ILaneConnector : public ILaneObject
{
public:
    ILaneConnector() = default;
    ~ILaneConnector() override;

    virtual IConnector* connector() = 0;
    virtual ILane* fromLane() = 0;
    virtual ILane* toLane() = 0;
};
