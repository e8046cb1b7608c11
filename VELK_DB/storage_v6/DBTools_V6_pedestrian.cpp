// The pedestrian network of one network of a multi-network database: areas,
// walks, stair regions, gate groups, demand, path points, paths, their
// configurations, travel detectors and the three settings rows. The kinds
// are those of the single-network file, each row under the network's id.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"
#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianHeatmapParam.h"
#include "VELK_DB/records/pedestrian/PedestrianModelParam.h"
#include "VELK_DB/records/pedestrian/PedestrianPathData.h"
#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/storage/DBTools_pedestrian_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

using PedestrianStorage::NetRows;

// Every call belongs here already: nothing is forwarded.
#define V6_PEDESTRIAN_NO_FORWARD(call)
#define V6_PEDESTRIAN_OPERATIONS(Record, Writer, Lister, Reader, kind)                             \
    PEDESTRIAN_KIND_OPERATIONS(DBTools_V6, Record, Writer, Lister, Reader, PedestrianStorage::kind, \
                               V6_PEDESTRIAN_NO_FORWARD, NetRows::of(netId), V6Store::begin,       \
                               V6Store::finish)

V6_PEDESTRIAN_OPERATIONS(PedestrianRectArea, insertRectPedestrianArea, selectPedestrianRectAreaIds,
                         selectPedestrianRectArea, kRectAreas)
V6_PEDESTRIAN_OPERATIONS(PedestrianEllipseArea, insertEllipsePedestrianArea, selectPedestrianEllipseAreaIds,
                         selectPedestrianEllipseArea, kEllipseAreas)
V6_PEDESTRIAN_OPERATIONS(PedestrianTriangleArea, insertTrianglePedestrianArea, selectPedestrianTriangleAreaIds,
                         selectPedestrianTriangleArea, kTriangleAreas)
V6_PEDESTRIAN_OPERATIONS(PedestrianFanShapeArea, insertFanShapePedestrianArea, selectPedestrianFanShapeAreaIds,
                         selectPedestrianFanShapeArea, kFanShapeAreas)
V6_PEDESTRIAN_OPERATIONS(PedestrianPolygonArea, insertPolygonPedestrianArea, selectPedestrianPolygonAreaIds,
                         selectPedestrianPolygonArea, kPolygonAreas)
V6_PEDESTRIAN_OPERATIONS(PedestrianSideWalk, insertSideWalkPedestrianArea, selectPedestrianSideWalkIds,
                         selectPedestrianSideWalk, kSideWalks)
V6_PEDESTRIAN_OPERATIONS(PedestrianCrossWalk, insertCrossWalkPedestrianArea, selectPedestrianCrossWalkIds,
                         selectPedestrianCrossWalk, kCrossWalks)
V6_PEDESTRIAN_OPERATIONS(PedestrianQueueRegion, insertPedestrianQueueRegion, selectPedestrianQueueRegionIds,
                         selectPedestrianQueueRegion, kQueueRegions)
V6_PEDESTRIAN_OPERATIONS(PedestrianGateGroup, insertPedestrianGateGroup, selectPedestrianGateGroupIds,
                         selectPedestrianGateGroup, kGateGroups)
V6_PEDESTRIAN_OPERATIONS(PedestrianType, insertPedestrianType, selectPedestrianTypeIds, selectPedestrianType, kTypes)
V6_PEDESTRIAN_OPERATIONS(PedestrianComposition, insertPedestrianComposition, selectPedestrianCompositionIds,
                         selectPedestrianComposition, kCompositions)
V6_PEDESTRIAN_OPERATIONS(PedestrianPathStartPoint, insertPedestrianPathStartPoint, selectPedestrianPathStartPointIds,
                         selectPedestrianPathStartPoint, kStartPoints)
V6_PEDESTRIAN_OPERATIONS(PedestrianDecisionPoint, insertPedestrianDecisionPoint, selectPedestrianDecisionPointIds,
                         selectPedestrianDecisionPoint, kDecisionPoints)
V6_PEDESTRIAN_OPERATIONS(PedestrianPathMiddlePoint, insertPedestrianPathMiddlePoint,
                         selectPedestrianPathMiddlePointIds, selectPedestrianPathMiddlePoint, kMiddlePoints)
V6_PEDESTRIAN_OPERATIONS(PedestrianPathEndPoint, insertPedestrianPathEndPoint, selectPedestrianPathEndPointIds,
                         selectPedestrianPathEndPoint, kEndPoints)
V6_PEDESTRIAN_OPERATIONS(PedestrianPathData, insertPedestrianPath, selectPedestrianPathIds, selectPedestrianPath,
                         kPaths)
V6_PEDESTRIAN_OPERATIONS(PedestrianPathStartPointConfigInfo, insertPedestrianPathStartPointConfigInfo,
                         selectPedestrianPathStartPointConfigInfoIds, selectPedestrianPathStartPointConfigInfo,
                         kStartConfigs)
V6_PEDESTRIAN_OPERATIONS(PedestrianDecisionPointConfigInfo, insertPedestrianDecisionPointConfigInfo,
                         selectPedestrianDecisionPointConfigInfoIds, selectPedestrianDecisionPointConfigInfo,
                         kDecisionConfigs)

#undef V6_PEDESTRIAN_OPERATIONS
#undef V6_PEDESTRIAN_NO_FORWARD

// The travel detector comes by pointer: a null one writes nothing.
bool DBTools_V6::insertPedestrianTravelDetector(QSqlDatabase& db, long netId, PedestrianTravelDetector* detector,
                                                bool ownTransaction)
{
    if (!detector)
        return false;
    V6Store::begin(db, ownTransaction);
    return V6Store::finish(db, ownTransaction,
                           PedestrianStorage::write(db, PedestrianStorage::kTravelDetectors, *detector,
                                                    NetRows::of(netId)));
}

bool DBTools_V6::selectPedestrianTravelDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    return PedestrianStorage::list(db, PedestrianStorage::kTravelDetectors, ids, NetRows::of(netId));
}

PedestrianTravelDetector* DBTools_V6::selectPedestrianTravelDetector(QSqlDatabase& db, long netId, long id)
{
    return PedestrianStorage::read(db, PedestrianStorage::kTravelDetectors, id, NetRows::of(netId));
}

// The settings rows of the network: a reader takes the first row the
// database returns for it.
#define V6_PEDESTRIAN_SETTINGS(Record, Argument, Writer, Reader, kind)                            \
    bool DBTools_V6::Writer(QSqlDatabase& db, long netId, Argument param, bool ownTransaction)    \
    {                                                                                             \
        V6Store::begin(db, ownTransaction);                                                       \
        return V6Store::finish(db, ownTransaction,                                                \
                               PedestrianStorage::write(db, PedestrianStorage::kind, param,       \
                                                        NetRows::of(netId)));                     \
    }                                                                                             \
    Record* DBTools_V6::Reader(QSqlDatabase& db, long netId)                                      \
    {                                                                                             \
        return PedestrianStorage::read(db, PedestrianStorage::kind, NetRows::of(netId));          \
    }

V6_PEDESTRIAN_SETTINGS(PedestrianModelParam, PedestrianModelParam, insertPedestrianModelParam,
                       selectPedestrianModelParam, kModelParams)
V6_PEDESTRIAN_SETTINGS(PedestrianRegionEvaluationParam, PedestrianRegionEvaluationParam,
                       insertPedestrianRegionEvaluationParam, selectPedestrianRegionEvaluationParam,
                       kRegionEvaluation)
V6_PEDESTRIAN_SETTINGS(PedestrianHeatmapParam, const PedestrianHeatmapParam&, insertPedestrianHeatmapParam,
                       selectPedestrianHeatmapParam, kHeatmap)

#undef V6_PEDESTRIAN_SETTINGS
