#include "VELK_DB/records/detectors/VehicleTravelDetector.h"

bool VehicleTravelDetector::isOnLinkStart() const
{
    return start_laneNumber <= 0 && start_toLaneNumber <= 0;
}

bool VehicleTravelDetector::isOnLinkTeminal() const
{
    return teminal_laneNumber <= 0 && teminal_toLaneNumber <= 0;
}

void VehicleTravelDetector::empty()
{
    const double keptStartX = startX;
    const double keptStartY = startY;
    const double keptTeminalX = teminalX;
    const double keptTeminalY = teminalY;
    *this = VehicleTravelDetector();
    startX = keptStartX;
    startY = keptStartY;
    teminalX = keptTeminalX;
    teminalY = keptTeminalY;
}
