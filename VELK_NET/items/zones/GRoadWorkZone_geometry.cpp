// GRoadWorkZone: placement on the road, dragging, the work area outline and the lanes it closes.

#include "VELK_NET/items/zones/GRoadWorkZone.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/zones/ZoneExportTools.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

using ZoneFootprint::LaneEntry;

namespace {

QList<LaneEntry> entriesOf(const RoadWorkZone* zone)
{
    return zone ? ZoneFootprint::entriesOf(zone->lanes) : QList<LaneEntry>();
}

ZoneFootprint::ZoneHandles handlesOf(GRoadWorkZone* zone)
{
    return ZoneFootprint::ZoneHandles{zone, &zone->mpStartVertex, &zone->mpEndVertex, &zone->mStartPoint,
                                      &zone->mEndPoint};
}

// The plug-in whose zones carry no control area.
const char* const kNoControlAreaPlugin = "LumaroSaas";

} // namespace

void GRoadWorkZone::calcTeminalVertex(bool bUpdate)
{
    if (!mpRoadWorkZone)
        return;
    const ZoneFootprint::RoadLookup found = ZoneFootprint::findRoad(
        this, mpRoadWorkZone->isOnLink(), mpRoadWorkZone->roadID, entriesOf(mpRoadWorkZone), true);
    mpRoad = found.road;
    if (!found.line.isEmpty())
        calcTeminalVertex(found.line);
    if (bUpdate)
        prepareGeometryChange();
}

void GRoadWorkZone::calcTeminalVertex(QList<QPointF> line)
{
    double L = mpRoadWorkZone->location;
    double Z = mpRoadWorkZone->zoneLength;
    ZoneFootprint::Placement placement;
    if (!ZoneFootprint::placeOnLine(line, L, Z, placement, false))
        return;
    mpRoadWorkZone->location = L;
    mpRoadWorkZone->zoneLength = Z;
    ZoneFootprint::setHandles(handlesOf(this), placement.start, placement.end);
    update();
}

void GRoadWorkZone::cancelMove()
{
    ZoneFootprint::setHandles(handlesOf(this), mStartPoint, mEndPoint);
}

void GRoadWorkZone::adjust()
{
    if (!mpStartVertex || !mpEndVertex || !mpRoadWorkZone)
        return;
    RoadWorkZone& zone = *mpRoadWorkZone;
    if (gpVelkPlugin && gpVelkPlugin->name() == QLatin1String(kNoControlAreaPlugin)) {
        zone.upCautionLength = 0.0;
        zone.upTransitionLength = 0.0;
        zone.upBufferLength = 0.0;
        zone.downTransitionLength = 0.0;
        zone.downTerminationLength = 0.0;
    }
    const QList<LaneEntry> entries = entriesOf(mpRoadWorkZone);
    double L = zone.location;
    double Z = zone.zoneLength;
    // On a connector the drag is measured against the lane connection's length.
    switch (ZoneFootprint::takeDrag(mpRoad, zone.isOnLink(), entries, handlesOf(this), L, Z, false, false)) {
    case ZoneFootprint::DragOutcome::Replace:
        calcTeminalVertex(false);
        break;
    case ZoneFootprint::DragOutcome::Taken:
        zone.location = L;
        zone.zoneLength = Z;
        break;
    case ZoneFootprint::DragOutcome::Nothing:
        break;
    }
    if (zone.isOnLink()) {
        adjustLogo(false);
        calcControlAreaStartEndPoints();
        adjustCognitionCoefficient();
        // The closed lanes, read once from a copy of the link's lane list.
        if (GLink* link = ZoneFootprint::linkOf(mpRoad)) {
            const ListHash<GLane*> lanes = link->mlGLane;
            if (lanes.count() >= entries.size()) {
                mlLaneObject.clear();
                mlLaneObjectId.clear();
                for (const LaneEntry& entry : entries) {
                    // An entry naming a lane the link lacks has no lane object.
                    GLane* lane = ZoneFootprint::laneAt(link, entry.laneNumber);
                    if (!lane)
                        continue;
                    mlLaneObject.append(lane);
                    mlLaneObjectId.append(lane->id());
                }
            }
        }
    }
    prepareGeometryChange();
    mPolygon = boundingPolygon();
    calcControlOutlines();
    emit sigAdjustLogo(mlLogoInfo);
}

void GRoadWorkZone::calcControlOutlines()
{
    if (!mpRoadWorkZone)
        return;
    const RoadWorkZone& zone = *mpRoadWorkZone;
    mBufferPolygon = boundingPolygonControl(mBufferStart, mBufferEnd, zone.dispBufferLogo);
    mUpTransitionPolygon = boundingPolygonControl(mUpTransitionStart, mUpTransitionEnd, zone.dispUpTransitionLogo);
    mDownTransitionPolygon =
        boundingPolygonControl(mDownTransitionStart, mDownTransitionEnd, zone.dispDownTransitionLogo);
    mWorkAreaPath = ZoneFootprint::closedPath(mPolygon);
    mBufferPath = ZoneFootprint::closedPath(mBufferPolygon);
}

QPolygonF GRoadWorkZone::boundingPolygon()
{
    if (!mpStartVertex || !mpEndVertex || !mpRoadWorkZone)
        return QPolygonF();
    return ZoneFootprint::zoneOutline(mpRoad, entriesOf(mpRoadWorkZone),
                                      ZoneFootprint::handleRecordPoint(mpStartVertex),
                                      ZoneFootprint::handleRecordPoint(mpEndVertex));
}

QPolygonF GRoadWorkZone::geometry()
{
    return boundingPolygon();
}

QPolygonF GRoadWorkZone::polygon()
{
    return boundingPolygon();
}

QList<QPointF> GRoadWorkZone::baseGeometry()
{
    return QList<QPointF>(mPolygon.cbegin(), mPolygon.cend());
}

void GRoadWorkZone::calcCenterLeftRightPoints(QList<QPointF>& centre, QList<QPointF>& left, QList<QPointF>& right)
{
    ZoneFootprint::lines2D(mpRoad, entriesOf(mpRoadWorkZone), centre, left, right);
}

void GRoadWorkZone::calcRoadCenterLeftRightV3List(QList<QVector3D>& centre, QList<QVector3D>& left,
                                                  QList<QVector3D>& right)
{
    ZoneFootprint::lines3D(mpRoad, entriesOf(mpRoadWorkZone), centre, left, right);
}

bool GRoadWorkZone::isEdgeRWZ()
{
    GLink* link = ZoneFootprint::linkOf(mpRoad);
    const QList<LaneEntry> entries = entriesOf(mpRoadWorkZone);
    if (!link || entries.isEmpty())
        return false;
    const int leftmost = link->laneCount() - 1;
    const bool rightEdge = entries.first().laneNumber == 0;
    const bool leftEdge = entries.last().laneNumber == leftmost;
    return rightEdge != leftEdge;
}

bool GRoadWorkZone::isContainedInnermostLane()
{
    GLink* link = ZoneFootprint::linkOf(mpRoad);
    if (!link)
        return false;
    const int leftmost = link->laneCount() - 1;
    for (const LaneEntry& entry : entriesOf(mpRoadWorkZone)) {
        if (entry.laneNumber == leftmost)
            return true;
    }
    return false;
}

GeometryBaseInfo GRoadWorkZone::calcGeometryBaseInfo()
{
    mGeometryBaseInfo.vertexes.clear();
    mGeometryBaseInfo.triangles.clear();
    if (mpRoadWorkZone) {
        QList<QVector3D> centre;
        QList<QVector3D> left;
        QList<QVector3D> right;
        calcRoadCenterLeftRightV3List(centre, left, right);
        const double L = mpRoadWorkZone->location;
        const GeometryBaseInfo band =
            ZoneExportTools::band(mpRoad, centre, left, right, L, L + mpRoadWorkZone->zoneLength);
        mGeometryBaseInfo.vertexes = band.vertexes;
        mGeometryBaseInfo.triangles = band.triangles;
    }
    return mGeometryBaseInfo;
}
