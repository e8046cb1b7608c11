// The manager's detector work. Vehicle detectors, data collectors, queue
// counters and travel detectors are evaluated by their simulators, which join
// the engine with its detector part; until then a run evaluates no detector.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

void VehicleDrivingManagerTask::calcMaxIntervalForAggrData() {}

void VehicleDrivingManagerTask::drivInfoCollect() {}

void VehicleDrivingManagerTask::queueCount() {}

void VehicleDrivingManagerTask::travelDetect() {}

void VehicleDrivingManagerTask::vehicleDetect() {}
