#include "VELK_SIMU/detectors/ClusterDetectorData.h"

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IDistributedManager.h"
#include "VelkInterfaces/console/IVelkCluster.h"
#include "VelkInterfaces/online/IConjDsWithVelk.h"

namespace ClusterDetectorData {

std::shared_ptr<IConjDsWithVelk> current()
{
    if (!gpVelkCluster)
        return nullptr;
    IDistributedManager* manager = gpVelkCluster->distributedManager();
    return manager ? manager->getConj() : nullptr;
}

} // namespace ClusterDetectorData
