// GVehicleDrivInfoCollector: placement on its lane or lane connector, band
// drawing, dragging along the lane and the vehicle statuses of a run.

#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/common/VehicleStatus.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/items/detector/DetectorRecords.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>

using namespace DetectorPlacement;

namespace {

constexpr double kRaiseAboveLink = 0.1;
constexpr double kRaiseAboveConnector = 0.01;
constexpr double kHalfAlongMetres = 0.5;
constexpr double kHalfAcrossMetres = 1.75;
constexpr double kMarginMetres = 1.0;
constexpr double kPenMetres = 0.2;
constexpr double kRangeMetres = 30.0;
// Speed cap of the collected statuses, km/h.
constexpr double kMaxSpeedKmh = 150.0;

// Links and connectors find and re-place collectors through these entries.
[[maybe_unused]] const bool kSeamsFilled = [] {
    GLinkSeams::AttachedKind kind;
    kind.standsOn = [](void* item, GLink* link) {
        auto* collector = static_cast<GVehicleDrivInfoCollector*>(item);
        return link && collector->onLink() && collector->mpRoadItem == link;
    };
    kind.standsOnConnector = [](void* item, GConnector* connector) {
        auto* collector = static_cast<GVehicleDrivInfoCollector*>(item);
        return connector && !collector->onLink() && collector->mpRoadItem == connector;
    };
    kind.adjust = [](void* item) { static_cast<GVehicleDrivInfoCollector*>(item)->adjust(); };
    kind.graphicsItem = [](void* item) -> QGraphicsItem* { return static_cast<GVehicleDrivInfoCollector*>(item); };
    linkSeams().attached.insert(GVehicleDrivInfoCollector::kType, kind);

    GConnectorSeams& connector = connectorSeams();
    connector.drivInfoCollectorRoad = [](GVehicleDrivInfoCollector* collector) -> ISection* {
        if (!collector)
            return nullptr;
        if (GConnector* road = asConnector(collector->mpRoadItem))
            return road;
        if (GLink* road = asLink(collector->mpRoadItem))
            return road;
        return nullptr;
    };
    connector.adjustDrivInfoCollector = [](GVehicleDrivInfoCollector* collector) {
        if (collector)
            collector->adjust();
    };

    // After its connector rebuilt its lane connectors.
    GConnectorSeams::OnLaneConnectorKind onLaneConnector;
    onLaneConnector.items = [](GraphicsScene* scene) {
        return onLaneConnectorItems(scene->mlGVehicleDrivInfoCollector);
    };
    onLaneConnector.laneObject = [](void* item) -> ILaneObject* {
        auto* collector = static_cast<GVehicleDrivInfoCollector*>(item);
        if (collector->mpGLaneConnector)
            return collector->mpGLaneConnector;
        return DetectorRecords::standingLaneConnector(collector->mpVehicleDrivInfoCollector);
    };
    onLaneConnector.reattach = [](void* item, GLaneConnector* laneConnector) {
        auto* collector = static_cast<GVehicleDrivInfoCollector*>(item);
        DetectorRecords::setLaneNumbers(collector->mpVehicleDrivInfoCollector, laneConnector);
        collector->mpGLaneConnector = laneConnector;
    };
    onLaneConnector.adjust = [](void* item) { static_cast<GVehicleDrivInfoCollector*>(item)->adjust(); };
    onLaneConnector.remove = [](GraphicsScene* scene, void* item) {
        scene->removeGCollector(static_cast<GVehicleDrivInfoCollector*>(item), nullptr, false);
    };
    connector.onLaneConnector.insert(GVehicleDrivInfoCollector::kType, onLaneConnector);
    return true;
}();

} // namespace

GVehicleDrivInfoCollector::GVehicleDrivInfoCollector(VehicleDrivInfoCollector* record)
    : QGraphicsObject(nullptr), mpVehicleDrivInfoCollector(record)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    if (mpVehicleDrivInfoCollector) {
        resolveRoad(true);
        if (mpGLaneConnector) {
            calcAngle();
            setPos(mpVehicleDrivInfoCollector->x, mpVehicleDrivInfoCollector->y);
        }
        if (GLink* link = asLink(mpRoadItem))
            setZValue(link->zValue() + kRaiseAboveLink);
        else if (GConnector* connector = asConnector(mpRoadItem))
            setZValue(connector->zValue() + kRaiseAboveConnector);
        mOriginalPoint = QPointF(mpVehicleDrivInfoCollector->x, mpVehicleDrivInfoCollector->y);
        mpVehicleDrivInfoCollector->z = zValue();
    }
    mdLimitSpeed = calcLimitSpeed();
    mdRange = RoadItemTools::m2p(kRangeMetres);
}

GVehicleDrivInfoCollector::~GVehicleDrivInfoCollector()
{
    mpGLane = nullptr;
    mpGLaneConnector = nullptr;
    relaeseVehiStatus();
    delete mpVehicleDrivInfoCollector;
    mpVehicleDrivInfoCollector = nullptr;
}

GVehicleDrivInfoCollector* GVehicleDrivInfoCollector::iToGVehicleDrivInfoCollector(
    IVehicleDrivInfoCollector* collector)
{
    return dynamic_cast<GVehicleDrivInfoCollector*>(collector);
}

void GVehicleDrivInfoCollector::resolveRoad(bool throwOnBadLane)
{
    VehicleDrivInfoCollector* record = mpVehicleDrivInfoCollector;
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

double GVehicleDrivInfoCollector::calcLimitSpeed() const
{
    GLink* link = nullptr;
    if (mpGLane)
        link = mpGLane->mpGLink;
    else if (mpGLaneConnector && mpGLaneConnector->mpGConnector)
        link = mpGLaneConnector->mpGConnector->mpFromGLink;
    double kmh = kMaxSpeedKmh;
    if (link && link->mpLink)
        kmh = std::min(kMaxSpeedKmh, link->mpLink->limitSpeed);
    return RoadItemTools::m2p(kmh / 3.6);
}

// --- interface ----------------------------------------------------------------

long GVehicleDrivInfoCollector::id()
{
    return mpVehicleDrivInfoCollector ? mpVehicleDrivInfoCollector->collecterID : 0;
}

QString GVehicleDrivInfoCollector::collName()
{
    return mpVehicleDrivInfoCollector ? mpVehicleDrivInfoCollector->name : QString();
}

bool GVehicleDrivInfoCollector::onLink()
{
    return DetectorRecords::onLink(mpVehicleDrivInfoCollector);
}

ILink* GVehicleDrivInfoCollector::link()
{
    return DetectorRecords::link(mpVehicleDrivInfoCollector);
}

IConnector* GVehicleDrivInfoCollector::connector()
{
    return DetectorRecords::connector(mpVehicleDrivInfoCollector);
}

ILane* GVehicleDrivInfoCollector::lane()
{
    return DetectorRecords::lane(mpVehicleDrivInfoCollector);
}

ILaneConnector* GVehicleDrivInfoCollector::laneConnector()
{
    return DetectorRecords::laneConnector(mpVehicleDrivInfoCollector);
}

double GVehicleDrivInfoCollector::distToStart(UnitOfMeasure unit)
{
    return mpVehicleDrivInfoCollector ? mpVehicleDrivInfoCollector->distance * withLM(unit) : 0.0;
}

QPointF GVehicleDrivInfoCollector::point(UnitOfMeasure unit)
{
    if (!mpVehicleDrivInfoCollector)
        return QPointF();
    return QPointF(mpVehicleDrivInfoCollector->x, mpVehicleDrivInfoCollector->y) * withLM(unit);
}

long GVehicleDrivInfoCollector::fromTime()
{
    return mpVehicleDrivInfoCollector ? mpVehicleDrivInfoCollector->startTime : 0;
}

long GVehicleDrivInfoCollector::toTime()
{
    return mpVehicleDrivInfoCollector ? mpVehicleDrivInfoCollector->endTime : 0;
}

long GVehicleDrivInfoCollector::aggregateInterval()
{
    return mpVehicleDrivInfoCollector ? mpVehicleDrivInfoCollector->dataInterval : 0;
}

void GVehicleDrivInfoCollector::setName(QString name)
{
    if (mpVehicleDrivInfoCollector)
        mpVehicleDrivInfoCollector->name = name;
}

void GVehicleDrivInfoCollector::setDistToStart(double dist, UnitOfMeasure unit)
{
    if (!mpVehicleDrivInfoCollector)
        return;
    mpVehicleDrivInfoCollector->distance = dist / withLM(unit);
    adjust();
}

void GVehicleDrivInfoCollector::setFromTime(long seconds)
{
    if (mpVehicleDrivInfoCollector)
        mpVehicleDrivInfoCollector->startTime = int(seconds);
}

void GVehicleDrivInfoCollector::setToTime(long seconds)
{
    if (mpVehicleDrivInfoCollector)
        mpVehicleDrivInfoCollector->endTime = int(seconds);
}

void GVehicleDrivInfoCollector::setAggregateInterval(int seconds)
{
    if (mpVehicleDrivInfoCollector)
        mpVehicleDrivInfoCollector->dataInterval = seconds;
}

QPolygonF GVehicleDrivInfoCollector::polygon()
{
    if (mpGLane)
        return shape().toFillPolygon();
    if (mpGLaneConnector && mSegmIndex >= 0 && mSegmIndex < mpGLaneConnector->mlSegmData.size()) {
        const SegmData& segment = mpGLaneConnector->mlSegmData.at(mSegmIndex);
        return crossRect(point(), segment.startPoint, segment.endPoint, RoadItemTools::m2p(kHalfAlongMetres),
                         RoadItemTools::m2p(kHalfAcrossMetres));
    }
    return QPolygonF();
}

double GVehicleDrivInfoCollector::angle()
{
    return mdAngle;
}

// --- placement ----------------------------------------------------------------

void GVehicleDrivInfoCollector::adjust()
{
    VehicleDrivInfoCollector* record = mpVehicleDrivInfoCollector;
    if (!record)
        return;
    prepareGeometryChange();
    resolveRoad(false);
    if (mpGLane) {
        const QList<QPointF>* centre = mpGLane->centerPoints();
        const QPointF P = pointAtDistance(centre ? *centre : QList<QPointF>(), record->distance);
        record->x = P.x();
        record->y = P.y();
        mPoint = P;
        record->laneNumber = serialOf(mpGLane);
    } else if (mpGLaneConnector) {
        const QPointF P = pointAtDistance(mpGLaneConnector->mlCenterPoint, record->distance);
        record->x = P.x();
        record->y = P.y();
        mPoint = P;
        calcAngle();
        setPos(P);
        record->laneNumber = serialOf(mpGLaneConnector->mpFromGLane);
        record->toLaneNumber = serialOf(mpGLaneConnector->mpToGLane);
    }
    update();
}

void GVehicleDrivInfoCollector::calcAngle()
{
    mdAngle = 0.0;
    if (!mpGLaneConnector || !mpVehicleDrivInfoCollector) {
        mSegmIndex = -1;
        return;
    }
    mSegmIndex = -1;
    const QList<SegmData> segments = mpGLaneConnector->mlSegmData;
    for (const SegmData& segment : segments) {
        if (segment.startDist + segment.length >= mpVehicleDrivInfoCollector->distance) {
            mSegmIndex = segment.index;
            mdAngle = segmentAngle(segment.startPoint, segment.endPoint);
            break;
        }
    }
    setRotation(mdAngle);
}

bool GVehicleDrivInfoCollector::isMoved() const
{
    return mpVehicleDrivInfoCollector
           && QPointF(mpVehicleDrivInfoCollector->x, mpVehicleDrivInfoCollector->y) != mOriginalPoint;
}

QPainterPath GVehicleDrivInfoCollector::shape() const
{
    QPainterPath path;
    if (!mpVehicleDrivInfoCollector)
        return path;
    const double halfAlong = RoadItemTools::m2p(kHalfAlongMetres);
    if (mpGLane) {
        const QPolygonF band = bandAcross(QPointF(mpVehicleDrivInfoCollector->x, mpVehicleDrivInfoCollector->y),
                                          mpGLane->mlLeftBreakPoint, mpGLane->mlRightBreakPoint, halfAlong);
        if (!band.isEmpty())
            path.addPolygon(band);
    } else if (mpGLaneConnector && mSegmIndex >= 0) {
        const double halfAcross = RoadItemTools::m2p(kHalfAcrossMetres);
        path.addRect(QRectF(-halfAlong, -halfAcross, 2.0 * halfAlong, 2.0 * halfAcross));
    }
    return path;
}

QRectF GVehicleDrivInfoCollector::boundingRect() const
{
    const double m = RoadItemTools::m2p(kMarginMetres);
    return shape().boundingRect().adjusted(-m, -m, m, m);
}

void GVehicleDrivInfoCollector::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (!config.mbShowDetail || (config.mbSimuRunning && !config.mbDC_Simu_DispOrNot))
        return;
    QPen pen(Qt::white);
    pen.setWidthF(RoadItemTools::m2p(kPenMetres));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (mpGLaneConnector) {
        calcAngle();
    }
    painter->save();
    painter->setPen(pen);
    painter->setBrush(isSelected() ? QBrush(Qt::yellow) : QBrush(Qt::gray));
    painter->drawPath(shape());
    painter->restore();
}

// --- dragging -----------------------------------------------------------------

void GVehicleDrivInfoCollector::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    mPressPoint = event->scenePos();
    QGraphicsObject::mousePressEvent(event);
}

void GVehicleDrivInfoCollector::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    VehicleDrivInfoCollector* record = mpVehicleDrivInfoCollector;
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
            }
            calcAngle();
            setPos(record->x, record->y);
        }
        update();
    }
    QGraphicsObject::mouseReleaseEvent(event);
}

// --- run records ----------------------------------------------------------------

void GVehicleDrivInfoCollector::relaeseVehiStatus()
{
    mLastInterval = 1;
    {
        QWriteLocker lock(&mStatusKeyLock);
        mhStatusByKey = QMultiHash<qint64, VehicleStatus*>();
    }
    {
        QWriteLocker lock(&mIntervalLock);
        mhStatusByInterval = QMultiHash<int, VehicleStatus*>();
    }
    // A status filed under two vehicles is still deleted only once.
    DetectorRecords::deleteOwned(mhVehicleStatus, mStatusLock);
}
