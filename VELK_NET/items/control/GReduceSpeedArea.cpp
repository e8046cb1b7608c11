// GReduceSpeedArea: placement on the lane object, handle moves and intervals.

#include "VELK_NET/items/control/GReduceSpeedArea.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/DetectorRecords.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtWidgets/QGraphicsSceneMouseEvent>

namespace {

// Above the road it stands on: a new area, and a stored one.
constexpr double kRaiseNew = 0.01;
constexpr double kRaiseStored = 0.0001;

const QString kIntervalTable = QStringLiteral("ReduceSpeedInterval");

// Links, connectors and handles find and re-place areas through these entries.
[[maybe_unused]] const bool kSeamsFilled = [] {
    // The area parents its handles itself (makeHandle): only the move report is needed.
    GVertexSeams& vertex = vertexSeams();
    vertex.adjustReduceSpeedArea = [](GReduceSpeedArea* area) {
        if (area)
            area->adjust();
    };

    GConnectorSeams& connector = connectorSeams();
    connector.reduceSpeedAreaRoadId = [](GReduceSpeedArea* area) -> long {
        return area && area->mpReduceSpeedArea ? area->mpReduceSpeedArea->roadID : -1;
    };
    connector.reduceSpeedAreaCalcTerminalVertex = [](GReduceSpeedArea* area) {
        if (area)
            area->calcTeminalVertex();
    };
    // After its connector rebuilt its lane connectors.
    GConnectorSeams::OnLaneConnectorKind onLaneConnector;
    onLaneConnector.items = [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGReduceSpeedArea); };
    onLaneConnector.laneObject = [](void* item) -> ILaneObject* {
        auto* area = static_cast<GReduceSpeedArea*>(item);
        if (area->mpLaneObject)
            return area->mpLaneObject;
        return DetectorRecords::standingLaneConnector(area->mpReduceSpeedArea);
    };
    onLaneConnector.reattach = [](void* item, GLaneConnector* laneConnector) {
        auto* area = static_cast<GReduceSpeedArea*>(item);
        DetectorRecords::setLaneNumbers(area->mpReduceSpeedArea, laneConnector);
        area->mpLaneObject = laneConnector;
    };
    onLaneConnector.adjust = [](void* item) { static_cast<GReduceSpeedArea*>(item)->calcTeminalVertex(); };
    onLaneConnector.remove = [](GraphicsScene* scene, void* item) {
        scene->removeGReduceSpeedArea(static_cast<GReduceSpeedArea*>(item), nullptr, false);
    };
    connector.onLaneConnector.insert(GReduceSpeedArea::kType, onLaneConnector);

    GLinkSeams::AttachedKind areas;
    areas.standsOn = [](void* item, GLink* link) {
        const auto* area = static_cast<GReduceSpeedArea*>(item);
        return link && area->mpReduceSpeedArea && area->mpReduceSpeedArea->isOnLink()
               && area->mpReduceSpeedArea->roadID == link->id();
    };
    areas.adjust = [](void* item) { static_cast<GReduceSpeedArea*>(item)->adjust(); };
    areas.calcTeminalVertex = [](void* item) { static_cast<GReduceSpeedArea*>(item)->calcTeminalVertex(); };
    areas.graphicsItem = [](void* item) -> QGraphicsItem* { return static_cast<GReduceSpeedArea*>(item); };
    // After the link rebuilt its lanes: the lane of the same number replaces the old one.
    areas.relinkLanes = [](void* item, GLink* link) {
        auto* area = static_cast<GReduceSpeedArea*>(item);
        if (!link || !area->mpLaneObject)
            return;
        GLane* old = GLane::iToGLane(area->mpLaneObject->castToLane());
        if (!old || !old->section() || old->section()->id() != link->id())
            return;
        ListHash<GLane*> lanes = link->mlGLane;
        const int number = old->number();
        if (number >= 0 && number < lanes.count())
            area->mpLaneObject = lanes.at(number);
    };
    linkSeams().attached.insert(GReduceSpeedArea::kType, areas);
    return true;
}();

int serialOf(const GLane* lane)
{
    return lane && lane->mpLane ? lane->mpLane->serialNumber : -1;
}

// A start at or after the end, or an end before the first second, cannot be
// an interval. A negative start counts from 0.
bool acceptTimes(int& start, int end)
{
    if (start >= end)
        return false;
    if (start < 0) {
        start = 0;
        // The clamped start may now lie after the end: such an interval ends before it starts.
        return end > start;
    }
    return end >= 1;
}

} // namespace

GReduceSpeedArea::GReduceSpeedArea(ILaneObject* pLaneObject, ReduceSpeedArea* pRecord)
    : QGraphicsObject(nullptr), mpReduceSpeedArea(pRecord), mpLaneObject(pLaneObject)
{
    setFlag(ItemIsSelectable);
    setFlag(ItemIsMovable, false);
    if (!mpLaneObject)
        return;
    QList<QPointF> points;
    if (GLane* onLane = lane()) {
        if (onLane->mpGLink) {
            setParentItem(onLane->mpGLink);
            setZValue(onLane->mpGLink->zValue() + kRaiseNew);
        }
        points = *onLane->centerPoints();
    } else if (GLaneConnector* onConnector = laneConnector()) {
        if (onConnector->mpGConnector) {
            setParentItem(onConnector->mpGConnector);
            setZValue(onConnector->mpGConnector->zValue() + kRaiseNew);
        }
        points = onConnector->mlCenterPoint;
    } else {
        return;
    }
    calcTeminalVertex(points);
}

GReduceSpeedArea::GReduceSpeedArea(ReduceSpeedArea* pRecord, GraphicsScene* pScene)
    : QGraphicsObject(nullptr), mpReduceSpeedArea(pRecord)
{
    setFlag(ItemIsSelectable);
    GraphicsScene* scene = pScene ? pScene : gpScene;
    if (!mpReduceSpeedArea || !scene)
        return;
    QList<QPointF> points;
    if (mpReduceSpeedArea->isOnLink()) {
        GLink* link = scene->findGLinkByLinkID(mpReduceSpeedArea->roadID);
        if (!link)
            return;
        // Throws on a lane number outside the link's lanes (before anything is attached).
        GLane* onLane = link->mlGLane.at(mpReduceSpeedArea->laneNumber - 1);
        mpLaneObject = onLane;
        setParentItem(link);
        setZValue(link->zValue() + kRaiseStored);
        if (onLane)
            points = *onLane->centerPoints();
    } else {
        GConnector* connector = scene->findGConnectorByConnID(mpReduceSpeedArea->roadID);
        if (!connector)
            return;
        GLaneConnector* found = nullptr;
        for (GLaneConnector* candidate : qAsConst(connector->mlGLaneConnector)) {
            if (candidate && serialOf(candidate->mpFromGLane) == mpReduceSpeedArea->laneNumber
                && serialOf(candidate->mpToGLane) == mpReduceSpeedArea->toLaneNumber) {
                found = candidate;
                break;
            }
        }
        setParentItem(connector);
        setZValue(connector->zValue() + kRaiseStored);
        if (!found)
            return;
        mpLaneObject = found;
        points = found->mlCenterPoint;
    }
    calcTeminalVertex(points);
}

GReduceSpeedArea::~GReduceSpeedArea()
{
    // A handle never deletes its record: the records made here go with the handles.
    for (GVertex** handle : {&mpStartVertex, &mpEndVertex}) {
        if (!*handle)
            continue;
        Vertex* record = (*handle)->mpVertex;
        delete *handle;
        delete record;
        *handle = nullptr;
    }
}

GReduceSpeedArea* GReduceSpeedArea::iToGReduceSpeedArea(IReduceSpeedArea* area)
{
    return dynamic_cast<GReduceSpeedArea*>(area);
}

GLane* GReduceSpeedArea::lane() const
{
    if (!mpLaneObject || mpLaneObject->gtype() != GLane::kType)
        return nullptr;
    return GLane::iToGLane(mpLaneObject->castToLane());
}

GLaneConnector* GReduceSpeedArea::laneConnector() const
{
    if (!mpLaneObject || mpLaneObject->gtype() != GLaneConnector::kType)
        return nullptr;
    return GLaneConnector::iToGLaneConnector(mpLaneObject->castToLaneConnector());
}

QList<QPointF> GReduceSpeedArea::centrePoints() const
{
    if (GLane* onLane = lane())
        return *onLane->centerPoints();
    if (GLaneConnector* onConnector = laneConnector())
        return onConnector->mlCenterPoint;
    return QList<QPointF>();
}

// ---------------------------------------------------------------------------
// IReduceSpeedArea

long GReduceSpeedArea::id()
{
    return mpReduceSpeedArea ? mpReduceSpeedArea->reduceSpeedAreaID : 0;
}

QString GReduceSpeedArea::name()
{
    return mpReduceSpeedArea ? mpReduceSpeedArea->name : QString();
}

double GReduceSpeedArea::location(UnitOfMeasure unit)
{
    return mpReduceSpeedArea ? mpReduceSpeedArea->location * withLM(unit) : 0.0;
}

double GReduceSpeedArea::areaLength(UnitOfMeasure unit)
{
    return mpReduceSpeedArea ? mpReduceSpeedArea->areaLength * withLM(unit) : 0.0;
}

long GReduceSpeedArea::sectionId()
{
    return mpReduceSpeedArea ? mpReduceSpeedArea->roadID : 0;
}

int GReduceSpeedArea::laneNumber()
{
    return mpReduceSpeedArea ? mpReduceSpeedArea->laneNumber : 0;
}

int GReduceSpeedArea::toLaneNumber()
{
    return mpReduceSpeedArea ? mpReduceSpeedArea->toLaneNumber : 0;
}

IReduceSpeedInterval* GReduceSpeedArea::addReduceSpeedInterval(Online::DynaReduceSpeedIntervalParam param)
{
    if (!mpReduceSpeedArea)
        return nullptr;
    int start = param.startTime;
    const int end = param.endTime;
    const bool clamped = start < 0;
    if (!acceptTimes(start, end))
        return nullptr;
    // Intervals follow each other; a clamped start is not checked against them.
    if (!clamped && !mpReduceSpeedArea->intervals.isEmpty()) {
        ReduceSpeedInterval* last = mpReduceSpeedArea->intervals.last();
        if (last && start < last->intervalEndTime())
            return nullptr;
    }
    long newId = 0;
    // An id below 1 cannot name a row: treat it as a failed draw.
    if (!DBTools::getIDByTableName(gDB, kIntervalTable, newId) || newId <= 0)
        return nullptr;
    auto* interval = new ReduceSpeedInterval;
    interval->intervalID = int(newId);
    interval->reduceSpeedAreaID = mpReduceSpeedArea->reduceSpeedAreaID;
    interval->startTime = start;
    interval->endTime = end;
    for (const Online::DynaReduceSpeedVehiTypeParam& typeParam : qAsConst(param.reduceSpeedVehicleTypeParams)) {
        if (!interval->addReduceSpeedVehiType(typeParam)) {
            delete interval;
            return nullptr;
        }
    }
    mpReduceSpeedArea->intervals.append(interval);
    return interval;
}

void GReduceSpeedArea::removeReduceSpeedInterval(long id)
{
    if (!mpReduceSpeedArea)
        return;
    auto* interval = dynamic_cast<ReduceSpeedInterval*>(findReduceSpeedIntervalById(id));
    if (!interval)
        return;
    // Every listing goes, so the interval cannot be freed twice.
    mpReduceSpeedArea->intervals.removeAll(interval);
    delete interval;
}

bool GReduceSpeedArea::updateReduceSpeedInterval(Online::DynaReduceSpeedIntervalParam param)
{
    if (!mpReduceSpeedArea)
        return false;
    int start = param.startTime;
    const int end = param.endTime;
    const bool clamped = start < 0;
    if (!acceptTimes(start, end))
        return false;
    if (!clamped && param.reduceSpeedAreaId != mpReduceSpeedArea->reduceSpeedAreaID)
        return false;
    auto* interval = dynamic_cast<ReduceSpeedInterval*>(findReduceSpeedIntervalById(param.id));
    if (!interval)
        return false;
    interval->startTime = start;
    interval->endTime = end;
    interval->releaseVehiType();
    for (const Online::DynaReduceSpeedVehiTypeParam& typeParam : qAsConst(param.reduceSpeedVehicleTypeParams)) {
        if (!interval->addReduceSpeedVehiType(typeParam))
            return false;
    }
    return true;
}

QList<IReduceSpeedInterval*> GReduceSpeedArea::reduceSpeedIntervals()
{
    QList<IReduceSpeedInterval*> result;
    if (!mpReduceSpeedArea)
        return result;
    for (ReduceSpeedInterval* interval : qAsConst(mpReduceSpeedArea->intervals))
        result.append(interval);
    return result;
}

IReduceSpeedInterval* GReduceSpeedArea::findReduceSpeedIntervalById(long id)
{
    if (!mpReduceSpeedArea)
        return nullptr;
    for (ReduceSpeedInterval* interval : qAsConst(mpReduceSpeedArea->intervals)) {
        if (interval && interval->intervalID == id)
            return interval;
    }
    return nullptr;
}

IReduceSpeedInterval* GReduceSpeedArea::findReduceSpeedIntervalByStartTime(long startTime)
{
    if (!mpReduceSpeedArea)
        return nullptr;
    for (ReduceSpeedInterval* interval : qAsConst(mpReduceSpeedArea->intervals)) {
        if (interval && interval->startTime == startTime)
            return interval;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Placement

void GReduceSpeedArea::placeHandle(GVertex* handle, const QPointF& point)
{
    if (!handle)
        return;
    if (handle->mpVertex) {
        handle->mpVertex->x = point.x();
        handle->mpVertex->y = point.y();
    }
    // The handle reports position changes back to adjust(); this move is ours.
    const bool reports = handle->flags() & ItemSendsGeometryChanges;
    handle->setFlag(ItemSendsGeometryChanges, false);
    handle->setPos(point);
    handle->setFlag(ItemSendsGeometryChanges, reports);
}

GVertex* GReduceSpeedArea::makeHandle(const QPointF& point)
{
    auto* handle = new GVertex(this, new Vertex(point.x(), point.y()));
    handle->setParentItem(this);
    return handle;
}

void GReduceSpeedArea::calcTeminalVertex()
{
    if (!mpLaneObject)
        return;
    calcTeminalVertex(mpLaneObject->centerBreakPoints(UnitOfMeasure::Default));
    prepareGeometryChange();
}

void GReduceSpeedArea::calcTeminalVertex(QList<QPointF> points)
{
    // A line of fewer than two points has no stretch to stand on.
    if (!mpReduceSpeedArea || points.size() < 2)
        return;
    ReduceSpeedArea* record = mpReduceSpeedArea;
    const double metre = RoadItemTools::m2p(1.0);
    const QPointF first = points.first();
    const QPointF last = points.last();

    QPointF p1;
    QPointF p2;
    int index = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(first, record->location, points, p1, index))
        p1 = first;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(first, record->location + record->areaLength, points, p2,
                                                       index))
        p2 = last;

    double e = gGeometryTools.distToFirstPoint(p1, &points);
    double f = gGeometryTools.distToFirstPoint(p2, &points);
    QPointF lastPoint = last;
    const double total = gGeometryTools.distToFirstPoint(lastPoint, &points);

    if (f >= total) {
        p2 = last;
        record->areaLength = total - e;
        f = total;
    }
    if (f - e < metre) {
        e = f - metre;
        record->location = e;
        record->areaLength = metre;
        // A start before the first point lies on the backward extension; corrected below.
        gGeometryTools.getPointAndIndexByPointAndDist(first, record->location, points, p1, index);
    }
    if (e < 0.0) {
        record->location = 0.0;
        record->areaLength = f;
        p1 = first;
    }
    mStartPoint = p1;
    mEndPoint = p2;

    if (mpStartVertex)
        placeHandle(mpStartVertex, p1);
    else
        mpStartVertex = makeHandle(p1);
    if (mpEndVertex)
        placeHandle(mpEndVertex, p2);
    else
        mpEndVertex = makeHandle(p2);
    mpStartVertex->setParentItem(this);
    mpEndVertex->setParentItem(this);
    update();
}

void GReduceSpeedArea::adjust()
{
    if (!mpStartVertex || !mpEndVertex || !mpReduceSpeedArea || !mpLaneObject)
        return;
    const QPointF v1 = mpStartVertex->mpVertex ? QPointF(mpStartVertex->mpVertex->x, mpStartVertex->mpVertex->y)
                                               : mpStartVertex->pos();
    const QPointF v2 = mpEndVertex->mpVertex ? QPointF(mpEndVertex->mpVertex->x, mpEndVertex->mpVertex->y)
                                             : mpEndVertex->pos();

    QList<QPointF> points;
    double objectLength = 0.0;
    bool onLane = false;
    if (GLane* bound = lane()) {
        onLane = true;
        // A lane taken out by a rebuild of its link: the new lane of the same number takes its place.
        // This pass still measures on the lane the area was bound to.
        if (gpScene && gpScene->removedLane(bound->id()) && bound->mpGLink) {
            const ListHash<GLane*> lanes = bound->mpGLink->mlGLane;
            for (GLane* candidate : lanes) {
                if (candidate && serialOf(candidate) == serialOf(bound)) {
                    mpLaneObject = candidate;
                    break;
                }
            }
        }
        points = *bound->centerPoints();
        objectLength = bound->length();
    } else if (GLaneConnector* bound = laneConnector()) {
        const long fromId = bound->mpFromGLane ? bound->mpFromGLane->id() : -1;
        const long toId = bound->mpToGLane ? bound->mpToGLane->id() : -1;
        if (gpScene) {
            bool replaced = false;
            for (GLaneConnector* removed : gpScene->mlParkedGLaneConnector.toList()) {
                if (removed && removed->mpFromGLane && removed->mpToGLane && removed->mpFromGLane->id() == fromId
                    && removed->mpToGLane->id() == toId) {
                    replaced = true;
                    break;
                }
            }
            if (replaced) {
                const ListHash<GLaneConnector*> current = gpScene->mlGLaneConnector;
                for (GLaneConnector* candidate : current) {
                    if (candidate && candidate->mpFromGLane && candidate->mpToGLane
                        && candidate->mpFromGLane->id() == fromId && candidate->mpToGLane->id() == toId) {
                        mpLaneObject = candidate;
                        bound = candidate;
                        break;
                    }
                }
            }
        }
        points = bound->mlCenterPoint;
        objectLength = bound->length();
    } else {
        return;
    }
    if (points.size() < 2)
        return;

    const double metre = RoadItemTools::m2p(1.0);
    QPointF p1;
    QPointF p2;
    int index = -1;
    gGeometryTools.getNearestProofFromPointToPoints(v1, &points, p1, index, 0);
    gGeometryTools.getNearestProofFromPointToPoints(v2, &points, p2, index, 0);
    const double d1 = gGeometryTools.distToFirstPoint(p1, &points);
    const double d2 = gGeometryTools.distToFirstPoint(p2, &points);

    ReduceSpeedArea* record = mpReduceSpeedArea;
    if (d1 < 0.0) {
        record->location = 0.0;
        record->areaLength = d2;
        p1 = points.first();
    } else if (d2 > objectLength) {
        record->areaLength = objectLength - record->location;
        p2 = points.last();
    } else if (d2 - d1 < metre) {
        cancelMove();
        prepareGeometryChange();
        return;
    } else {
        record->location = d1;
        record->areaLength = d2 - d1;
    }
    mStartPoint = p1;
    mEndPoint = p2;
    // While the view drags a lane's handle the handle follows the mouse; its record holds the point.
    const bool place = !onLane || !(gpView && gpView->isDragging());
    if (place) {
        placeHandle(mpStartVertex, p1);
        placeHandle(mpEndVertex, p2);
    } else {
        for (auto pair : {qMakePair(mpStartVertex, p1), qMakePair(mpEndVertex, p2)}) {
            if (pair.first->mpVertex) {
                pair.first->mpVertex->x = pair.second.x();
                pair.first->mpVertex->y = pair.second.y();
            }
        }
    }
    prepareGeometryChange();
}

void GReduceSpeedArea::cancelMove()
{
    placeHandle(mpStartVertex, mStartPoint);
    placeHandle(mpEndVertex, mEndPoint);
}

void GReduceSpeedArea::setTeminalVertexVisible(bool visible)
{
    if (mpStartVertex)
        mpStartVertex->setVisible(visible);
    if (mpEndVertex)
        mpEndVertex->setVisible(visible);
}

void GReduceSpeedArea::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    QGraphicsObject::mousePressEvent(event);
}

void GReduceSpeedArea::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // A release goes to the default release handling (not the press handling).
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}
