#include "VELK_NET/common/VehicleStatus.h"

#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/common/netTextTable.h"

namespace {
constexpr double kDefaultVehicleLengthM = 4.5;
constexpr double kFarDistanceM = 1000.0;
constexpr int kPassengerCarText = 115;
}

VehicleStatus::VehicleStatus()
    : mVehicleTypeName(netTextTable()[kPassengerCarText])
{
    // Metres to scene pixels; withLM never answers 0.
    const double metresPerPixel = withLM(UnitOfMeasure::Metric);
    mVehicleLength = kDefaultVehicleLengthM / metresPerPixel;
    mNearestDistance = kFarDistanceM / metresPerPixel;
}
