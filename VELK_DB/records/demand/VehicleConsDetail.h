#pragma once

// One row of table VehicleConsDetail: the share of a vehicle type in a composition.
struct VehicleConsDetail
{
    int vehicleConsCode = 0;
    int vehicleTypeCode = 0;
    double proportion = 0.0;
};
