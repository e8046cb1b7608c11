#pragma once

// Forward declarations of the Online:: records that the interfaces pass by
// value or reference, so that their headers stay light. The records
// themselves are in online/Online*Records.h.
namespace Online {
struct SimuConfig;
struct DispatchWithSource;
struct FlowRatioWithSource;
struct SignalContralWithSource;
struct DynaVehiParam;
struct DynsVehiWithTimestamp;
struct VehiComposition;
struct DynaAccidentZoneParam;
struct DynaRoadWorkZoneParam;
struct FollowingModelParam;
struct FollowingParamByVehiType;
struct VehicleStatus;
struct VehiclePosition;
struct SignalPhaseColor;
struct VehiInfoCollected;
struct VehiInfoAggregated;
struct VehiQueueCounted;
struct VehiQueueAggregated;
struct VehiTravelDetected;
struct VehiTravelAggregated;
struct VehicleParking;
struct SectionStatus;
namespace Pedestrian {
struct PedestrianStatus;
}
} // namespace Online
