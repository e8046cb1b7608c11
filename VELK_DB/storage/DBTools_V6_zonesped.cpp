// Multi-network counterparts of the detector, zone, layer and pedestrian
// operations. The multi-network storage is not built yet: each records the
// failure and answers failure, so a version-6 database never takes the
// single-network path by mistake.

#include "VELK_DB/storage/DBTools_V6.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"
#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianModelParam.h"
#include "VELK_DB/records/pedestrian/PedestrianPathData.h"
#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/storage/DBTools.h"

namespace {

const QString kUnavailable = QStringLiteral("multi-network storage is not available");

bool unavailable()
{
    DBTools::mlCallDbResult.append(CallDbResult(QString(), 0, kUnavailable));
    return false;
}

} // namespace

bool DBTools_V6::insertVehicleDetector(QSqlDatabase&, long, VehicleDetector*, bool)
{
    return unavailable();
}

bool DBTools_V6::insertVehicleQueueCounter(QSqlDatabase&, long, VehicleQueueCounter*, bool)
{
    return unavailable();
}

bool DBTools_V6::insertVehicleTravelDetector(QSqlDatabase&, long, VehicleTravelDetector*, bool)
{
    return unavailable();
}

bool DBTools_V6::insertDrivInfoCollector(QSqlDatabase&, long, VehicleDrivInfoCollector, bool)
{
    return unavailable();
}

bool DBTools_V6::selectVehicleDetectorIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

bool DBTools_V6::selectVehicleQueueCounterIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

bool DBTools_V6::selectVehicleTravelDetectorIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

bool DBTools_V6::selectVehicleDrivInfoCollectorIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

VehicleDetector* DBTools_V6::selectVehicleDetector(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

VehicleQueueCounter* DBTools_V6::selectVehicleQueueCounter(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

VehicleTravelDetector* DBTools_V6::selectVehicleTravelDetector(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

VehicleDrivInfoCollector DBTools_V6::selectVehicleDrivInfoCollector(QSqlDatabase&, long, long)
{
    unavailable();
    return VehicleDrivInfoCollector();
}

bool DBTools_V6::insertReduceSpeedArea(QSqlDatabase&, long, ReduceSpeedArea*, bool)
{
    return unavailable();
}

bool DBTools_V6::insertLayerInfo(QSqlDatabase&, long, LayerDbInfo, bool)
{
    return unavailable();
}

bool DBTools_V6::selectReduceSpeedAreaIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

bool DBTools_V6::selectAccidentZoneIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

bool DBTools_V6::selectRoadWorkZoneIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

bool DBTools_V6::selectLimitedZoneIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

bool DBTools_V6::selectReconstructionIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

bool DBTools_V6::selectLayerConfigInfoIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

ReduceSpeedArea* DBTools_V6::selectReduceSpeedArea(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

AccidentZone* DBTools_V6::selectAccidentZone(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

RoadWorkZone* DBTools_V6::selectRoadWorkZone(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

LimitedZone* DBTools_V6::selectLimitedZone(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

Reconstruction* DBTools_V6::selectReconstruction(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

LayerDbInfo* DBTools_V6::selectLayerConfigInfo(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertRectPedestrianArea(QSqlDatabase&, long, PedestrianRectArea, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianRectAreaIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianRectArea* DBTools_V6::selectPedestrianRectArea(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertEllipsePedestrianArea(QSqlDatabase&, long, PedestrianEllipseArea, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianEllipseAreaIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianEllipseArea* DBTools_V6::selectPedestrianEllipseArea(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertTrianglePedestrianArea(QSqlDatabase&, long, PedestrianTriangleArea, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianTriangleAreaIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianTriangleArea* DBTools_V6::selectPedestrianTriangleArea(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertFanShapePedestrianArea(QSqlDatabase&, long, PedestrianFanShapeArea, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianFanShapeAreaIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianFanShapeArea* DBTools_V6::selectPedestrianFanShapeArea(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPolygonPedestrianArea(QSqlDatabase&, long, PedestrianPolygonArea, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianPolygonAreaIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianPolygonArea* DBTools_V6::selectPedestrianPolygonArea(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertSideWalkPedestrianArea(QSqlDatabase&, long, PedestrianSideWalk, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianSideWalkIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianSideWalk* DBTools_V6::selectPedestrianSideWalk(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertCrossWalkPedestrianArea(QSqlDatabase&, long, PedestrianCrossWalk, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianCrossWalkIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianCrossWalk* DBTools_V6::selectPedestrianCrossWalk(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianQueueRegion(QSqlDatabase&, long, PedestrianQueueRegion, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianQueueRegionIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianQueueRegion* DBTools_V6::selectPedestrianQueueRegion(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianGateGroup(QSqlDatabase&, long, PedestrianGateGroup, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianGateGroupIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianGateGroup* DBTools_V6::selectPedestrianGateGroup(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianType(QSqlDatabase&, long, PedestrianType, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianTypeIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianType* DBTools_V6::selectPedestrianType(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianComposition(QSqlDatabase&, long, PedestrianComposition, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianCompositionIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianComposition* DBTools_V6::selectPedestrianComposition(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianPathStartPoint(QSqlDatabase&, long, PedestrianPathStartPoint, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianPathStartPointIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianPathStartPoint* DBTools_V6::selectPedestrianPathStartPoint(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianDecisionPoint(QSqlDatabase&, long, PedestrianDecisionPoint, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianDecisionPointIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianDecisionPoint* DBTools_V6::selectPedestrianDecisionPoint(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianPathMiddlePoint(QSqlDatabase&, long,
    PedestrianPathMiddlePoint, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianPathMiddlePointIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianPathMiddlePoint* DBTools_V6::selectPedestrianPathMiddlePoint(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianPathEndPoint(QSqlDatabase&, long, PedestrianPathEndPoint, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianPathEndPointIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianPathEndPoint* DBTools_V6::selectPedestrianPathEndPoint(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianPath(QSqlDatabase&, long, PedestrianPathData, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianPathIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianPathData* DBTools_V6::selectPedestrianPath(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianPathStartPointConfigInfo(QSqlDatabase&, long,
    PedestrianPathStartPointConfigInfo, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianPathStartPointConfigInfoIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianPathStartPointConfigInfo* DBTools_V6::selectPedestrianPathStartPointConfigInfo(QSqlDatabase&, long,
    long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianDecisionPointConfigInfo(QSqlDatabase&, long,
    PedestrianDecisionPointConfigInfo, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianDecisionPointConfigInfoIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianDecisionPointConfigInfo* DBTools_V6::selectPedestrianDecisionPointConfigInfo(QSqlDatabase&, long,
    long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianTravelDetector(QSqlDatabase&, long,
    PedestrianTravelDetector*, bool)
{
    return unavailable();
}

bool DBTools_V6::selectPedestrianTravelDetectorIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

PedestrianTravelDetector* DBTools_V6::selectPedestrianTravelDetector(QSqlDatabase&, long, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianModelParam(QSqlDatabase&, long, PedestrianModelParam, bool)
{
    return unavailable();
}

PedestrianModelParam* DBTools_V6::selectPedestrianModelParam(QSqlDatabase&, long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianRegionEvaluationParam(QSqlDatabase&, long,
    PedestrianRegionEvaluationParam, bool)
{
    return unavailable();
}

PedestrianRegionEvaluationParam* DBTools_V6::selectPedestrianRegionEvaluationParam(QSqlDatabase&,
    long)
{
    unavailable();
    return nullptr;
}

bool DBTools_V6::insertPedestrianHeatmapParam(QSqlDatabase&, long,
    const PedestrianHeatmapParam&, bool)
{
    return unavailable();
}

PedestrianHeatmapParam* DBTools_V6::selectPedestrianHeatmapParam(QSqlDatabase&, long)
{
    unavailable();
    return nullptr;
}
