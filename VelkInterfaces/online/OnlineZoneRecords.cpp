#include "VelkInterfaces/online/OnlineZoneRecords.h"

#include <algorithm>

namespace Online {

namespace {

bool refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// The lane lists of a zone: a run of adjacent lanes and, on a connector, one
// downstream lane per entry, themselves adjacent.
bool checkLaneLists(const QList<int>& laneNumbers, const QList<int>& toLaneNumbers, QString* error)
{
    if (laneNumbers.isEmpty())
        return refuse(error, QStringLiteral("laneNumbers is empty"));
    if (!toLaneNumbers.isEmpty() && toLaneNumbers.size() != laneNumbers.size())
        return refuse(error, QStringLiteral("toLaneNumbers has %1 entries, laneNumbers %2")
                                 .arg(toLaneNumbers.size())
                                 .arg(laneNumbers.size()));
    if (!isAdjacentLaneRun(laneNumbers))
        return refuse(error, QStringLiteral("laneNumbers is not a run of adjacent lanes"));
    if (!toLaneNumbers.isEmpty() && !isAdjacentLaneRun(toLaneNumbers))
        return refuse(error, QStringLiteral("toLaneNumbers is not a run of adjacent lanes"));
    return true;
}

bool checkInterval(int startTime, int endTime, QString* error)
{
    if (endTime <= startTime)
        return refuse(error, QStringLiteral("endTime %1 is not after startTime %2").arg(endTime).arg(startTime));
    return true;
}

} // namespace

bool isAdjacentLaneRun(const QList<int>& laneNumbers)
{
    if (laneNumbers.isEmpty())
        return false;
    QList<int> sorted = laneNumbers;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.first() < 0)
        return false;
    for (int i = 1; i < sorted.size(); ++i) {
        if (sorted.at(i) != sorted.at(i - 1) + 1)
            return false;
    }
    return true;
}

bool DynaAccidentZoneParam::isValid(QString* error) const
{
    return checkLaneLists(laneNumbers, toLaneNumbers, error);
}

bool DynaAccidentZoneIntervalParam::isValid(QString* error) const
{
    return checkInterval(startTime, endTime, error);
}

bool DynaRoadWorkZoneParam::hasNoControlArea() const
{
    // -1 is an exact marker, never the result of arithmetic.
    return upCautionLength == -1.0 && upTransitionLength == -1.0 && upBufferLength == -1.0
        && downTransitionLength == -1.0 && downTerminationLength == -1.0;
}

bool DynaRoadWorkZoneParam::hasLegalLengths() const
{
    // With no control area given the work-area length is not examined.
    if (hasNoControlArea())
        return true;
    return upCautionLength >= 0.0 && upTransitionLength >= 0.0 && upBufferLength >= 0.0
        && downTransitionLength >= 0.0 && downTerminationLength >= 0.0 && length >= 0.0;
}

bool DynaRoadWorkZoneParam::hasLegalLogoIndexes(const QList<int>& catalogueSizes) const
{
    if (logoIndexes.size() != LogoSlotCount)
        return false;
    for (int slot = 0; slot < LogoSlotCount; ++slot) {
        const int index = logoIndexes.at(slot);
        if (index < 0)
            return false;
        if (slot < catalogueSizes.size() && index >= catalogueSizes.at(slot))
            return false;
    }
    return true;
}

bool DynaRoadWorkZoneParam::isValid(QString* error, const QList<int>& catalogueSizes) const
{
    if (!checkLaneLists(laneNumbers, toLaneNumbers, error))
        return false;
    if (startTime < 0)
        return refuse(error, QStringLiteral("startTime %1 is illegal").arg(startTime));
    if (duration < 0)
        return refuse(error, QStringLiteral("duration %1 is illegal").arg(duration));
    if (!hasLegalLengths())
        return refuse(error, QStringLiteral("length is illegal"));
    if (logoIndexes.size() != LogoSlotCount)
        return refuse(error, QStringLiteral("size of LogoIndex(%1) is not equal to %2")
                                 .arg(logoIndexes.size())
                                 .arg(LogoSlotCount));
    if (!hasLegalLogoIndexes(catalogueSizes))
        return refuse(error, QStringLiteral("a LogoIndex is outside its sign catalogue"));
    return true;
}

bool DynaLimitedZoneParam::isValid(QString* error) const
{
    return checkLaneLists(laneNumbers, toLaneNumbers, error);
}

bool DynaReduceSpeedVehiTypeParam::isValid(QString* error) const
{
    if (vehiTypeCode != -1 && vehiTypeCode <= 0)
        return refuse(error, QStringLiteral("vehiTypeCode %1 is not above 0").arg(vehiTypeCode));
    // Written so that NaN is refused as well.
    if (!(averageSpeed >= 0.0 && averageSpeed <= 300.0))
        return refuse(error, QStringLiteral("averageSpeed %1 is outside 0 to 300 km/h").arg(averageSpeed));
    return true;
}

bool DynaReduceSpeedIntervalParam::isValid(QString* error) const
{
    if (!checkInterval(startTime, endTime, error))
        return false;
    for (const DynaReduceSpeedVehiTypeParam& vehiType : reduceSpeedVehicleTypeParams) {
        if (!vehiType.isValid(error))
            return false;
    }
    return true;
}

bool DynaReduceSpeedAreaParam::isValid(QString* error) const
{
    if (laneNumber < 0)
        return refuse(error, QStringLiteral("laneNumber %1 is below 0").arg(laneNumber));
    for (const DynaReduceSpeedIntervalParam& interval : reduceSpeedIntervalParams) {
        if (!interval.isValid(error))
            return false;
    }
    return true;
}

} // namespace Online
