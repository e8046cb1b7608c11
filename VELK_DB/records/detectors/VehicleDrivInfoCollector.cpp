#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"

#include "VELK_DB/records/detectors/PartialUpdate.h"
#include "VelkInterfaces/records/_VehicleDrivInfoCollector.h"

bool VehicleDrivInfoCollector::isOnLink() const
{
    return toLaneNumber <= 0;
}

void VehicleDrivInfoCollector::operator=(_VehicleDrivInfoCollector& update)
{
    if (update.collecterID > 0)
        collecterID = update.collecterID;
    if (update.roadID > 0)
        roadID = update.roadID;
    if (update.laneNumber >= 0)
        laneNumber = update.laneNumber;
    if (update.toLaneNumber >= 0)
        toLaneNumber = update.toLaneNumber;
    if (PartialUpdate::givenAboveZero(update.distance))
        distance = update.distance;
    PartialUpdate::takePosition(*this, update);
    if (update.startTime > 0)
        startTime = update.startTime;
    if (update.endTime > 0)
        endTime = update.endTime;
    if (update.dataInterval > 0)
        dataInterval = update.dataInterval;
}
