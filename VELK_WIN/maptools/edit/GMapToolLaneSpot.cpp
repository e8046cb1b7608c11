#include "VELK_WIN/maptools/edit/GMapToolLaneSpot.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"

namespace {

void laneSpotProject(GMapToolLaneSpot& spot, const QPointF& point)
{
    const QList<QPointF>* line = spot.line();
    gGeometryTools.getNearestProofFromPointToPoints(point, line, spot.foot, spot.segment, 0);
    spot.distance = gGeometryTools.distToFirstPoint(spot.foot, line, spot.segment);
}

} // namespace

GMapToolLaneSpot GMapToolLaneSpot::under(const QPointF& point, bool lanes, bool laneConnectors)
{
    if (!gpScene)
        return {};
    if (lanes) {
        if (GLane* lane = gpScene->identifyGLane(point))
            return onLane(lane, point);
    }
    if (laneConnectors) {
        if (GLaneConnector* laneConnector = gpScene->identifyGLaneConnector(point))
            return onLaneConnector(laneConnector, point);
    }
    return {};
}

GMapToolLaneSpot GMapToolLaneSpot::onLane(GLane* lane, const QPointF& point)
{
    GMapToolLaneSpot spot;
    spot.lane = lane;
    spot.roadId = lane->mpGLink ? int(lane->mpGLink->id()) : 0;
    spot.laneNumber = DetectorPlacement::serialOf(lane);
    laneSpotProject(spot, point);
    return spot;
}

GMapToolLaneSpot GMapToolLaneSpot::onLaneConnector(GLaneConnector* laneConnector, const QPointF& point)
{
    GMapToolLaneSpot spot;
    spot.laneConnector = laneConnector;
    spot.roadId = laneConnector->mpGConnector ? int(laneConnector->mpGConnector->id()) : 0;
    spot.laneNumber = DetectorPlacement::serialOf(laneConnector->mpFromGLane);
    spot.toLaneNumber = DetectorPlacement::serialOf(laneConnector->mpToGLane);
    laneSpotProject(spot, point);
    return spot;
}

ILaneObject* GMapToolLaneSpot::laneObject() const
{
    if (lane)
        return lane;
    return laneConnector;
}

const QList<QPointF>* GMapToolLaneSpot::line() const
{
    if (lane)
        return &lane->mlCenterPoint;
    return laneConnector ? &laneConnector->mlCenterPoint : nullptr;
}
