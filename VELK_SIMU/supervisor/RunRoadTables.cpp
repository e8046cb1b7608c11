#include "VELK_SIMU/supervisor/RunRoadTables.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/EngineUnits.h"

#include <algorithm>

namespace RunRoadTablesLocal {

LaneKind kindOf(const QString& word)
{
    if (word == gSpecialWords.getWord(QStringLiteral("机动车道")))
        return LaneKind::Motor;
    if (word == gSpecialWords.getWord(QStringLiteral("非机动车道")))
        return LaneKind::NonMotor;
    if (word == gSpecialWords.getWord(QStringLiteral("机非共享车道"))
        || word == gSpecialWords.getWord(QStringLiteral("机非共享")))
        return LaneKind::Mixed;
    if (word == gSpecialWords.getWord(QStringLiteral("公交专用道")))
        return LaneKind::Bus;
    return LaneKind::Other;
}

// The lamps of a lane object, farthest from its end first (equal distances
// keep registry order).
void sortLamps(QList<GSignalLamp*>& lamps)
{
    std::stable_sort(lamps.begin(), lamps.end(),
                     [](const GSignalLamp* a, const GSignalLamp* b) { return a->mDistToEnd > b->mDistToEnd; });
}

double zOf(const QList<QVector3D>& points, int i)
{
    return i >= 0 && i < points.size() ? points.at(i).z() : 0.0;
}

QVector<LaneSegment> segmentsOf(GLane* lane)
{
    QVector<LaneSegment> segments;
    const QList<QPointF>& centre = lane->mlCenterPoint;
    const QList<QVector3D>& centre3D = lane->mlCenterPoint3D;
    const Link* record = lane->mpGLink ? lane->mpGLink->mpLink : nullptr;
    const int count = centre.size() - 1;
    segments.reserve(std::max(count, 0));
    for (int j = 0; j < count; ++j) {
        LaneSegment segment;
        segment.from = centre.at(j);
        segment.to = centre.at(j + 1);
        segment.length = lane->segmLength(j);
        if (j + 1 < centre3D.size()) {
            segment.z0 = zOf(centre3D, j);
            segment.z1 = zOf(centre3D, j + 1);
        } else if (record && j + 1 < record->mlVertex.size()) {
            segment.z0 = record->mlVertex.at(j)->z;
            segment.z1 = record->mlVertex.at(j + 1)->z;
        }
        segments.append(segment);
    }
    return segments;
}

} // namespace RunRoadTablesLocal

void RunRoadTables::clear()
{
    ++mBuildCount;
    routes.clear();
    mvLink.clear();
    mvConnector.clear();
    mhLink.clear();
    mhLinkById.clear();
    mhLane.clear();
    mhConnector.clear();
    mhLaneConnector.clear();
    mhLinkRoad.clear();
    mhConnectorRoad.clear();
    mhLaneObjectLane.clear();
    mhLaneObjectLC.clear();
    mLinks.clear();
    mLanes.clear();
    mConnectors.clear();
    mLaneConnectors.clear();
    mbVirtualLanes = false;
    mbReduceAreas = false;
    mbEventZones = false;
}

void RunRoadTables::build()
{
    using namespace RunRoadTablesLocal;
    clear();
    if (!gpScene)
        return;
    // Taken before the lanes are read, so an edit while they are is seen.
    mLimitChangeEdits = GLane::limitChangeEdits();
    mGeometryEdits = GLane::geometryEdits();
    mLaneTypeEdits = GLane::laneTypeEdits();

    const ListHash<GLink*> links = gpScene->mlGLink;
    for (GLink* item : links) {
        if (!item)
            continue;
        mLinks.emplace_back();
        LinkEntry& link = mLinks.back();
        link.link = item;
        link.id = item->id();
        link.length = item->length();
        link.z = item->zValue();
        if (item->mpLink) {
            link.limitSpeed = item->mpLink->limitSpeed;
            link.minSpeed = item->mpLink->minSpeed;
        }
        link.withNonMotorLane = item->mbWithNonMotorLane;
        link.limitLanes = item->mhLimitLane;
        link.laneCount = item->laneCount();
        const ListHash<GLane*> lanes = item->mlGLane;
        link.lanes.resize(lanes.count());
        for (GLane* laneItem : lanes) {
            const int number = laneItem ? laneItem->number() : -1;
            if (number < 0 || number >= link.lanes.size())
                continue;
            mLanes.emplace_back();
            LaneEntry& lane = mLanes.back();
            lane.lane = laneItem;
            lane.link = &link;
            lane.id = laneItem->id();
            lane.number = number;
            lane.width = laneItem->width();
            lane.length = laneItem->length();
            lane.kind = kindOf(laneItem->actionType());
            lane.virtualLaneCount = laneItem->virtualLaneCount();
            if (const Lane* record = laneItem->mpLane) {
                lane.withLimitChanges = !record->mlLimitChange.isEmpty();
                lane.limitSpeeds = record->mlLimitSpeed.toVector();
            }
            // Fills the lane's cached centre line once, before any worker reads it.
            laneItem->centerPoints();
            lane.segments = segmentsOf(laneItem);
            link.lanes[number] = &lane;
            mhLane.insert(laneItem, &lane);
            mhLaneObjectLane.insert(static_cast<ILaneObject*>(laneItem), &lane);
            if (lane.virtualLaneCount > 0)
                mbVirtualLanes = true;
        }
        GDecisionPoint* point = item->mpGDecisionPoint;
        link.decisionPoint = point;
        if (point) {
            link.decisionHasRoutings = !point->mlGRouting.isEmpty();
            link.decisionPos = point->locate();
        }
        mvLink.append(&link);
        mhLink.insert(item, &link);
        if (!mhLinkById.contains(link.id))
            mhLinkById.insert(link.id, &link);
        mhLinkRoad.insert(static_cast<ISection*>(item), &link);
    }

    const ListHash<GConnector*> connectors = gpScene->mlGConnector;
    for (GConnector* item : connectors) {
        if (!item)
            continue;
        mConnectors.emplace_back();
        ConnectorEntry& connector = mConnectors.back();
        connector.connector = item;
        connector.id = item->id();
        connector.length = item->length();
        connector.z = item->zValue();
        if (item->mpConnector)
            connector.limitSpeed = item->mpConnector->limitSpeed;
        // Every connector belongs to one area; a connector without one forms its own group.
        connector.areaId = item->mpGConnectorArea ? item->mpGConnectorArea->id() : -connector.id;
        connector.from = mhLink.value(item->mpFromGLink, nullptr);
        connector.to = mhLink.value(item->mpToGLink, nullptr);
        if (connector.from)
            connector.from->toConnectors.append(&connector);
        if (connector.to)
            connector.to->fromConnectors.append(&connector);
        for (GLaneConnector* lcItem : item->mlGLaneConnector) {
            if (!lcItem)
                continue;
            mLaneConnectors.emplace_back();
            LaneConnectorEntry& lc = mLaneConnectors.back();
            lc.laneConnector = lcItem;
            lc.connector = &connector;
            lc.from = mhLane.value(lcItem->mpFromGLane, nullptr);
            lc.to = mhLane.value(lcItem->mpToGLane, nullptr);
            lc.id = lcItem->id();
            lc.length = lcItem->length();
            if (lc.from) {
                lc.from->diverging.append(lcItem);
                lc.from->divergingEntries.append(&lc);
            }
            if (lc.to) {
                lc.to->merging.append(lcItem);
                lc.to->mergingEntries.append(&lc);
            }
            connector.laneConnectors.append(&lc);
            mhLaneConnector.insert(lcItem, &lc);
            mhLaneObjectLC.insert(static_cast<ILaneObject*>(lcItem), &lc);
        }
        mvConnector.append(&connector);
        mhConnector.insert(item, &connector);
        mhConnectorRoad.insert(static_cast<ISection*>(item), &connector);
    }

    for (LaneEntry& lane : mLanes) {
        for (LaneConnectorEntry* lc : qAsConst(lane.mergingEntries)) {
            GLane* from = lc->laneConnector->mpFromGLane;
            if (from && from->number() == lane.number)
                lane.upstream = lc;
        }
        if (!lane.upstream && !lane.mergingEntries.isEmpty())
            lane.upstream = lane.mergingEntries.first();
    }

    for (GSignalLamp* lamp : qAsConst(gpScene->mlGSignalLamp)) {
        if (!lamp || !lamp->mpLaneObject)
            continue;
        if (LaneEntry* lane = laneOfObject(lamp->mpLaneObject))
            lane->lamps.append(lamp);
        else if (LaneConnectorEntry* lc = laneConnectorOfObject(lamp->mpLaneObject))
            lc->lamps.append(lamp);
    }
    for (LaneEntry& lane : mLanes)
        sortLamps(lane.lamps);
    for (LaneConnectorEntry& lc : mLaneConnectors)
        sortLamps(lc.lamps);

    buildCrossings();

    for (GReduceSpeedArea* area : gpScene->mlGReduceSpeedArea) {
        if (!area || !area->mpLaneObject)
            continue;
        mbReduceAreas = true;
        if (LaneEntry* lane = laneOfObject(area->mpLaneObject))
            lane->reduceAreas.append(area);
        else if (LaneConnectorEntry* lc = laneConnectorOfObject(area->mpLaneObject))
            lc->reduceAreas.append(area);
    }
    routes.build(*this);
}

void RunRoadTables::buildCrossings()
{
    // Lane connectors grouped by connector area, in registry order.
    QList<long> areaOrder;
    QHash<long, QList<LaneConnectorEntry*>> byArea;
    for (ConnectorEntry* connector : qAsConst(mvConnector)) {
        if (!byArea.contains(connector->areaId))
            areaOrder.append(connector->areaId);
        byArea[connector->areaId].append(connector->laneConnectors.toList());
    }
    for (long area : qAsConst(areaOrder)) {
        const QList<LaneConnectorEntry*>& lcs = byArea[area];
        for (int i = 0; i < lcs.size(); ++i) {
            for (int j = i + 1; j < lcs.size(); ++j) {
                LaneConnectorEntry* a = lcs.at(i);
                LaneConnectorEntry* b = lcs.at(j);
                if (a->from == b->from || a->to == b->to)
                    continue;
                const QList<QPointF>& lineA = a->laneConnector->mlCenterPoint;
                const QList<QPointF>& lineB = b->laneConnector->mlCenterPoint;
                const QList<QPointF> points = gGeometryTools.lPointTwoLine(lineA, lineB);
                for (QPointF point : points) {
                    LaneConnectorCrossing onA;
                    onA.other = b->laneConnector;
                    onA.distOnOwn = gGeometryTools.distToFirstPoint(point, &lineA);
                    onA.distOnOther = gGeometryTools.distToFirstPoint(point, &lineB);
                    onA.point = point;
                    if (onA.distOnOwn < 0.0 || onA.distOnOther < 0.0)
                        continue;
                    LaneConnectorCrossing onB = onA;
                    onB.other = a->laneConnector;
                    std::swap(onB.distOnOwn, onB.distOnOther);
                    a->crossings.append(onA);
                    b->crossings.append(onB);
                }
            }
        }
    }
    for (LaneConnectorEntry& lc : mLaneConnectors) {
        std::stable_sort(lc.crossings.begin(), lc.crossings.end(),
                         [](const LaneConnectorCrossing& x, const LaneConnectorCrossing& y) {
                             return x.distOnOwn < y.distOnOwn;
                         });
    }
}

LinkEntry* RunRoadTables::linkOfRoad(ISection* road) const
{
    return road ? mhLinkRoad.value(road, nullptr) : nullptr;
}

ConnectorEntry* RunRoadTables::connectorOfRoad(ISection* road) const
{
    return road ? mhConnectorRoad.value(road, nullptr) : nullptr;
}

const QList<GSignalLamp*>& RunRoadTables::lampsOn(ILaneObject* laneObject) const
{
    if (LaneEntry* lane = laneOfObject(laneObject))
        return lane->lamps;
    if (LaneConnectorEntry* lc = laneConnectorOfObject(laneObject))
        return lc->lamps;
    return mNoLamps;
}

const QList<GReduceSpeedArea*>& RunRoadTables::reduceAreasOn(ILaneObject* laneObject) const
{
    if (LaneEntry* lane = laneOfObject(laneObject))
        return lane->reduceAreas;
    if (LaneConnectorEntry* lc = laneConnectorOfObject(laneObject))
        return lc->reduceAreas;
    return mNoAreas;
}

GLane* RunRoadTables::laneOf(const LinkEntry* link, int number)
{
    if (!link || number < 0 || number >= link->lanes.size() || !link->lanes.at(number))
        return nullptr;
    return link->lanes.at(number)->lane;
}

const _LaneLimitChange* RunRoadTables::laneLimitChange(const LaneEntry* lane, double metres) const
{
    if (!lane->withLimitChanges && GLane::limitChangeEdits() == mLimitChangeEdits)
        return nullptr;
    return lane->lane->getLaneLimitChange(metres);
}

bool RunRoadTables::laneLimitSpeed(const LaneEntry* lane, int vehicleTypeCode, double& maxSpeed, double& minSpeed)
{
    for (const LaneLimitSpeed& limit : lane->limitSpeeds) {
        if (limit.vehicleTypeCode == vehicleTypeCode) {
            maxSpeed = limit.maxSpeed;
            minSpeed = limit.minSpeed;
            return true;
        }
    }
    return false;
}

bool RunRoadTables::geometryCurrent() const
{
    return GLane::geometryEdits() == mGeometryEdits;
}

void RunRoadTables::followLaneTypes()
{
    using namespace RunRoadTablesLocal;
    const quint64 edits = GLane::laneTypeEdits();
    if (edits == mLaneTypeEdits)
        return;
    mLaneTypeEdits = edits;
    for (LaneEntry& lane : mLanes) {
        if (lane.lane)
            lane.kind = kindOf(lane.lane->actionType());
    }
}

const QList<int>& RunRoadTables::limitLanes(const LinkEntry* link, qint64 vehicleTypeCode) const
{
    if (link->limitLanes.isEmpty())
        return mNoLanes;
    const auto found = link->limitLanes.constFind(vehicleTypeCode);
    return found == link->limitLanes.constEnd() ? mNoLanes : *found;
}
