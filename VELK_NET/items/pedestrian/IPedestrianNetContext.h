#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QPair>

class IGraphicsRegionItem;
class OneOper;
class PedestrianDecisionPointConfigInfo;
class PedestrianPathData;
class PedestrianPathEndPoint;
class PedestrianPathMiddlePoint;
class PedestrianPathStartPoint;
class PedestrianPathStartPointConfigInfo;
class PedestrianTrafficDistributionInfo;
class PedestrianTravelDetector;
class QGraphicsItem;
class TGraphicsPedestrianDecisionPoint;
class TGraphicsPedestrianPathEndPoint;
class TGraphicsPedestrianPathPoint;
class TGraphicsPedestrianPathStartPoint;

// The way from the pedestrian network items to the pedestrian model, which
// implements it and registers it with PedestrianNetContextProvider. The items
// never own the context.
class VELK_NET_EXPORT IPedestrianNetContext
{
public:
    IPedestrianNetContext() = default;
    virtual ~IPedestrianNetContext();

    virtual void regionItemAdded(IGraphicsRegionItem* region, bool notify, bool select) = 0;
    virtual void releaseItems() = 0;
    virtual void showPedestrianPath(TGraphicsPedestrianPathPoint* point) = 0;
    virtual void showPedestrianPath(TGraphicsPedestrianPathEndPoint* point) = 0;
    virtual void showPedestrianPath(TGraphicsPedestrianPathStartPoint* point) = 0;
    virtual void hidPedestrianPath(TGraphicsPedestrianPathEndPoint* point) = 0;
    virtual void hidPedestrianPath(TGraphicsPedestrianPathStartPoint* point) = 0;
    virtual void restorePedestrianPathMiddlePoints(long pathId, const QList<PedestrianPathMiddlePoint>& points) = 0;
    // Whether the point, where it stands now, lies in a region where a point of
    // its kind may stand with every path through it connected (false for null
    // or outside every region). With `refile` and a true answer the point
    // becomes a child of the topmost region there (on a gate group: of the gate
    // under it, at the gate's position) and its paths are updated.
    virtual bool isConnected(TGraphicsPedestrianPathPoint* point, bool refile) = 0;
    // Rebuilds every path that starts, ends or passes at the point.
    virtual void updateRelatedPaths(TGraphicsPedestrianPathPoint* point) = 0;
    virtual void recordRemoveOperation(TGraphicsPedestrianPathPoint* point, OneOper* oper) = 0;
    virtual void recordRemovePedestrianPathOperation(QGraphicsItem* path) = 0;
    virtual void restorePedestrianPath(PedestrianPathData* path) = 0;
    virtual void restoreStartPointTrafficRatio(QPair<long, QList<PedestrianTrafficDistributionInfo>>* ratios) = 0;
    virtual void recordRemoveStartPointOperation(TGraphicsPedestrianPathStartPoint* point, OneOper* oper) = 0;
    virtual void restorePedestrianStartPoint(PedestrianPathStartPoint* point) = 0;
    virtual void restoreStartPointConfigInfo(long pointId, PedestrianPathStartPointConfigInfo* info) = 0;
    virtual void recordRemoveEndPointOperation(TGraphicsPedestrianPathEndPoint* point, OneOper* oper) = 0;
    virtual void restorePedestrianEndPoint(PedestrianPathEndPoint* point) = 0;
    virtual void recordRemoveDecisionPointOperation(TGraphicsPedestrianDecisionPoint* point, OneOper* oper) = 0;
    virtual void restorePedestrianDecisionPoint(PedestrianPathStartPoint* point) = 0;
    virtual void restoreDecisionPointConfigInfo(long pointId, PedestrianDecisionPointConfigInfo* info) = 0;
    // Adds to `oper` what the model loses with the region (its path points and paths).
    virtual void recordRegionSubItemRemoveOperation(IGraphicsRegionItem* region, OneOper* oper) = 0;
    virtual void removePedestrianTravelDetectorById(long id) = 0;
    virtual void recordRemoveTravelDetectorOperation(QGraphicsItem* detector, OneOper* oper) = 0;
    virtual void addPedestrianTravelDetector(PedestrianTravelDetector* detector) = 0;
    virtual void restorePedestrianTravelDetector(PedestrianTravelDetector* detector) = 0;
};
