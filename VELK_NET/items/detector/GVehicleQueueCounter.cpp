// GVehicleQueueCounter: placement on its lane or lane connector, band
// drawing, dragging along the lane and the queue records of a run.

#include "VELK_NET/items/detector/GVehicleQueueCounter.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/items/detector/DetectorRecords.h"
#include "VELK_NET/items/detector/VehiQueue.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>

using namespace DetectorPlacement;

namespace {

constexpr double kRaiseAboveLink = 0.1;
constexpr double kRaiseAboveConnector = 0.01;
constexpr double kHalfAlongMetres = 1.0;
constexpr double kHalfAcrossMetres = 1.75;
constexpr double kMarginMetres = 1.0;
constexpr double kPenMetres = 0.15;

[[maybe_unused]] const bool kSeamsFilled = [] {
    GLinkSeams::AttachedKind kind;
    kind.standsOn = [](void* item, GLink* link) {
        auto* counter = static_cast<GVehicleQueueCounter*>(item);
        return link && counter->mpRoadItem == static_cast<ISection*>(link);
    };
    kind.standsOnConnector = [](void* item, GConnector* connector) {
        auto* counter = static_cast<GVehicleQueueCounter*>(item);
        return connector && counter->mpRoadItem == static_cast<ISection*>(connector);
    };
    kind.adjust = [](void* item) { static_cast<GVehicleQueueCounter*>(item)->adjust(); };
    kind.graphicsItem = [](void* item) -> QGraphicsItem* { return static_cast<GVehicleQueueCounter*>(item); };
    linkSeams().attached.insert(GVehicleQueueCounter::kType, kind);

    GConnectorSeams& connector = connectorSeams();
    connector.queueCounterRoad = [](GVehicleQueueCounter* counter) {
        return counter ? counter->mpRoadItem : nullptr;
    };
    connector.adjustQueueCounter = [](GVehicleQueueCounter* counter) {
        if (counter)
            counter->adjust();
    };

    // After its connector rebuilt its lane connectors.
    GConnectorSeams::OnLaneConnectorKind onLaneConnector;
    onLaneConnector.items = [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGVehicleQueueCounter); };
    onLaneConnector.laneObject = [](void* item) -> ILaneObject* {
        auto* counter = static_cast<GVehicleQueueCounter*>(item);
        if (counter->mpGLaneConnector)
            return counter->mpGLaneConnector;
        return DetectorRecords::standingLaneConnector(counter->mpVehicleQueueCounter);
    };
    onLaneConnector.reattach = [](void* item, GLaneConnector* laneConnector) {
        auto* counter = static_cast<GVehicleQueueCounter*>(item);
        DetectorRecords::setLaneNumbers(counter->mpVehicleQueueCounter, laneConnector);
        counter->mpGLaneConnector = laneConnector;
    };
    onLaneConnector.adjust = [](void* item) { static_cast<GVehicleQueueCounter*>(item)->adjust(); };
    onLaneConnector.remove = [](GraphicsScene* scene, void* item) {
        scene->removeGQueueCounter(static_cast<GVehicleQueueCounter*>(item), nullptr, false);
    };
    connector.onLaneConnector.insert(GVehicleQueueCounter::kType, onLaneConnector);
    return true;
}();

} // namespace

GVehicleQueueCounter::GVehicleQueueCounter(VehicleQueueCounter* record, QObject*)
    : QGraphicsObject(nullptr), mpVehicleQueueCounter(record)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    if (!mpVehicleQueueCounter)
        return;
    resolveRoad(true);
    if (GLink* link = asLink(mpRoadItem)) {
        setZValue(link->zValue() + kRaiseAboveLink);
    } else if (GConnector* connector = asConnector(mpRoadItem)) {
        setZValue(connector->zValue() + kRaiseAboveConnector);
        if (mpGLaneConnector) {
            calcAngle();
            setPos(mpVehicleQueueCounter->x, mpVehicleQueueCounter->y);
        }
    }
    if (mpRoadItem) {
        mpVehicleQueueCounter->z = zValue();
        mOriginalPoint = QPointF(mpVehicleQueueCounter->x, mpVehicleQueueCounter->y);
    }
}

GVehicleQueueCounter::~GVehicleQueueCounter()
{
    mpGLane = nullptr;
    mpGLaneConnector = nullptr;
    releaseVehiQueue();
    delete mpVehicleQueueCounter;
    mpVehicleQueueCounter = nullptr;
}

GVehicleQueueCounter* GVehicleQueueCounter::iToGVehicleQueueCounter(IVehicleQueueCounter* counter)
{
    return dynamic_cast<GVehicleQueueCounter*>(counter);
}

void GVehicleQueueCounter::resolveRoad(bool throwOnBadLane)
{
    VehicleQueueCounter* record = mpVehicleQueueCounter;
    if (!record || !gpScene)
        return;
    // Whatever is no longer in the scene is let go rather than kept dangling.
    mpRoadItem = nullptr;
    mpGLane = nullptr;
    mpGLaneConnector = nullptr;
    if (record->isOnLink()) {
        GLink* link = gpScene->findGLinkByLinkID(record->roadID, true);
        if (!link)
            return;
        mpRoadItem = link;
        if (throwOnBadLane || (record->laneNumber >= 1 && record->laneNumber <= link->mlGLane.count()))
            mpGLane = laneAt(link, record->laneNumber);
        return;
    }
    GConnector* connector = gpScene->findGConnectorByConnID(record->roadID);
    if (!connector)
        return;
    mpRoadItem = connector;
    mpGLaneConnector = findLaneConnector(connector, record->laneNumber, record->toLaneNumber);
}

// --- interface ----------------------------------------------------------------

long GVehicleQueueCounter::id()
{
    return mpVehicleQueueCounter ? mpVehicleQueueCounter->queueCounterID : 0;
}

QString GVehicleQueueCounter::counterName()
{
    return mpVehicleQueueCounter ? mpVehicleQueueCounter->name : QString();
}

bool GVehicleQueueCounter::onLink()
{
    return DetectorRecords::onLink(mpVehicleQueueCounter);
}

ILink* GVehicleQueueCounter::link()
{
    return DetectorRecords::link(mpVehicleQueueCounter);
}

IConnector* GVehicleQueueCounter::connector()
{
    return DetectorRecords::connector(mpVehicleQueueCounter);
}

ILane* GVehicleQueueCounter::lane()
{
    return DetectorRecords::lane(mpVehicleQueueCounter);
}

ILaneConnector* GVehicleQueueCounter::laneConnector()
{
    return DetectorRecords::laneConnector(mpVehicleQueueCounter);
}

double GVehicleQueueCounter::distToStart(UnitOfMeasure unit)
{
    return mpVehicleQueueCounter ? mpVehicleQueueCounter->distance * withLM(unit) : 0.0;
}

QPointF GVehicleQueueCounter::point(UnitOfMeasure unit)
{
    if (!mpVehicleQueueCounter)
        return QPointF();
    return QPointF(mpVehicleQueueCounter->x, mpVehicleQueueCounter->y) * withLM(unit);
}

long GVehicleQueueCounter::fromTime()
{
    return mpVehicleQueueCounter ? mpVehicleQueueCounter->startTime : 0;
}

long GVehicleQueueCounter::toTime()
{
    return mpVehicleQueueCounter ? mpVehicleQueueCounter->endTime : 0;
}

long GVehicleQueueCounter::aggregateInterval()
{
    return mpVehicleQueueCounter ? mpVehicleQueueCounter->dataInterval : 0;
}

void GVehicleQueueCounter::setName(QString name)
{
    if (mpVehicleQueueCounter)
        mpVehicleQueueCounter->name = name;
}

void GVehicleQueueCounter::setDistToStart(double dist, UnitOfMeasure unit)
{
    if (!mpVehicleQueueCounter)
        return;
    mpVehicleQueueCounter->distance = dist / withLM(unit);
    adjust();
}

void GVehicleQueueCounter::setFromTime(long seconds)
{
    if (mpVehicleQueueCounter)
        mpVehicleQueueCounter->startTime = int(seconds);
}

void GVehicleQueueCounter::setToTime(long seconds)
{
    if (mpVehicleQueueCounter)
        mpVehicleQueueCounter->endTime = int(seconds);
}

void GVehicleQueueCounter::setAggregateInterval(int seconds)
{
    if (mpVehicleQueueCounter)
        mpVehicleQueueCounter->dataInterval = seconds;
}

QPolygonF GVehicleQueueCounter::polygon()
{
    if (mpGLane)
        return shape().toFillPolygon();
    if (mpGLaneConnector && mSegmIndex >= 0 && mSegmIndex + 1 < mpGLaneConnector->mlCenterPoint.size()) {
        const QList<QPointF>& centre = mpGLaneConnector->mlCenterPoint;
        return crossRect(point(), centre.at(mSegmIndex), centre.at(mSegmIndex + 1),
                         RoadItemTools::m2p(kHalfAlongMetres), RoadItemTools::m2p(kHalfAcrossMetres));
    }
    return QPolygonF();
}

double GVehicleQueueCounter::angle()
{
    return mdAngle;
}

// --- placement ----------------------------------------------------------------

void GVehicleQueueCounter::adjust()
{
    VehicleQueueCounter* record = mpVehicleQueueCounter;
    if (!record)
        return;
    prepareGeometryChange();
    resolveRoad(false);
    if (mpGLane) {
        const QList<QPointF>* centre = mpGLane->centerPoints();
        const QPointF P = pointAtDistance(centre ? *centre : QList<QPointF>(), record->distance);
        record->x = P.x();
        record->y = P.y();
        record->laneNumber = serialOf(mpGLane);
    } else if (mpGLaneConnector) {
        const QPointF P = pointAtDistance(mpGLaneConnector->mlCenterPoint, record->distance);
        record->x = P.x();
        record->y = P.y();
        calcAngle();
        setPos(P);
        record->laneNumber = serialOf(mpGLaneConnector->mpFromGLane);
        record->toLaneNumber = serialOf(mpGLaneConnector->mpToGLane);
    }
    update();
}

void GVehicleQueueCounter::calcAngle()
{
    mdAngle = 0.0;
    mSegmIndex = -1;
    if (!mpGLaneConnector || !mpVehicleQueueCounter)
        return;
    const QList<QPointF>& centre = mpGLaneConnector->mlCenterPoint;
    const int k = segmentAtDistance(centre, mpVehicleQueueCounter->distance);
    if (k >= 0 && k + 1 < centre.size()) {
        mSegmIndex = k;
        mdAngle = segmentAngle(centre.at(k), centre.at(k + 1));
    }
    setRotation(mdAngle);
}

bool GVehicleQueueCounter::isMoved() const
{
    return mpVehicleQueueCounter && QPointF(mpVehicleQueueCounter->x, mpVehicleQueueCounter->y) != mOriginalPoint;
}

QPainterPath GVehicleQueueCounter::shape() const
{
    QPainterPath path;
    if (!mpVehicleQueueCounter)
        return path;
    const double halfAlong = RoadItemTools::m2p(kHalfAlongMetres);
    if (mpGLane) {
        const QPolygonF band = bandAcross(QPointF(mpVehicleQueueCounter->x, mpVehicleQueueCounter->y),
                                          mpGLane->mlLeftBreakPoint, mpGLane->mlRightBreakPoint, halfAlong);
        if (!band.isEmpty())
            path.addPolygon(band);
    } else if (mpGLaneConnector && mSegmIndex >= 0) {
        const double halfAcross = RoadItemTools::m2p(kHalfAcrossMetres);
        path.addRect(QRectF(-halfAlong, -halfAcross, 2.0 * halfAlong, 2.0 * halfAcross));
    }
    return path;
}

QRectF GVehicleQueueCounter::boundingRect() const
{
    const double m = RoadItemTools::m2p(kMarginMetres);
    return shape().boundingRect().adjusted(-m, -m, m, m);
}

void GVehicleQueueCounter::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (!config.mbShowDetail || (config.mbSimuRunning && !config.mbQC_Simu_DispOrNot))
        return;
    QPen pen(Qt::white);
    pen.setWidthF(RoadItemTools::m2p(kPenMetres));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (mpGLaneConnector)
        calcAngle();
    painter->save();
    painter->setPen(pen);
    painter->setBrush(isSelected() ? QBrush(Qt::yellow) : QBrush(Qt::gray));
    painter->drawPath(shape());
    painter->restore();
}

// --- dragging -----------------------------------------------------------------

void GVehicleQueueCounter::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    mPressPoint = event->scenePos();
    QGraphicsObject::mousePressEvent(event);
}

void GVehicleQueueCounter::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    VehicleQueueCounter* record = mpVehicleQueueCounter;
    if ((flags() & QGraphicsItem::ItemIsMovable) && record) {
        const QPointF Q = event->scenePos();
        if (mpGLane) {
            const QList<QPointF>* centre = mpGLane->centerPoints();
            QPointF foot;
            int k = -1;
            if (centre)
                gGeometryTools.getNearestProofFromPointToPoints(Q, centre, foot, k, 0);
            if (centre && k >= 0 && k + 1 < centre->size() && Q != mPressPoint) {
                prepareGeometryChange();
                record->x = foot.x();
                record->y = foot.y();
                record->distance = gGeometryTools.distToFirstPoint(foot, centre);
            }
            setPos(0.0, 0.0);
        } else if (mpGLaneConnector) {
            const QList<QPointF>& centre = mpGLaneConnector->mlCenterPoint;
            QPointF foot;
            int k = -1;
            gGeometryTools.getNearestProofFromPointToPoints(Q, &centre, foot, k, 0);
            if (k >= 0 && k + 1 < centre.size()) {
                prepareGeometryChange();
                record->x = foot.x();
                record->y = foot.y();
                record->distance = gGeometryTools.distToFirstPoint(foot, &centre);
                calcAngle();
                setPos(record->x, record->y);
            }
        }
        update();
    }
    QGraphicsObject::mouseReleaseEvent(event);
}

// --- run records ----------------------------------------------------------------

void GVehicleQueueCounter::releaseVehiQueue()
{
    mLastInterval = 1;
    {
        QWriteLocker lock(&mQueueTimeLock);
        mhQueueByTime = QMultiHash<qint64, VehiQueue*>();
    }
    DetectorRecords::deleteOwned(mhQueueByInterval, mQueueLock,
                                 [](VehiQueue* queue) { queue->mlVehicle.clear(); });
    mlCountedVehicle.clear();
}
