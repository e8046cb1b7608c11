#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include "VELK_DB/records/demand/VehicleType.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <atomic>

// The attributes of one vehicle, drawn once from its vehicle type with the
// vehicle's own random seed (scene units: lengths, speeds per second,
// accelerations per second squared). Owned by its vehicle item.
class VELK_SIMU_EXPORT Vehicle
{
public:
    Vehicle();
    explicit Vehicle(long seed);
    explicit Vehicle(VehicleType type);
    Vehicle(VehicleType type, long seed);

    // Draws the attributes again from `type` with two new draws from miSeed
    // (advancing it); the id stays.
    void init(VehicleType type);

    // The colour and driver style of a generated vehicle from one draw r of
    // its stream: r % 3 gives "#EEAD0E", white (2) or gray; r % 100 below 30
    // an aggressive, below 70 a moderate, else a careful driver (translated).
    void chooseLook(long r);

    // The last id handed out; every constructor takes the next one. Reset to 0
    // by the run control at a fresh start.
    static std::atomic<qint32> generId;

    qint32 miSeed = 0;
    qint32 miId = 0;
    VehicleType mVehicleType;
    double mrLength = 0.0;
    double mrWidth = 0.0;
    double mrLengthPart1 = 0.0;
    double mrLengthPart2 = 0.0;
    double mrLengthPart3 = 0.0;
    double mrInnerWidth = 0.0;
    double mrSpacing1 = 0.0;
    double mrSpacing2 = 0.0;
    QColor mColor;
    double mrDesirSpeed = 0.0;
    double mrMaxSpeed = 0.0;
    double mrDesirAcce = 0.0;
    double mrMaxAcce = 0.0;
    double mrDesireDece = 0.0;
    double mrMaxDece = 0.0;
    QString msDriverType;

private:
    // The attributes for one percentage (at most 100 in size) and sign: f =
    // +percent with a non-zero sign, -percent otherwise, applied to every SD.
    void init(VehicleType type, int percent, int sign);
    // percent = r1 % 101 and sign = r2 % 2 from two draws of the stream keyed
    // by `seed` (advanced).
    void drawFrom(const VehicleType& type, long& seed);
};
