#include "VELK_SIMU/vehicle/Vehicle.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_NET/common/RandomNumbers.h"
#include "VELK_SIMU/engine/EngineUnits.h"

std::atomic<qint32> Vehicle::generId{0};

Vehicle::Vehicle()
{
    miId = ++generId;
    miSeed = miId;
    long seed = miSeed;
    drawFrom(VehicleType(), seed);
    miSeed = static_cast<qint32>(seed);
}

Vehicle::Vehicle(long seed)
{
    miId = ++generId;
    long state = seed;
    drawFrom(VehicleType(), state);
    miSeed = static_cast<qint32>(state);
}

Vehicle::Vehicle(VehicleType type)
{
    miId = ++generId;
    miSeed = miId;
    long seed = miSeed;
    drawFrom(type, seed);
    miSeed = static_cast<qint32>(seed);
}

Vehicle::Vehicle(VehicleType type, long seed)
{
    miId = ++generId;
    miSeed = static_cast<qint32>(seed);
    // The generators' form: the seed keeps its value, a copy advances.
    long state = seed;
    drawFrom(type, state);
}

void Vehicle::chooseLook(long r)
{
    const long hue = r % 3;
    mColor = hue == 0 ? QColor(QStringLiteral("#EEAD0E")) : hue == 2 ? QColor(Qt::white) : QColor(Qt::gray);
    const long q = r % 100;
    msDriverType = gSpecialWords.getWord(q < 30   ? QStringLiteral("激进型")
                                         : q < 70 ? QStringLiteral("温和型")
                                                  : QStringLiteral("保守型"));
}

void Vehicle::init(VehicleType type)
{
    long seed = miSeed;
    drawFrom(type, seed);
    miSeed = static_cast<qint32>(seed);
}

void Vehicle::drawFrom(const VehicleType& type, long& seed)
{
    const RandomNumber* stream = gRandomNumberManager.randomNumber(0);
    const long r1 = stream->rand(seed);
    const long r2 = stream->rand(seed);
    // Remainders of truncating division keep the sign of the draw.
    init(type, static_cast<int>(r1 % 101), static_cast<int>(r2 % 2));
}

void Vehicle::init(VehicleType type, int percent, int sign)
{
    mVehicleType = type;
    const double f = sign != 0 ? percent : -percent;
    const double scale = EngineUnits::scale();
    // One share of every SD: a vehicle drawn long is also wide, fast and brisk.
    mrLength = (f * type.lengthSD / 100.0 + type.Length) / scale;
    mrWidth = (f * type.widthSD / 100.0 + type.width) / scale;
    mrLengthPart2 = 0.3 * mrLength;
    mrLengthPart3 = mrLengthPart2;
    mrLengthPart1 = 2.0 * mrLengthPart2;
    mrSpacing1 = 0.5 / scale;
    mrSpacing2 = 0.2 / scale;
    mrInnerWidth = mrWidth - mrSpacing2;
    mrDesirSpeed = (f * type.speedSD / 100.0 + type.avgSpeed) / 3.6 / scale;
    mrMaxSpeed = type.maxSpeed / 3.6 / scale;
    mrDesirAcce = (f * type.acceSD / 100.0 + type.avgAcce) / scale;
    mrMaxAcce = type.maxAcce / scale;
    mrDesireDece = (f * type.deceSD / 100.0 + type.avgDece) / scale;
    mrMaxDece = type.maxDece / scale;
}
