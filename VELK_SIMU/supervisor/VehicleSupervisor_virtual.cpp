// The lists of virtual lanes and virtual lane connectors (lateral sub-lanes
// of non-motor vehicles) as the index pass left them, front first.
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"

#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"

namespace VehicleSupervisorVirtual {

// Answered for a lane or virtual lane without list; never written.
const QList<GVehicle*> gNoVirtualVehicles;

} // namespace VehicleSupervisorVirtual

const QList<GVehicle*>& VehicleSupervisor::lGVehicleInSameVirtualLane(GLane* lane, VirtualLane* vl) const
{
    const auto lists = mhVirtualLaneGVehicle.constFind(lane);
    if (!lane || !vl || lists == mhVirtualLaneGVehicle.constEnd())
        return VehicleSupervisorVirtual::gNoVirtualVehicles;
    const auto list = lists->constFind(vl);
    return list == lists->constEnd() ? VehicleSupervisorVirtual::gNoVirtualVehicles : *list;
}

QList<GVehicle*>& VehicleSupervisor::lGVehicleInSameVirtualGLC(GLaneConnector* lc, VirtualLaneConnector* vlc)
{
    // An entry for a lane connector made after init() is created empty here.
    return mhVirtualLCGVehicle[lc][vlc];
}
