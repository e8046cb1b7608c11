#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"


// View of a reconstruction, which borrows lanes around a road work zone.
class VELKINTERFACES_EXPORT IReconstruction
{
public:
    IReconstruction() = default;
    virtual ~IReconstruction();

    virtual long id() = 0;
    virtual long roadWorkZoneId() = 0;
    virtual long limitedZoneId() = 0;
    virtual double passagewayLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual long duration() = 0;
    virtual int borrowedNum() = 0;
    virtual double passagewayLimitedSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual qint64 createCPUTime() = 0;
    virtual Online::DynaReconstructionParam dynaReconstructionParam() = 0;
};
