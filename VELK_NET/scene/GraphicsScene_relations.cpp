// GraphicsScene: the relations the engine reads every step, derived from the
// registries before a run — lane connectors per lane, same-area lists,
// crossings, decision points on links, objects per lane object, diverge and
// merge overlaps, virtual lane neighbours and spread lengths — and their
// queries. The expensive parts run on the global thread pool.

#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/SceneGrid.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtCore/QSet>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <algorithm>

bool gbEnableDivergeMergeOverlapStaticCalc = true;

void CrossPointInfo::init()
{
    mpCrossGLaneConnector = nullptr;
    mdDistance = 0.0;
    mnSegmentIndex = 0;
}

namespace GraphicsSceneRelations {

using CrossList = QList<CrossPointInfo*>;

// The crossings of c with the other lane connectors of its area, ascending
// along the crossed lane connector. Reads only what is complete before the
// tasks start; writes only its own new list.
CrossList* crossingsOf(GLaneConnector* c, const QList<GLaneConnector*>* sameArea)
{
    auto* list = new CrossList;
    if (!sameArea || !c)
        return list;
    for (GLaneConnector* x : *sameArea) {
        if (!x || x == c || x->mpGConnector == c->mpGConnector || x->mpFromGLane == c->mpFromGLane
            || x->mpToGLane == c->mpToGLane)
            continue;
        const QList<QPointF> points = gGeometryTools.lPointTwoLine(c->mlCenterPoint, x->mlCenterPoint);
        for (QPointF p : points) {
            auto* info = new CrossPointInfo;
            info->mpGLaneConnector = c;
            info->mpCrossGLaneConnector = x;
            info->mPoint = p;
            int segment = -1;
            info->mdDistance = gGeometryTools.distToFirstPoint(p, &x->mlCenterPoint, segment);
            info->mnSegmentIndex = segment;
            // Kept in ascending order as it grows: sorted once, here.
            const auto at = std::find_if(list->begin(), list->end(), [info](const CrossPointInfo* other) {
                return !(other->mdDistance < info->mdDistance);
            });
            list->insert(at, info);
        }
    }
    return list;
}

// Constants of the overlap boxes, scene units.
struct OverlapBox
{
    double w;   // half box width: 1.375 m
    double f;   // half box length: 6.3 m
    double e;   // end clearance: 0.01 m
};

// One half of the probe box around the point of r at distance dist: the rear
// half (behind the point) or the front half; empty when the point or the box
// cannot be had.
QPolygonF halfBox(GLaneConnector* r, double dist, bool rear, const OverlapBox& box)
{
    const QList<QPointF>& line = r->mlCenterPoint;
    if (line.size() < 2)
        return QPolygonF();
    QPointF p;
    int segment = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(line.first(), dist, line, p, segment))
        return QPolygonF();
    const QList<QPointF> c = gGeometryTools.getPolygonListByPosIndexAndSize(line, p, segment, 2.0 * box.f,
                                                                          2.0 * box.w);
    if (c.size() != 4)
        return QPolygonF();
    const QPointF c01 = (c.at(0) + c.at(1)) / 2.0;
    const QPointF c23 = (c.at(2) + c.at(3)) / 2.0;
    if (rear)
        return QPolygonF({c01, c.at(1), c.at(2), c23, c01});
    return QPolygonF({c.at(0), c01, c23, c.at(3), c.at(0)});
}

void setOverlap(QHash<GLaneConnector*, double>& table, GLaneConnector* other, double value)
{
    table.insert(other, value);
}

// Lane connectors starting on one lane: how far back from their ends they
// still overlap. Writes only the diverge tables of the group's members.
void divergeGroup(const QList<GLaneConnector*>& group, const OverlapBox& box)
{
    const int others = group.size() - 1;
    for (GLaneConnector* r : group) {
        const double lengthR = r->length();
        const double c = 0.02 * lengthR;
        // A lane connector of no length has no point to probe.
        if (!(c > 0.0))
            continue;
        for (double d = lengthR - box.e; d > 0.0; d -= c) {
            if (r->mhDivergeOverlap.size() >= others)
                break;
            const QPolygonF rHalf = halfBox(r, d, true, box);
            if (rHalf.isEmpty())
                continue;
            for (GLaneConnector* q : group) {
                if (q == r || r->mhDivergeOverlap.contains(q))
                    continue;
                const double lengthQ = q->length();
                const double step = 0.02 * lengthQ;
                if (!(step > 0.0))
                    continue;
                for (double v = lengthQ - box.e; v > 0.0; v -= step) {
                    const QPolygonF qHalf = halfBox(q, v, true, box);
                    if (qHalf.isEmpty() || !rHalf.intersects(qHalf))
                        continue;
                    const double rValue = d > box.f ? d - box.f : d;
                    const double qValue = v > box.f ? v - box.f : v;
                    setOverlap(r->mhDivergeOverlap, q, rValue);
                    setOverlap(q->mhDivergeOverlap, r, qValue);
                    r->mDivergeOverlapLength = std::max(r->mDivergeOverlapLength, rValue);
                    q->mDivergeOverlapLength = std::max(q->mDivergeOverlapLength, qValue);
                    break;
                }
            }
        }
    }
}

// Lane connectors ending on one lane: how far before their ends they overlap.
void mergeGroup(const QList<GLaneConnector*>& group, const OverlapBox& box)
{
    const int others = group.size() - 1;
    for (GLaneConnector* r : group) {
        const double lengthR = r->length();
        const double c = 0.02 * lengthR;
        if (!(c > 0.0))
            continue;
        for (double d = box.e; lengthR > d; d += c) {
            if (r->mhMergeOverlap.size() >= others)
                break;
            const QPolygonF rHalf = halfBox(r, d, false, box);
            if (rHalf.isEmpty())
                continue;
            for (GLaneConnector* q : group) {
                if (q == r || r->mhMergeOverlap.contains(q))
                    continue;
                const double lengthQ = q->length();
                const double step = 0.02 * lengthQ;
                if (!(step > 0.0))
                    continue;
                for (double v = box.e; lengthQ > v; v += step) {
                    const QPolygonF qHalf = halfBox(q, v, false, box);
                    if (qHalf.isEmpty() || !rHalf.intersects(qHalf))
                        continue;
                    setOverlap(r->mhMergeOverlap, q, lengthR > d + box.f ? lengthR - (d + box.f) : lengthR - d);
                    setOverlap(q->mhMergeOverlap, r, lengthQ > v + box.f ? lengthQ - (v + box.f) : lengthQ - v);
                    break;
                }
            }
        }
    }
}

// Runs one task per group with more than one member and waits for all.
void runGroups(const LockedMultiHash<long, GLaneConnector*>& index,
               void (*procedure)(const QList<GLaneConnector*>&, const OverlapBox&), const OverlapBox& box)
{
    QList<QFuture<void>> tasks;
    const QList<long> keys = index.uniqueKeys();
    for (long key : keys) {
        const QList<GLaneConnector*> group = index.values(key);
        if (group.size() > 1)
            tasks.append(QtConcurrent::run(procedure, group, box));
    }
    for (QFuture<void>& task : tasks)
        task.waitForFinished();
}

// The neighbours of every virtual lane connector of the lane connector.
void linkVirtualNeighbours(GLaneConnector* laneConnector)
{
    const QList<VirtualLaneConnector*>& list = laneConnector->mlVirtualLaneConnector;
    const int last = list.size() - 1;
    for (VirtualLaneConnector* v : list) {
        v->mpNeighbor1 = nullptr;
        v->mpNeighbor2 = nullptr;
        const int n = v->number();
        for (VirtualLaneConnector* o : list) {
            if (o == v)
                continue;
            if (o->number() == n + 1)
                v->mpNeighbor1 = o;
            else if (o->number() == n - 1)
                v->mpNeighbor2 = o;
            if ((v->mpNeighbor1 && v->mpNeighbor2) || (v->mpNeighbor1 && n == 0)
                || (v->mpNeighbor2 && n == last))
                break;
        }
    }
}

// The length over which the virtual lane connectors stay within 0.8 m of each
// other, measured from the end without virtual lanes in steps of 0.2 m.
double spreadLength(GLaneConnector* c, double scale)
{
    const QList<VirtualLaneConnector*>& list = c->mlVirtualLaneConnector;
    if (list.isEmpty())
        return -1.0;
    bool fromStart = false;
    if (c->mpFromGLane && c->mpFromGLane->virtualLaneCount() == 0)
        fromStart = true;
    else if (!(c->mpToGLane && c->mpToGLane->virtualLaneCount() == 0))
        return 0.0;
    const double t = 0.2 / scale;
    const double m = 0.8 / scale;
    const double length = c->length();
    double spread = 0.0;
    bool searching = true;
    while (searching && spread < length) {
        spread += t;
        double u = 0.0;
        for (int i = 0; i + 1 < list.size(); ++i) {
            const QList<QPointF>& a = list.at(i)->mlPoint;
            const QList<QPointF>& b = list.at(i + 1)->mlPoint;
            const double q = fromStart ? spread : length - spread;
            QPointF pa;
            QPointF pb;
            int ia = -1;
            int ib = -1;
            if (a.isEmpty() || b.isEmpty() || !gGeometryTools.getPointAndIndexByPointAndDist(a.first(), q, a, pa, ia)
                || !gGeometryTools.getPointAndIndexByPointAndDist(b.first(), q, b, pb, ib)) {
                searching = false;
                break;
            }
            if (ia >= 0 && ia < a.size() && ib >= 0 && ib < b.size())
                u = std::max(u, gGeometryTools.distanceTwoPoint(pa, pb));
        }
        if (searching && u > m)
            searching = false;
    }
    return spread <= 0.0 ? 30.0 / scale : spread;
}

} // namespace GraphicsSceneRelations

using namespace GraphicsSceneRelations;

void GraphicsScene::buildRelations()
{
    removeRelations();

    // Lane connectors ending on and starting from each lane.
    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        if (!link)
            continue;
        const ListHash<GLane*> lanes = link->mlGLane;
        const ListHash<GConnector*> entering = link->mlFromGConnector;
        const ListHash<GConnector*> leaving = link->mlToGConnector;
        for (GLane* lane : lanes) {
            if (!lane)
                continue;
            const long laneId = lane->id();
            for (GConnector* connector : entering) {
                for (GLaneConnector* c : connector->mlGLaneConnector) {
                    if (c && c->mpToGLane && c->mpToGLane->id() == laneId)
                        mhMergingGLaneConnector.insertUnique(laneId, c);
                }
            }
            for (GConnector* connector : leaving) {
                for (GLaneConnector* c : connector->mlGLaneConnector) {
                    if (c && c->mpFromGLane && c->mpFromGLane->id() == laneId)
                        mhDivergingGLaneConnector.insertUnique(laneId, c);
                }
            }
        }
    }

    // The other lane connectors of each lane connector's area.
    const QList<GLaneConnector*> laneConnectors = mlGLaneConnector.toList();
    for (GLaneConnector* c : laneConnectors) {
        QList<GLaneConnector*>*& same = mmSameAreaGLaneConnector[c];
        if (!same)
            same = new QList<GLaneConnector*>;
        for (GConnectorArea* area : qAsConst(mlGConnectorArea)) {
            if (!area)
                continue;
            bool holds = false;
            for (GConnector* connector : qAsConst(area->mlGConnector)) {
                if (connector && connector->mlGLaneConnector.contains(c)) {
                    holds = true;
                    break;
                }
            }
            if (!holds)
                continue;
            for (GConnector* connector : qAsConst(area->mlGConnector)) {
                for (GLaneConnector* x : connector->mlGLaneConnector) {
                    if (x != c)
                        same->append(x);
                }
            }
        }
    }

    // Crossings, one task per lane connector; stored by this thread.
    QList<QFuture<CrossList*>> crossingTasks;
    crossingTasks.reserve(laneConnectors.size());
    for (GLaneConnector* c : laneConnectors)
        crossingTasks.append(QtConcurrent::run(&crossingsOf, c, mmSameAreaGLaneConnector.value(c)));
    for (int i = 0; i < crossingTasks.size(); ++i) {
        CrossList* list = crossingTasks[i].result();
        CrossList*& stored = mmCrossPointInfo[laneConnectors.at(i)];
        if (stored && stored != list) {
            qDeleteAll(*stored);
            delete stored;
        }
        stored = list;
    }

    // The decision point of each link and its distance along the link.
    for (GLink* link : links) {
        if (link)
            link->mpGDecisionPoint = nullptr;
    }
    const ListHash<GDecisionPoint*> points = mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        GLink* link = point ? point->mpGLink : nullptr;
        if (!link)
            continue;
        link->mpGDecisionPoint = point;
        QPointF position = point->pos();
        link->mDecisionPointDist = gGeometryTools.distToFirstPoint(position, &link->mlCenterPoint);
    }

    for (GSignalLamp* lamp : qAsConst(mlGSignalLamp)) {
        if (lamp)
            mhGSignalLampOnLaneObject.insertUnique(lamp->mpLaneObject, lamp);
    }
    for (GReduceSpeedArea* area : qAsConst(mlGReduceSpeedArea)) {
        if (area)
            mhGReduceSpeedAreaOnLaneObject.insertUnique(area->mpLaneObject, area);
    }
    for (GGuideArrow* arrow : qAsConst(mlGGuideArrow)) {
        if (arrow)
            mhGGuideArrowOnLane.insert(arrow->mpGLane, arrow);
    }
    for (CustomerGraphicsObject* item : mlCustomerItem + mlFutureCustomerItem) {
        if (item)
            mhCustomerItemByRoad.insert(item->road(), item);
    }

    if (gbEnableDivergeMergeOverlapStaticCalc)
        calcDivergeMergeOverlap();

    // Virtual lane neighbours and spread lengths belong to the live scene's
    // lane connectors, whichever scene builds.
    GraphicsScene* live = gpScene ? gpScene : this;
    const QList<GLaneConnector*> liveLaneConnectors = live->mlGLaneConnector.toList();
    const double scale = SceneGrid::scaleOf(gNet.config());
    for (GLaneConnector* c : liveLaneConnectors) {
        if (!c)
            continue;
        linkVirtualNeighbours(c);
        c->mVirtualSeparateDist = spreadLength(c, scale);
    }
}

void GraphicsScene::removeRelations()
{
    mhCustomerItemByRoad.clear();
    mhMergingGLaneConnector.clear();
    mhDivergingGLaneConnector.clear();
    qDeleteAll(mmSameAreaGLaneConnector);
    mmSameAreaGLaneConnector.clear();

    QSet<CrossPointInfo*> crossings;
    for (CrossList* list : qAsConst(mmCrossPointInfo)) {
        if (!list)
            continue;
        for (CrossPointInfo* info : qAsConst(*list))
            crossings.insert(info);
        delete list;
    }
    mmCrossPointInfo.clear();
    qDeleteAll(crossings);

    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        if (!link)
            continue;
        link->mpGDecisionPoint = nullptr;
        link->mDecisionPointDist = -1.0;
    }
    mhGSignalLampOnLaneObject.clear();
    mhGReduceSpeedAreaOnLaneObject.clear();
    mhGGuideArrowOnLane.clear();
}

void GraphicsScene::calcDivergeMergeOverlap()
{
    const QList<GLaneConnector*> laneConnectors = mlGLaneConnector.toList();
    for (GLaneConnector* c : laneConnectors) {
        if (!c)
            continue;
        c->mhDivergeOverlap.clear();
        c->mhMergeOverlap.clear();
    }
    const double scale = SceneGrid::scaleOf(gNet.config());
    const OverlapBox box{1.375 / scale, 6.3 / scale, 0.01 / scale};
    runGroups(mhDivergingGLaneConnector, &divergeGroup, box);
    // Merge tasks start only when every diverge task has finished.
    runGroups(mhMergingGLaneConnector, &mergeGroup, box);
}

// --- queries ---------------------------------------------------------------------------

bool GraphicsScene::judgeGlcHaveCrossPoint(GLaneConnector* laneConnector) const
{
    return mmCrossPointInfo.contains(laneConnector);
}

const QList<CrossPointInfo*>* GraphicsScene::lCrossPointInfo(GLaneConnector* laneConnector) const
{
    // Sorted when built; never re-sorted here, where workers read it.
    return mmCrossPointInfo.value(laneConnector, nullptr);
}

QList<GLaneConnector*>* GraphicsScene::lGLaneConnectorInSameArea(GLaneConnector* laneConnector) const
{
    return mmSameAreaGLaneConnector.value(laneConnector, nullptr);
}

QList<GLaneConnector*> GraphicsScene::lGLaneConnectorMerging(long laneId) const
{
    return mhMergingGLaneConnector.values(laneId);
}

QList<GReduceSpeedArea*> GraphicsScene::lGReduceSpeedAreaOnLaneObject(ILaneObject* laneObject) const
{
    return mhGReduceSpeedAreaOnLaneObject.values(laneObject);
}

QList<GSignalLamp*> GraphicsScene::lGSignalLampOnLaneObject(ILaneObject* laneObject) const
{
    return mhGSignalLampOnLaneObject.values(laneObject);
}

QList<long> GraphicsScene::lLinkId() const
{
    QList<long> ids;
    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        if (link)
            ids.append(link->id());
    }
    return ids;
}

QList<long> GraphicsScene::lConnectorId() const
{
    QList<long> ids;
    const ListHash<GConnector*> connectors = mlGConnector;
    for (GConnector* connector : connectors) {
        if (connector)
            ids.append(connector->id());
    }
    return ids;
}

double GraphicsScene::calcRoadNetArea(bool) const
{
    QPolygonF all;
    const ListHash<GLink*> links = mlGLink;
    all.reserve(3 * links.count());
    for (GLink* link : links) {
        if (link)
            all += QPolygonF(link->mlCenterPoint.toVector());
    }
    QPainterPath path;
    path.addPolygon(all);
    const QRectF bounds = path.boundingRect();
    const double scale = SceneGrid::scaleOf(gNet.config());
    return bounds.height() * bounds.width() * scale * scale;
}

// --- lane-connector look-ups of the lanes -------------------------------------------------

void GraphicsScene::addLaneConnectorLookup(GLaneConnector* laneConnector, long fromLaneId, long toLaneId)
{
    if (!laneConnector)
        return;
    mhDivergingGLaneConnector.insertUnique(fromLaneId, laneConnector);
    mhMergingGLaneConnector.insertUnique(toLaneId, laneConnector);
}

void GraphicsScene::clearLaneConnectorLookups()
{
    mhDivergingGLaneConnector.clear();
    mhMergingGLaneConnector.clear();
}

QList<GLaneConnector*> GraphicsScene::laneConnectorsFromLane(long laneId) const
{
    return mhDivergingGLaneConnector.values(laneId);
}

QList<GLaneConnector*> GraphicsScene::laneConnectorsToLane(long laneId) const
{
    return mhMergingGLaneConnector.values(laneId);
}

namespace GraphicsSceneRelations {

QList<ILaneConnector*> interfacesOf(const QList<GLaneConnector*>& laneConnectors)
{
    QList<ILaneConnector*> result;
    for (GLaneConnector* laneConnector : laneConnectors) {
        if (laneConnector)
            result.append(laneConnector);
    }
    return result;
}

ILaneObject* withRecordId(const QList<GLaneConnector*>& laneConnectors, long id)
{
    for (GLaneConnector* laneConnector : laneConnectors) {
        if (laneConnector && laneConnector->id() == id)
            return laneConnector;
    }
    return nullptr;
}

} // namespace GraphicsSceneRelations

QList<ILaneConnector*> GraphicsScene::laneConnectorsEndingIn(GLane* lane) const
{
    return lane ? interfacesOf(laneConnectorsToLane(lane->id())) : QList<ILaneConnector*>();
}

QList<ILaneConnector*> GraphicsScene::laneConnectorsStartingFrom(GLane* lane) const
{
    return lane ? interfacesOf(laneConnectorsFromLane(lane->id())) : QList<ILaneConnector*>();
}

ILaneObject* GraphicsScene::laneObjectEndingIn(GLane* lane, long laneConnectorId) const
{
    return laneConnectorId == 0 || !lane ? nullptr : withRecordId(laneConnectorsToLane(lane->id()), laneConnectorId);
}

ILaneObject* GraphicsScene::laneObjectStartingFrom(GLane* lane, long laneConnectorId) const
{
    return laneConnectorId == 0 || !lane ? nullptr
                                         : withRecordId(laneConnectorsFromLane(lane->id()), laneConnectorId);
}

void GraphicsScene::relocateSignalLampsOn(GLane* lane)
{
    if (!lane)
        return;
    ILaneObject* laneObject = lane;
    for (GSignalLamp* lamp : qAsConst(mlGSignalLamp)) {
        if (lamp && lamp->mpLaneObject == laneObject)
            lamp->locate(lamp->pos(), lamp->pos());
    }
}
