#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QtGlobal>

class ISection;

// One road that a vehicle passed, with its entry and exit (scene units, ms);
// filled by the vehicle supervisor.
class VELK_SIMU_EXPORT VehiPassingSection
{
public:
    // Orders by entry time only.
    bool operator<(const VehiPassingSection& other) const { return miEntryTime < other.miEntryTime; }

    qint32 miVehicleId = 0;
    ISection* mpRoad = nullptr;
    double mrDrivDistanceOnEntry = 0.0;
    qint32 miEntryTime = 0;
    double mrDistInRoadOnEntry = 0.0;
    qint32 miLeaveTime = 0;
    double mrDistInRoadOnLeave = 0.0;
};
