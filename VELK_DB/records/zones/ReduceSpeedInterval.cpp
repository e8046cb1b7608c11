#include "VELK_DB/records/zones/ReduceSpeedInterval.h"

#include "VELK_DB/records/zones/OwnedChildren.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QString>

namespace {

const QString kVehiTypeTable = QStringLiteral("ReduceSpeedVehiType");

bool hasNegativeValue(const Online::DynaReduceSpeedVehiTypeParam& param)
{
    return param.vehiTypeCode < 0 || param.averageSpeed < 0.0 || param.speedSd < 0.0;
}

} // namespace

ReduceSpeedInterval::ReduceSpeedInterval(const ReduceSpeedInterval& other)
    : IReduceSpeedInterval()
    , intervalID(other.intervalID)
    , reduceSpeedAreaID(other.reduceSpeedAreaID)
    , startTime(other.startTime)
    , endTime(other.endTime)
    , vehiTypes(OwnedChildren::cloneAll(other.vehiTypes))
{
}

ReduceSpeedInterval& ReduceSpeedInterval::operator=(const ReduceSpeedInterval& other)
{
    if (this == &other)
        return *this;
    OwnedChildren::assignCopies(vehiTypes, mRetiredVehiTypes, other.vehiTypes);
    intervalID = other.intervalID;
    reduceSpeedAreaID = other.reduceSpeedAreaID;
    startTime = other.startTime;
    endTime = other.endTime;
    return *this;
}

ReduceSpeedInterval::~ReduceSpeedInterval()
{
    OwnedChildren::releaseWithRetired(vehiTypes, mRetiredVehiTypes);
}

long ReduceSpeedInterval::id()
{
    return intervalID;
}

long ReduceSpeedInterval::reduceSpeedAreaId()
{
    return reduceSpeedAreaID;
}

long ReduceSpeedInterval::intervalStartTime()
{
    return startTime;
}

long ReduceSpeedInterval::intervalEndTime()
{
    return endTime;
}

IReduceSpeedVehiType* ReduceSpeedInterval::addReduceSpeedVehiType(Online::DynaReduceSpeedVehiTypeParam param)
{
    if (hasNegativeValue(param))
        return nullptr;
    long newId = 0;
    // An id of 0 or less cannot name a row: treat it as a failed draw.
    if (!DBTools::getIDByTableName(gDB, kVehiTypeTable, newId) || newId <= 0)
        return nullptr;
    auto* entry = new ReduceSpeedVehiType;
    entry->reduceSpeedVehiTypeId = static_cast<int>(newId);
    entry->reduceSpeedIntervalId = intervalID;
    entry->reduceSpeedAreaID = reduceSpeedAreaID;
    entry->vehicleTypeCode = param.vehiTypeCode;
    entry->avgSpeed = param.averageSpeed;
    entry->speedSD = param.speedSd;
    vehiTypes.append(entry);
    return entry;
}

void ReduceSpeedInterval::removeReduceSpeedVehiType(long id)
{
    ReduceSpeedVehiType* entry = findEntryById(id);
    if (!entry)
        return;
    // Every listing goes, so the entry cannot be freed twice.
    vehiTypes.removeAll(entry);
    delete entry;
}

bool ReduceSpeedInterval::updateReduceSpeedVehiType(Online::DynaReduceSpeedVehiTypeParam param)
{
    if (hasNegativeValue(param))
        return false;
    if (param.reduceSpeedAreaId != reduceSpeedAreaID || param.reduceSpeedIntervalId != intervalID)
        return false;
    ReduceSpeedVehiType* entry = findEntryById(param.id);
    if (!entry)
        return false;
    entry->avgSpeed = param.averageSpeed;
    entry->speedSD = param.speedSd;
    entry->vehicleTypeCode = param.vehiTypeCode;
    return true;
}

QList<IReduceSpeedVehiType*> ReduceSpeedInterval::reduceSpeedVehiTypes()
{
    QList<IReduceSpeedVehiType*> entries;
    entries.reserve(vehiTypes.size());
    for (ReduceSpeedVehiType* entry : qAsConst(vehiTypes))
        entries.append(entry);
    return entries;
}

IReduceSpeedVehiType* ReduceSpeedInterval::findReduceSpeedVehiTypeById(long id)
{
    return findEntryById(id);
}

IReduceSpeedVehiType* ReduceSpeedInterval::findReduceSpeedVehiTypeByCode(long vehiTypeCode)
{
    for (ReduceSpeedVehiType* entry : qAsConst(vehiTypes)) {
        if (entry && entry->vehicleTypeCode == vehiTypeCode)
            return entry;
    }
    return nullptr;
}

void ReduceSpeedInterval::releaseVehiType()
{
    OwnedChildren::releaseAll(vehiTypes);
}

ReduceSpeedVehiType* ReduceSpeedInterval::findEntryById(long id) const
{
    for (ReduceSpeedVehiType* entry : vehiTypes) {
        if (entry && entry->reduceSpeedVehiTypeId == id)
            return entry;
    }
    return nullptr;
}
