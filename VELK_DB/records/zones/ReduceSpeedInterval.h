#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/views/IReduceSpeedInterval.h"

#include <QtCore/QList>

class ReduceSpeedVehiType;

// One time interval of a reduced-speed area (a row of table
// ReduceSpeedInterval) with the target speeds per vehicle type. Owns its
// vehicle-type entries; copies are deep.
class VELK_DB_EXPORT ReduceSpeedInterval : public IReduceSpeedInterval
{
public:
    ReduceSpeedInterval() = default;
    ReduceSpeedInterval(const ReduceSpeedInterval& other);
    // Takes copies of the other's entries; the ones held before are retired:
    // they stay alive until this interval is destroyed.
    ReduceSpeedInterval& operator=(const ReduceSpeedInterval& other);
    ~ReduceSpeedInterval() override;

    long id() override;
    long reduceSpeedAreaId() override;
    long intervalStartTime() override;
    long intervalEndTime() override;
    // A new entry with an id of table ReduceSpeedVehiType; null when the
    // parameter holds a negative code or speed or no id can be had.
    IReduceSpeedVehiType* addReduceSpeedVehiType(Online::DynaReduceSpeedVehiTypeParam param) override;
    void removeReduceSpeedVehiType(long id) override;
    bool updateReduceSpeedVehiType(Online::DynaReduceSpeedVehiTypeParam param) override;
    QList<IReduceSpeedVehiType*> reduceSpeedVehiTypes() override;
    IReduceSpeedVehiType* findReduceSpeedVehiTypeById(long id) override;
    IReduceSpeedVehiType* findReduceSpeedVehiTypeByCode(long vehiTypeCode) override;

    // Deletes every entry; the list ends empty.
    void releaseVehiType();

    int intervalID = 0;
    int reduceSpeedAreaID = 0;
    int startTime = 0;   // first simulation second
    int endTime = 0;     // last simulation second
    QList<ReduceSpeedVehiType*> vehiTypes;   // owned

private:
    ReduceSpeedVehiType* findEntryById(long id) const;

    QList<ReduceSpeedVehiType*> mRetiredVehiTypes;
};
