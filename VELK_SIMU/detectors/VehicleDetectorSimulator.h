#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QString>

class GVehicleDetector;
struct VehicleDetectInfo;

// One detection step of a bound detector: the vehicle, the step's time and
// the code (the detector item keeps them in its status list).
using DetectorStepRecord = VehicleDetectInfo;

// Turns each vehicle detector bound to a signal plan and phase into a per-step
// presence code for actuated control, and writes its sample file at the end
// of a run. Holds no state: the codes and step records live in the detector
// items. detect() runs on the manager thread; writeToFile() on the GUI thread
// after the run's threads have stopped.
class VELK_SIMU_EXPORT VehicleDetectorSimulator
{
public:
    // One detection step of the detector at the current simulation time.
    void detect(GVehicleDetector* detector);
    // Writes the sample file into the result folder; false, logged, when it
    // cannot be written.
    bool writeToFile(GVehicleDetector* detector, QString folder);
    // Warns once per detector that lies on a lane connector (it never detects).
    static void warnConnectorDetectors();
};
