#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <memory>

class IConjDsWithVelk;

// The detector data of this node in a distributed run: the cluster's run
// data (gpVelkCluster->distributedManager()) and its detector object
// (getConj()). Null in an ordinary run, and while the cluster runs no
// manager or has no detector object: the detectors then work as in an
// ordinary run.
namespace ClusterDetectorData {

VELK_SIMU_EXPORT std::shared_ptr<IConjDsWithVelk> current();

} // namespace ClusterDetectorData
