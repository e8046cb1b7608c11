// Where the virtual-lane behaviour joins the driver. Until the virtual-lane
// neighbour search exists no vehicle is given a virtual (non-motor) sub-lane:
// vehicles on shared lanes drive on the lane's centre line.
#include "VELK_SIMU/driving/VehicleDriving.h"


int VehicleDriving::selectVirtualLaneNumber(GLane*)
{
    return -1;
}
