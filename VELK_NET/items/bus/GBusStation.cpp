// GBusStation: placement on its lane, the end handles and the record upkeep.

#include "VELK_NET/items/bus/GBusStation.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/bus/BusGeometry.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <algorithm>

namespace {

// Stations stand this far above their link.
constexpr double kRaiseAboveLink = 0.01;
// Shortest stop, and the free stretch a bay keeps from either lane end (metres).
constexpr double kMinLengthM = 1.0;
constexpr double kBayClearanceM = 10.0;

// Links, handles and the scene find and re-place stations through these entries.
[[maybe_unused]] const bool kSeamsFilled = [] {
    GVertexSeams& vertex = vertexSeams();
    vertex.busStationItem = [](GBusStation* station) -> QGraphicsItem* { return station; };
    vertex.adjustBusStation = [](GBusStation* station) {
        if (station)
            station->adjust();
    };
    GLinkSeams::AttachedKind stations;
    stations.standsOn = [](void* item, GLink* link) {
        const auto* station = static_cast<GBusStation*>(item);
        return link && station->mpBusStation && link->mpLink && station->mpBusStation->link == link->mpLink;
    };
    stations.adjust = [](void* item) { static_cast<GBusStation*>(item)->adjust(); };
    stations.calcTeminalVertex = [](void* item) { static_cast<GBusStation*>(item)->calcTeminalVertex(); };
    stations.graphicsItem = [](void* item) -> QGraphicsItem* { return static_cast<GBusStation*>(item); };
    linkSeams().attached.insert(NetItemType::GBusStationType, stations);
    return true;
}();

bool isRoadsideWord(const QString& type)
{
    return type == gSpecialWords.getWord(QStringLiteral("路侧式"));
}

bool viewMovesSelection()
{
    return gpView && gpView->isMovingItems();
}

} // namespace

GBusStation::GBusStation(BusStation* pBusStation)
    : QGraphicsObject(nullptr)
    , mpBusStation(pBusStation)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    if (!mpBusStation || !mpBusStation->link || !gpScene)
        return;

    mpGLink = gpScene->findGLinkByLinkID(mpBusStation->link->linkID, true);
    if (!mpGLink)
        return;
    const int n = mpBusStation->laneNumber;
    if (n < 1 || n > mpGLink->mlGLane.count() || !mpGLink->mlGLane.at(n - 1)) {
        mpGLink = nullptr;
        return;
    }
    mpGLane = mpGLink->mlGLane.at(n - 1);
    mLaneId = mpGLane->id();

    setZValue(mpGLink->zValue() + kRaiseAboveLink);
    setParentItem(mpGLink);

    const QList<QPointF> line = mpGLane->mlCenterPoint;
    QPointF foot;
    int index = -1;
    const double along = BusGeometry::footDistance(line, QPointF(mpBusStation->x, mpBusStation->y), foot, index);
    mdDistance = std::max(0.0, along - mpBusStation->length / 2.0);

    calcTeminalVertex(line);
    buildCenterPoint();
}

GBusStation::~GBusStation()
{
    mlCenterPoint.clear();
    // The handles die first: they point at their Vertex records.
    mbPlacingHandles = true;
    delete mpStartVertex;
    delete mpEndVertex;
    mpStartVertex = nullptr;
    mpEndVertex = nullptr;
    delete mpStartRecord;
    delete mpEndRecord;
}

void GBusStation::setLane(GLane* lane)
{
    if (!lane)
        return;
    mpGLane = lane;
    mLaneId = lane->id();
}

GBusStation* GBusStation::iToGBusStation(IBusStation* station)
{
    return dynamic_cast<GBusStation*>(station);
}

QVariant GBusStation::extension(const QVariant&) const
{
    return QVariant();
}

// --- IBusStation ------------------------------------------------------------

long GBusStation::id()
{
    return mpBusStation ? mpBusStation->busStationID : 0;
}

QString GBusStation::name()
{
    if (!mpBusStation)
        return QString();
    return mpBusStation->name.isEmpty() ? QString::number(mpBusStation->busStationID) : mpBusStation->name;
}

int GBusStation::laneNumber()
{
    return mpBusStation ? mpBusStation->laneNumber : 0;
}

double GBusStation::distance(UnitOfMeasure unit)
{
    return mdDistance * withLM(unit);
}

double GBusStation::x(UnitOfMeasure unit)
{
    return mpBusStation ? mpBusStation->x * withLM(unit) : 0.0;
}

double GBusStation::y(UnitOfMeasure unit)
{
    return mpBusStation ? mpBusStation->y * withLM(unit) : 0.0;
}

double GBusStation::length(UnitOfMeasure unit)
{
    return mpBusStation ? mpBusStation->length * withLM(unit) : 0.0;
}

int GBusStation::stationType()
{
    return mpBusStation && isRoadsideWord(mpBusStation->type) ? kRoadside : kBay;
}

ILink* GBusStation::link()
{
    return mpGLink;
}

ILane* GBusStation::lane()
{
    return mpGLane;
}

void GBusStation::setName(QString name)
{
    if (mpBusStation)
        mpBusStation->name = name;
}

void GBusStation::setDistToStart(double dist, UnitOfMeasure unit)
{
    if (!mpBusStation)
        return;
    mdDistance = dist / withLM(unit);
    if (!mpGLane)
        return;
    QPointF middle;
    if (mpGLane->getPointByDist(mdDistance + mpBusStation->length / 2.0, middle)) {
        mpBusStation->x = middle.x();
        mpBusStation->y = middle.y();
    }
    calcTeminalVertex(mpGLane->mlCenterPoint);
    buildCenterPoint();
    adjust();
}

void GBusStation::setLength(double length, UnitOfMeasure unit)
{
    if (!mpBusStation)
        return;
    mpBusStation->length = length / withLM(unit);
    if (!mpGLane)
        return;
    calcTeminalVertex(mpGLane->mlCenterPoint);
    buildCenterPoint();
    adjust();
}

void GBusStation::setType(int type)
{
    if (!mpBusStation)
        return;
    prepareGeometryChange();
    mpBusStation->type = gSpecialWords.getWord(type == kRoadside ? QStringLiteral("路侧式") : QStringLiteral("港湾式"));
    adjust();
}

QPolygonF GBusStation::polygon()
{
    return shape().toFillPolygon();
}

QLineF GBusStation::directionLine()
{
    if (!mpStartVertex || !mpEndVertex)
        return QLineF();
    return QLineF(mpStartVertex->pos(), mpEndVertex->pos());
}

// --- placement ----------------------------------------------------------------

void GBusStation::calcTeminalVertex()
{
    if (!mpGLane)
        return;
    calcTeminalVertex(mpGLane->mlCenterPoint);
    prepareGeometryChange();
}

void GBusStation::calcTeminalVertex(QList<QPointF> points)
{
    if (!mpBusStation || points.size() < 2)
        return;
    const double oneMetre = RoadItemTools::m2p(kMinLengthM);
    double& length = mpBusStation->length;

    // A point the walk cannot reach stands for the nearer end.
    QPointF S = points.first();
    BusGeometry::pointAt(points, mdDistance, S);
    QPointF E = points.last();
    BusGeometry::pointAt(points, mdDistance + length, E);

    double s = gGeometryTools.distToFirstPoint(S, &points);
    double e = gGeometryTools.distToFirstPoint(E, &points);
    const double L = gGeometryTools.lengthOfLine(points);
    if (e >= L) {
        E = points.last();
        length = L - s;
        e = L;
    }
    if (e - s < oneMetre) {
        s = e - oneMetre;
        mdDistance = s;
        length = oneMetre;
        BusGeometry::pointAt(points, s, S);
    }
    if (s < 0.0) {
        mdDistance = 0.0;
        length = e;
        S = points.first();
    }

    mStartPoint = S;
    mEndPoint = E;
    placeHandle(mpStartVertex, mpStartRecord, S);
    placeHandle(mpEndVertex, mpEndRecord, E);
    update();
}

void GBusStation::placeHandle(GVertex*& handle, Vertex*& record, const QPointF& point)
{
    mbPlacingHandles = true;
    if (!handle) {
        if (!record)
            record = new Vertex(point.x(), point.y());
        handle = new GVertex(this, record);
    }
    if (handle->mpVertex) {
        handle->mpVertex->x = point.x();
        handle->mpVertex->y = point.y();
    }
    handle->setParentItem(this);
    handle->setPos(point);
    mbPlacingHandles = false;
}

void GBusStation::adjust()
{
    // A handle moved by the station itself reports back here: nothing more to do.
    if (mbPlacingHandles || !mpStartVertex || !mpEndVertex || !mpGLane || !mpBusStation)
        return;

    // Follow a lane object rebuilt under the same id.
    if (gpScene && mLaneId >= 0) {
        GLane* same = gpScene->mlGLane.value(mLaneId);
        if (same && same->mpGLink && same->mpLane) {
            const ListHash<GLane*> lanes = same->mpGLink->mlGLane;
            for (GLane* candidate : lanes) {
                if (candidate && candidate->mpLane && candidate->mpLane->serialNumber == same->mpLane->serialNumber) {
                    setLane(candidate);
                    break;
                }
            }
        }
    }
    // Every station onto its current lane; one whose lane is gone leaves the scene.
    if (gpScene)
        gpScene->removeAndAdjustItemByGLane(kType, nullptr);

    const QList<QPointF> line = mpGLane->mlCenterPoint;
    if (line.size() < 2)
        return;
    QPointF Sf;
    QPointF Ef;
    int index = -1;
    const double ds = BusGeometry::footDistance(line, mpStartVertex->pos(), Sf, index);
    const double de = BusGeometry::footDistance(line, mpEndVertex->pos(), Ef, index);
    if (ds < 0.0 || de < 0.0)
        return;

    double& length = mpBusStation->length;
    const bool moving = viewMovesSelection();
    if (!moving) {
        const double laneLength = mpGLane->mpLane ? mpGLane->mpLane->length() : gGeometryTools.lengthOfLine(
                                                                                     const_cast<QList<QPointF>&>(line));
        if (stationType() == kBay) {
            const double clearance = RoadItemTools::m2p(kBayClearanceM);
            if (ds < clearance) {
                mdDistance = clearance;
                length = de - clearance;
                BusGeometry::pointAt(line, clearance, Sf);
            } else if (de > laneLength - clearance) {
                // The start is where its handle is; the end stops before the lane end.
                mdDistance = ds;
                length = laneLength - mdDistance - clearance;
                BusGeometry::pointAt(line, laneLength - clearance, Ef);
            } else {
                mdDistance = ds;
                length = de - ds;
            }
        } else {
            if (ds < 0.0) {
                mdDistance = 0.0;
                length = de;
                Sf = line.first();
            } else if (de > laneLength) {
                mdDistance = ds;
                length = laneLength - mdDistance;
                Ef = line.last();
            } else {
                mdDistance = ds;
                length = de - ds;
            }
        }
    }
    length = std::max(length, RoadItemTools::m2p(kMinLengthM));

    mStartPoint = Sf;
    mEndPoint = Ef;
    mbPlacingHandles = true;
    for (auto [handle, point] : {std::make_pair(mpStartVertex, Sf), std::make_pair(mpEndVertex, Ef)}) {
        if (handle->mpVertex) {
            handle->mpVertex->x = point.x();
            handle->mpVertex->y = point.y();
        }
        if (!moving)
            handle->setPos(point);
    }
    mbPlacingHandles = false;

    QPointF middle;
    if (BusGeometry::pointAt(line, mdDistance + length / 2.0, middle)) {
        mpBusStation->x = middle.x();
        mpBusStation->y = middle.y();
    }
    buildCenterPoint();
    prepareGeometryChange();
    update();
}

void GBusStation::buildCenterPoint()
{
    if (!mpBusStation || stationType() != kBay)
        return;
    mlCenterPoint.clear();
    if (!mpGLane || !mpStartVertex || !mpEndVertex)
        return;
    const QList<QPointF> stretch = BusGeometry::borderStretch(mpGLane->mlRightBreakPoint, mpStartVertex->pos(),
                                                              mpEndVertex->pos());
    if (stretch.size() < 2)
        return;
    // Half a 3.5 m bay outside the lane's right border.
    gGeometryTools.borderlineBreakPoints(stretch, RoadItemTools::m2p(3.5 / 2.0), mlCenterPoint);
}

void GBusStation::setTeminalVertexVisible(bool visible)
{
    if (mpStartVertex)
        mpStartVertex->setVisible(visible);
    if (mpEndVertex)
        mpEndVertex->setVisible(visible);
}

void GBusStation::cancelMove()
{
    mbPlacingHandles = true;
    for (auto [handle, point] : {std::make_pair(mpStartVertex, mStartPoint), std::make_pair(mpEndVertex, mEndPoint)}) {
        if (!handle)
            continue;
        if (handle->mpVertex) {
            handle->mpVertex->x = point.x();
            handle->mpVertex->y = point.y();
        }
        handle->setPos(point);
    }
    mbPlacingHandles = false;
}
