#include "VELK_SIMU/detectors/VehicleDetectorSimulator.h"

#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/output/ResultFile.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"

#include <QtCore/QDebug>

namespace {

// The first vehicle of an accepted type whose extent overlaps the detection
// zone (strictly: touching extents do not count); null when none.
GVehicle* vehicleDetectorFindVehicle(const VehicleDetector& record)
{
    // A detector stored on a lane connector never detects.
    if (!record.isOnLink() || !gpScene)
        return nullptr;
    GLink* link = gpScene->findGLinkByLinkID(record.roadId, true);
    if (!link)
        return nullptr;
    const int n = record.laneNumber;
    if (n < 1 || n > link->mlGLane.size())
        return nullptr;
    GLane* lane = link->mlGLane.at(n - 1);
    if (!lane || !lane->mpLane)
        return nullptr;
    // Zone centre p and half length h, scene units.
    const double p = lane->mpLane->length() - record.distToTerminal;
    const double h = record.length * 0.5;
    const QList<GVehicle*> vehicles = gVehicleSupervisor.lGVehicleInSameLane(lane);
    for (GVehicle* vehicle : vehicles) {
        if (!vehicle || !vehicle->driver() || !record.hasVehiType(vehicle->vehicleTypeCode()))
            continue;
        const double c = vehicle->driver()->currDistanceInRoad(UnitOfMeasure::Default);
        const double hv = vehicle->length(UnitOfMeasure::Default) * 0.5;
        if (c + hv > p - h && p + h > c - hv)
            return vehicle;
    }
    return nullptr;
}

} // namespace

void VehicleDetectorSimulator::detect(GVehicleDetector* detector)
{
    if (!detector || !detector->mpVehicleDetector)
        return;
    const VehicleDetector& record = *detector->mpVehicleDetector;
    if (record.signalGroupID == 0 || record.phaseNumber == 0)
        return;
    const int t = static_cast<int>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
    detector->mLastDetectTime = t;

    GVehicle* found = vehicleDetectorFindVehicle(record);
    if (found) {
        const bool same = detector->mpCurrVehicle && detector->mpCurrVehicle->id() == found->id();
        detector->mDetectState = same ? GVehicleDetector::kSameVehicle : GVehicleDetector::kOtherVehicle;
        detector->mpCurrVehicle = found;
    } else if (detector->mDetectState == GVehicleDetector::kSameVehicle) {
        // The vehicle left; it stays the current one.
        detector->mDetectState = GVehicleDetector::kVehicleLeft;
    } else {
        detector->mDetectState = GVehicleDetector::kFree;
        detector->mpCurrVehicle = nullptr;
    }
    auto* info = new VehicleDetectInfo;
    info->mpVehicle = detector->mpCurrVehicle;
    info->mTime = t;
    info->mState = detector->mDetectState;
    detector->mlDetectInfo.append(info);
}

bool VehicleDetectorSimulator::writeToFile(GVehicleDetector* detector, QString folder)
{
    if (!detector || !detector->mpVehicleDetector)
        return false;
    const VehicleDetector& record = *detector->mpVehicleDetector;
    ResultFile file(ResultFile::elementPath(folder, simuWord(70), record.name, record.vehicleDetectorId));
    file << simuWord(71);
    for (const VehicleDetectInfo* info : qAsConst(detector->mlDetectInfo)) {
        if (!info || info->mState == GVehicleDetector::kFree)
            continue;
        const long typeCode = info->mpVehicle ? info->mpVehicle->vehicleTypeCode() : 0;
        file << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8\n")
                    .arg(info->mTime)
                    .arg(record.vehicleDetectorId)
                    .arg(typeCode)
                    .arg(info->mState)
                    .arg(record.signalGroupID)
                    .arg(record.phaseNumber)
                    .arg(record.roadId)
                    .arg(record.laneNumber);
    }
    return file.commit();
}

void VehicleDetectorSimulator::warnConnectorDetectors()
{
    if (!gpScene)
        return;
    for (GVehicleDetector* detector : qAsConst(gpScene->mlGVehicleDetector)) {
        if (detector && detector->mpVehicleDetector && !detector->mpVehicleDetector->isOnLink())
            qWarning().noquote() << QStringLiteral("vehicle detector %1 lies on a lane connector and detects nothing")
                                        .arg(detector->mpVehicleDetector->vehicleDetectorId);
    }
}
