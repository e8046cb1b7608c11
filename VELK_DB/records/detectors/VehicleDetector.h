#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/demand/VehicleType.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One row of table VehicleDetector: a loop that feeds actuated signal control,
// with the vehicle types it responds to (table DetectorVehiType). A plain value.
class VELK_DB_EXPORT VehicleDetector
{
public:
    // Detection length 1 m at the scale in force now; a standard detector.
    VehicleDetector();

    bool hasVehiType(long code) const;
    bool isOnLink() const;

    int vehicleDetectorId = 0;
    QString name;
    int signalGroupID = 0;
    int phaseNumber = 0;
    int roadId = 0;
    QString roadType = QStringLiteral("L");
    int laneNumber = 0;          // on a connector: the lane of the link it leaves
    int toLaneNumber = -1;       // on a connector: the lane of the link it enters; negative on a link
    double distToTerminal = 0.0; // scene units to the end of the lane
    double length = 0.0;         // scene units
    // The stored form of "标准检测器" (standard) or "脉冲检测器" (pulse).
    QString type;
    int maxGreen = 120;          // seconds
    QList<VehicleType> vehiTypes;
};
