#include "VELK_DB/records/zones/AccidentZoneInterval.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/NetScale.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>

#include <climits>
#include <cmath>

namespace {

constexpr double kDefaultLimitedSpeedMps = 5.555555555555555; // 20 km/h
constexpr double kDefaultControlLengthM = 50.0;
constexpr double kMpsToKmh = 3.6;
constexpr double kNoParam = -1.0;

} // namespace

AccidentZoneInterval::AccidentZoneInterval()
    : param(new AccidentZoneVariableParam)
{
    param->limitedSpeed = NetScale::toScene(kDefaultLimitedSpeedMps);
    param->controlLength = NetScale::toScene(kDefaultControlLengthM);
}

AccidentZoneInterval::AccidentZoneInterval(const AccidentZoneInterval& other)
    : IAccidentZoneInterval()
    , intervalID(other.intervalID)
    , accidentZoneID(other.accidentZoneID)
    , mStartTime(other.mStartTime)
    , mEndTime(other.mEndTime)
    , param(other.param ? new AccidentZoneVariableParam(*other.param) : nullptr)
{
}

AccidentZoneInterval& AccidentZoneInterval::operator=(const AccidentZoneInterval& other)
{
    if (this == &other)
        return *this;
    intervalID = other.intervalID;
    accidentZoneID = other.accidentZoneID;
    mStartTime = other.mStartTime;
    mEndTime = other.mEndTime;
    AccidentZoneVariableParam* copy = other.param ? new AccidentZoneVariableParam(*other.param) : nullptr;
    delete param;
    param = copy;
    // New parameters have not been applied to the zone yet.
    applied = false;
    return *this;
}

AccidentZoneInterval::~AccidentZoneInterval()
{
    delete param;
}

long AccidentZoneInterval::intervalId()
{
    return intervalID;
}

long AccidentZoneInterval::accidentZoneId()
{
    return accidentZoneID;
}

long AccidentZoneInterval::startTime()
{
    return mStartTime;
}

long AccidentZoneInterval::endTime()
{
    return mEndTime;
}

double AccidentZoneInterval::length(UnitOfMeasure unit)
{
    if (!param)
        return kNoParam;
    return UnitConversion::fromScene(param->zoneLength, unit, NetScale::current());
}

double AccidentZoneInterval::location(UnitOfMeasure unit)
{
    if (!param)
        return kNoParam;
    return UnitConversion::fromScene(param->location, unit, NetScale::current());
}

double AccidentZoneInterval::limitedSpeed(UnitOfMeasure unit)
{
    if (!param)
        return kNoParam;
    // Kept as designed: the default unit answers scene units per second × 3.6.
    return UnitConversion::fromScene(param->limitedSpeed * kMpsToKmh, unit, NetScale::current());
}

double AccidentZoneInterval::controlLength(UnitOfMeasure unit)
{
    if (!param)
        return kNoParam;
    return UnitConversion::fromScene(param->controlLength, unit, NetScale::current());
}

QList<int> AccidentZoneInterval::laneNumbers()
{
    return param ? param->laneNumbers : QList<int>();
}

void AccidentZoneInterval::setVariableAZParam(AccidentZone* zone)
{
    if (!zone)
        return;
    if (!param)
        param = new AccidentZoneVariableParam;
    param->zoneLength = zone->zoneLength;
    param->location = zone->location;
    param->limitedSpeed = zone->limitedSpeed;
    param->controlLength = zone->controlLength;
    param->laneNumbers.clear();
    for (const AccidentZoneWithLane* lane : qAsConst(zone->lanes)) {
        if (lane)
            param->laneNumbers.append(lane->laneNumber);
    }
}

QList<int> AccidentZoneInterval::jsonStringToList(const QString& text)
{
    QList<int> numbers;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return numbers;
    const QJsonArray array = document.array();
    for (const QJsonValue& value : array) {
        // Only integral numbers count; anything else reads as lane 0.
        const double number = value.isDouble() ? value.toDouble() : 0.0;
        const bool integral = std::isfinite(number) && std::floor(number) == number
                              && number >= INT_MIN && number <= INT_MAX;
        numbers.append(integral ? static_cast<int>(number) : 0);
    }
    return numbers;
}

QString AccidentZoneInterval::listToJsonString(const QList<int>& list)
{
    QJsonArray array;
    for (int number : list)
        array.append(number);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
