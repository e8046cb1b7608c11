#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"

#include <QtCore/QList>

class IReduceSpeedVehiType;

// One time interval of a reduced-speed area.
class VELKINTERFACES_EXPORT IReduceSpeedInterval
{
public:
    IReduceSpeedInterval() = default;
    virtual ~IReduceSpeedInterval();

    virtual long id() = 0;
    virtual long reduceSpeedAreaId() = 0;
    virtual long intervalStartTime() = 0;
    virtual long intervalEndTime() = 0;
    virtual IReduceSpeedVehiType* addReduceSpeedVehiType(Online::DynaReduceSpeedVehiTypeParam param) = 0;
    virtual void removeReduceSpeedVehiType(long id) = 0;
    virtual bool updateReduceSpeedVehiType(Online::DynaReduceSpeedVehiTypeParam param) = 0;
    virtual QList<IReduceSpeedVehiType*> reduceSpeedVehiTypes() = 0;
    virtual IReduceSpeedVehiType* findReduceSpeedVehiTypeById(long id) = 0;
    virtual IReduceSpeedVehiType* findReduceSpeedVehiTypeByCode(long vehiTypeCode) = 0;
};
