#include "VELK_NET/edit/ModifiedItem.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/common/NetItemSeams.h"

namespace ModifiedItemBackup {

// Item kinds whose modification entries save a copy of the item's record.
enum : int {
    kVertex = 65537,
    kLink = 65538,
    kConnector = 65540,
    kDecisionPoint = 65542,
    kDeparturePoint = 65543,
    kSignalLamp = 65545,
    kCollector = 65546,
    kQueueCounter = 65547,
    kTravelDetector = 65548,
    kReduceSpeedArea = 65549,
    kBusStation = 65550,
    kBusLine = 65551,
    kGuideArrow = 65552,
    kRoadWorkZone = 66538,
    kAccidentZone = 66539,
    kReconstruction = 66541,
};

// Frees a saved record of a road-network kind; false for other kinds.
bool deleteRecord(int itemType, void* data)
{
    switch (itemType) {
    case kVertex: delete static_cast<Vertex*>(data); return true;
    case kLink: delete static_cast<Link*>(data); return true;
    case kConnector: delete static_cast<Connector*>(data); return true;
    case kDecisionPoint: delete static_cast<DecisionPoint*>(data); return true;
    case kDeparturePoint: delete static_cast<DeparturePoint*>(data); return true;
    case kSignalLamp: delete static_cast<SignalLamp*>(data); return true;
    case kCollector: delete static_cast<VehicleDrivInfoCollector*>(data); return true;
    case kQueueCounter: delete static_cast<VehicleQueueCounter*>(data); return true;
    case kTravelDetector: delete static_cast<VehicleTravelDetector*>(data); return true;
    case kReduceSpeedArea: delete static_cast<ReduceSpeedArea*>(data); return true;
    case kBusStation: delete static_cast<BusStation*>(data); return true;
    case kBusLine: delete static_cast<BusLine*>(data); return true;
    case kGuideArrow: delete static_cast<GuideArrow*>(data); return true;
    case kRoadWorkZone: delete static_cast<RoadWorkZone*>(data); return true;
    case kAccidentZone: delete static_cast<AccidentZone*>(data); return true;
    case kReconstruction: delete static_cast<Reconstruction*>(data); return true;
    default: return false;
    }
}

} // namespace ModifiedItemBackup

void ModifiedItem::deleteBackup(int itemType, int operType, void* data)
{
    if (!data)
        return;
    // An addition's data is the added item itself (pasted plug-in items):
    // the scene owns it.
    if (operType == kCreated)
        return;
    if (operType == kDataChanged && ModifiedItemBackup::deleteRecord(itemType, data))
        return;
    // Angles, placements, layer lists and the records of pedestrian and
    // plug-in items are known to the kinds that made them.
    if (void (*deleter)(int, void*) = netItemSeams().deleteBackup)
        deleter(itemType, data);
}
