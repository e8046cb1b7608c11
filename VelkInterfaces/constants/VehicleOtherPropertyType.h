#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// Reserved keys of the per-vehicle property bag (IVehicle::otherProperty /
// setOtherProperty). They share the int key space with any key a plug-in
// chooses; nothing in the system itself reads or writes them.
class VELKINTERFACES_EXPORT VehicleOtherPropertyType
{
public:
    VehicleOtherPropertyType() = default;
    VehicleOtherPropertyType(const VehicleOtherPropertyType&) = default;
    VehicleOtherPropertyType& operator=(const VehicleOtherPropertyType&) = default;
    virtual ~VehicleOtherPropertyType();

    // The vehicle's own colour before any recolouring.
    static constexpr int VehicleOriginalColor = 1001;
    // An acceleration change decided for the vehicle at an intersection.
    static constexpr int IntersectionAcceDeciderChangeAcce = 1002;
};
