#include "VELK_DB/records/detectors/VehicleDetector.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/zones/NetScale.h"

namespace {

constexpr double kDefaultLengthM = 1.0;

} // namespace

VehicleDetector::VehicleDetector()
    : length(NetScale::toScene(kDefaultLengthM))
    , type(gSpecialWords.getWord(QStringLiteral("标准检测器")))
{
}

bool VehicleDetector::hasVehiType(long code) const
{
    for (const VehicleType& vehicleType : vehiTypes) {
        if (vehicleType.vehicleTypeCode == code)
            return true;
    }
    return false;
}

bool VehicleDetector::isOnLink() const
{
    return toLaneNumber < 0;
}
