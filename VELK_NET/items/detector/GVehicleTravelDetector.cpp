// GVehicleTravelDetector: placement of one end on a link or lane connector,
// the interface for both ends, drawing, dragging and the travel records of a run.

#include "VELK_NET/items/detector/GVehicleTravelDetector.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/common/VehiTravel.h"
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

using namespace DetectorPlacement;

namespace {

constexpr double kRaiseStartAboveLink = 0.1;
constexpr double kRaiseEndAboveLink = 0.01;
constexpr double kRaiseAboveConnector = 0.01;
constexpr double kHalfAlongMetres = 1.0;
constexpr double kHalfAcrossMetres = 1.75;
constexpr double kMarginMetres = 1.0;

// The fields of one end of the shared record.
struct End
{
    VehicleTravelDetector* r;
    bool start;

    int roadId() const { return start ? r->startRoadId : r->teminalRoadId; }
    int laneNumber() const { return start ? r->start_laneNumber : r->teminal_laneNumber; }
    int toLaneNumber() const { return start ? r->start_toLaneNumber : r->teminal_toLaneNumber; }
    bool onLink() const { return start ? r->isOnLinkStart() : r->isOnLinkTeminal(); }
    double& dist() const { return start ? r->startDist : r->teminalDist; }
    double& x() const { return start ? r->startX : r->teminalX; }
    double& y() const { return start ? r->startY : r->teminalY; }
    void setLaneNumbers(int from, int to) const
    {
        (start ? r->start_laneNumber : r->teminal_laneNumber) = from;
        (start ? r->start_toLaneNumber : r->teminal_toLaneNumber) = to;
    }
};

GLink* endLink(const End& end)
{
    return end.onLink() && gpScene ? gpScene->findGLinkByLinkID(end.roadId(), true) : nullptr;
}

GLaneConnector* endLaneConnector(const End& end)
{
    if (end.onLink() || !gpScene)
        return nullptr;
    return findLaneConnector(gpScene->findGConnectorByConnID(end.roadId()), end.laneNumber(), end.toLaneNumber());
}

[[maybe_unused]] const bool kSeamsFilled = [] {
    GLinkSeams::AttachedKind kind;
    kind.standsOn = [](void* item, GLink* link) {
        return link && static_cast<GVehicleTravelDetector*>(item)->mpRoadItem == static_cast<ISection*>(link);
    };
    kind.standsOnConnector = [](void* item, GConnector* connector) {
        return connector
               && static_cast<GVehicleTravelDetector*>(item)->mpRoadItem == static_cast<ISection*>(connector);
    };
    kind.adjust = [](void* item) { static_cast<GVehicleTravelDetector*>(item)->adjust(); };
    kind.graphicsItem = [](void* item) -> QGraphicsItem* { return static_cast<GVehicleTravelDetector*>(item); };
    linkSeams().attached.insert(GVehicleTravelDetector::kType, kind);

    GConnectorSeams& connector = connectorSeams();
    connector.travelDetectorRoad = [](GVehicleTravelDetector* detector) {
        return detector ? detector->mpRoadItem : nullptr;
    };
    connector.adjustTravelDetector = [](GVehicleTravelDetector* detector) {
        if (detector)
            detector->adjust();
    };

    // Each end after its connector rebuilt its lane connectors; an end whose
    // lanes vanished takes the whole detector (both items) out.
    GConnectorSeams::OnLaneConnectorKind onLaneConnector;
    onLaneConnector.items = [](GraphicsScene* scene) {
        return onLaneConnectorItems(scene->mlGVehicleTravelDetector);
    };
    onLaneConnector.laneObject = [](void* item) -> ILaneObject* {
        auto* detector = static_cast<GVehicleTravelDetector*>(item);
        if (detector->mpGLaneConnector)
            return detector->mpGLaneConnector;
        if (!detector->mpVehicleTravelDetector || !gpScene)
            return nullptr;
        const End end{detector->mpVehicleTravelDetector, detector->mbStartDetector};
        if (end.onLink())
            return nullptr;
        return standingLaneConnector(gpScene->findGConnectorByConnID(end.roadId()), end.laneNumber(),
                                     end.toLaneNumber());
    };
    onLaneConnector.reattach = [](void* item, GLaneConnector* laneConnector) {
        auto* detector = static_cast<GVehicleTravelDetector*>(item);
        if (detector->mpVehicleTravelDetector)
            End{detector->mpVehicleTravelDetector, detector->mbStartDetector}.setLaneNumbers(
                serialOf(laneConnector->mpFromGLane), serialOf(laneConnector->mpToGLane));
        detector->mpGLaneConnector = laneConnector;
    };
    onLaneConnector.adjust = [](void* item) { static_cast<GVehicleTravelDetector*>(item)->adjust(); };
    onLaneConnector.remove = [](GraphicsScene* scene, void* item) {
        scene->removeGTravelDetector(static_cast<GVehicleTravelDetector*>(item), nullptr, false);
    };
    connector.onLaneConnector.insert(GVehicleTravelDetector::kType, onLaneConnector);
    return true;
}();

} // namespace

GVehicleTravelDetector::GVehicleTravelDetector(VehicleTravelDetector* pDetector, bool bStart, QObject*)
    : QGraphicsObject(nullptr), mpVehicleTravelDetector(pDetector), mbStartDetector(bStart)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    if (!mpVehicleTravelDetector || !gpScene)
        return;
    const End end{mpVehicleTravelDetector, mbStartDetector};
    if (end.onLink()) {
        if (GLink* link = endLink(end)) {
            mpRoadItem = link;
            setZValue(link->zValue() + (mbStartDetector ? kRaiseStartAboveLink : kRaiseEndAboveLink));
        }
        return;
    }
    mpGLaneConnector = endLaneConnector(end);
    if (mpGLaneConnector && mpGLaneConnector->mpGConnector) {
        GConnector* connector = mpGLaneConnector->mpGConnector;
        mpRoadItem = connector;
        calcAngle();
        setPos(end.x(), end.y());
        setZValue(connector->zValue() + kRaiseAboveConnector);
    }
}

GVehicleTravelDetector::~GVehicleTravelDetector()
{
    releaseVehiTravel();
    // The partner must not keep pointing at a deleted item.
    if (mpPartner && mpPartner->mpPartner == this)
        mpPartner->mpPartner = nullptr;
    mpPartner = nullptr;
}

GVehicleTravelDetector* GVehicleTravelDetector::iToGVehicleTravelDetector(IVehicleTravelDetector* detector)
{
    return dynamic_cast<GVehicleTravelDetector*>(detector);
}

bool GVehicleTravelDetector::hidden()
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    return (config.mbSimuRunning && !config.mbTC_Simu_DispOrNot) || config.mbLink_HideOrNot;
}

QList<QPointF> GVehicleTravelDetector::referenceLine() const
{
    QList<QPointF> line;
    if (GLink* link = asLink(mpRoadItem))
        link->getPointList(line);
    else if (mpGLaneConnector)
        line = mpGLaneConnector->mlCenterPoint;
    return line;
}

QPointF GVehicleTravelDetector::endPoint() const
{
    if (!mpVehicleTravelDetector)
        return QPointF();
    const End end{mpVehicleTravelDetector, mbStartDetector};
    return QPointF(end.x(), end.y());
}

double GVehicleTravelDetector::endDistance() const
{
    return mpVehicleTravelDetector ? End{mpVehicleTravelDetector, mbStartDetector}.dist() : 0.0;
}

void GVehicleTravelDetector::setEndPoint(QPointF p, double dist)
{
    const End end{mpVehicleTravelDetector, mbStartDetector};
    end.x() = p.x();
    end.y() = p.y();
    end.dist() = dist;
}

// --- interface ----------------------------------------------------------------

long GVehicleTravelDetector::id()
{
    return mpVehicleTravelDetector ? mpVehicleTravelDetector->detectorId : 0;
}

QString GVehicleTravelDetector::detectorName()
{
    return mpVehicleTravelDetector ? mpVehicleTravelDetector->name : QString();
}

bool GVehicleTravelDetector::isStartDetector()
{
    return mbStartDetector;
}

bool GVehicleTravelDetector::isOnLink_startDetector()
{
    return mpVehicleTravelDetector && mpVehicleTravelDetector->isOnLinkStart();
}

bool GVehicleTravelDetector::isOnLink_endDetector()
{
    return mpVehicleTravelDetector && mpVehicleTravelDetector->isOnLinkTeminal();
}

ILink* GVehicleTravelDetector::link_startDetector()
{
    return mpVehicleTravelDetector ? endLink(End{mpVehicleTravelDetector, true}) : nullptr;
}

ILaneConnector* GVehicleTravelDetector::laneConnector_startDetector()
{
    return mpVehicleTravelDetector ? endLaneConnector(End{mpVehicleTravelDetector, true}) : nullptr;
}

ILink* GVehicleTravelDetector::link_endDetector()
{
    return mpVehicleTravelDetector ? endLink(End{mpVehicleTravelDetector, false}) : nullptr;
}

ILaneConnector* GVehicleTravelDetector::laneConnector_endDetector()
{
    return mpVehicleTravelDetector ? endLaneConnector(End{mpVehicleTravelDetector, false}) : nullptr;
}

double GVehicleTravelDetector::distance_startDetector(UnitOfMeasure unit)
{
    return mpVehicleTravelDetector ? mpVehicleTravelDetector->startDist * withLM(unit) : 0.0;
}

double GVehicleTravelDetector::distance_endDetector(UnitOfMeasure unit)
{
    return mpVehicleTravelDetector ? mpVehicleTravelDetector->teminalDist * withLM(unit) : 0.0;
}

QPointF GVehicleTravelDetector::endPointQuery(bool start, UnitOfMeasure unit)
{
    if (!mpVehicleTravelDetector)
        return QPointF(0.0, 0.0);
    const End end{mpVehicleTravelDetector, start};
    QPointF result(0.0, 0.0);
    if (end.onLink()) {
        GLink* link = endLink(end);
        const QList<ILane*> lanes = link ? link->lanes() : QList<ILane*>();
        QPointF first, last;
        if (!lanes.isEmpty() && lanes.first()->getPointByDist(end.dist(), first)
            && lanes.last()->getPointByDist(end.dist(), last))
            result = (first + last) / 2.0;
    } else if (GLaneConnector* laneConnector = endLaneConnector(end)) {
        QPointF p;
        if (laneConnector->getPointByDist(end.dist(), p))
            result = p;
    }
    return result * withLM(unit);
}

QPointF GVehicleTravelDetector::point_startDetector(UnitOfMeasure unit)
{
    return endPointQuery(true, unit);
}

QPointF GVehicleTravelDetector::point_endDetector(UnitOfMeasure unit)
{
    return endPointQuery(false, unit);
}

long GVehicleTravelDetector::fromTime()
{
    return mpVehicleTravelDetector ? mpVehicleTravelDetector->startTime : 0;
}

long GVehicleTravelDetector::toTime()
{
    return mpVehicleTravelDetector ? mpVehicleTravelDetector->endTime : 0;
}

long GVehicleTravelDetector::aggregateInterval()
{
    return mpVehicleTravelDetector ? mpVehicleTravelDetector->dataInterval : 0;
}

void GVehicleTravelDetector::setName(QString name)
{
    if (mpVehicleTravelDetector)
        mpVehicleTravelDetector->name = name;
}

void GVehicleTravelDetector::setEndDistance(bool start, double dist, UnitOfMeasure unit)
{
    if (!mpVehicleTravelDetector)
        return;
    End{mpVehicleTravelDetector, start}.dist() = dist / withLM(unit);
    adjust();
    if (mpPartner)
        mpPartner->adjust();
}

void GVehicleTravelDetector::setDistance_startDetector(double dist, UnitOfMeasure unit)
{
    setEndDistance(true, dist, unit);
}

void GVehicleTravelDetector::setDistance_endDetector(double dist, UnitOfMeasure unit)
{
    setEndDistance(false, dist, unit);
}

void GVehicleTravelDetector::setFromTime(long seconds)
{
    if (mpVehicleTravelDetector)
        mpVehicleTravelDetector->startTime = int(seconds);
}

void GVehicleTravelDetector::setToTime(long seconds)
{
    if (mpVehicleTravelDetector)
        mpVehicleTravelDetector->endTime = int(seconds);
}

void GVehicleTravelDetector::setAggregateInterval(int seconds)
{
    if (mpVehicleTravelDetector)
        mpVehicleTravelDetector->dataInterval = seconds;
}

GVehicleTravelDetector* GVehicleTravelDetector::itemOfEnd(bool start)
{
    return mbStartDetector == start ? this : mpPartner;
}

QPolygonF GVehicleTravelDetector::endPolygon(bool start)
{
    GVehicleTravelDetector* item = itemOfEnd(start);
    if (!item || !item->mpVehicleTravelDetector)
        return QPolygonF();
    if (item->mpGLaneConnector) {
        const QList<QPointF>& centre = item->mpGLaneConnector->mlCenterPoint;
        const int k = item->mSegmIndex;
        if (k < 0 || k + 1 >= centre.size())
            return QPolygonF();
        return crossRect(item->endPoint(), centre.at(k), centre.at(k + 1), RoadItemTools::m2p(kHalfAlongMetres),
                         RoadItemTools::m2p(kHalfAcrossMetres));
    }
    return item->shape().toFillPolygon();
}

QPolygonF GVehicleTravelDetector::polygon_startDetector()
{
    return endPolygon(true);
}

QPolygonF GVehicleTravelDetector::polygon_endDetector()
{
    return endPolygon(false);
}

double GVehicleTravelDetector::angle()
{
    return mdAngle;
}

// --- placement ----------------------------------------------------------------

void GVehicleTravelDetector::calcAngle()
{
    mdAngle = 0.0;
    if (!mpGLaneConnector)
        return;
    const QList<QPointF>& centre = mpGLaneConnector->mlCenterPoint;
    mSegmIndex = segmentAtDistance(centre, endDistance());
    if (mSegmIndex >= 0 && mSegmIndex + 1 < centre.size())
        mdAngle = segmentAngle(centre.at(mSegmIndex), centre.at(mSegmIndex + 1));
    setRotation(mdAngle);
}

void GVehicleTravelDetector::adjust()
{
    if (!mpVehicleTravelDetector)
        return;
    const End end{mpVehicleTravelDetector, mbStartDetector};
    // Looked up again: a rebuilt connector has new lane connectors, and a road
    // no longer in the scene is let go rather than kept dangling.
    if (gpScene) {
        mpGLaneConnector = nullptr;
        mpRoadItem = nullptr;
        if (end.onLink()) {
            mpRoadItem = endLink(end);
        } else if ((mpGLaneConnector = endLaneConnector(end))) {
            mpRoadItem = mpGLaneConnector->mpGConnector;
        }
    }
    if (!mpRoadItem)
        return;
    prepareGeometryChange();
    const QList<QPointF> line = referenceLine();
    if (line.size() > 1) {
        const QPointF P = pointAtDistance(line, end.dist());
        end.x() = P.x();
        end.y() = P.y();
    }
    if (mpGLaneConnector && asConnector(mpRoadItem)) {
        calcAngle();
        setPos(end.x(), end.y());
        end.setLaneNumbers(serialOf(mpGLaneConnector->mpFromGLane), serialOf(mpGLaneConnector->mpToGLane));
    }
    update();
}

QPainterPath GVehicleTravelDetector::shape() const
{
    QPainterPath path;
    if (hidden() || !mpVehicleTravelDetector)
        return path;
    const double halfAlong = RoadItemTools::m2p(kHalfAlongMetres);
    if (GLink* link = asLink(mpRoadItem)) {
        const QPolygonF band =
            bandAcross(endPoint(), link->mlLeftBreakPoint, link->mlRightBreakPoint, halfAlong, true);
        if (!band.isEmpty())
            path.addPolygon(band);
    } else if (mpGLaneConnector && mSegmIndex >= 0) {
        const double halfAcross = RoadItemTools::m2p(kHalfAcrossMetres);
        path.addRect(QRectF(-halfAlong, -halfAcross, 2.0 * halfAlong, 2.0 * halfAcross));
    }
    return path;
}

QRectF GVehicleTravelDetector::boundingRect() const
{
    if (hidden())
        return QRectF();
    const double m = RoadItemTools::m2p(kMarginMetres);
    return shape().boundingRect().adjusted(-m, -m, m, m);
}

void GVehicleTravelDetector::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!gNetDisplayConfig.mbShowDetail || hidden())
        return;
    const bool highlighted = isSelected() || (mpPartner && mpPartner->isSelected());
    const QColor fill = highlighted ? QColor(Qt::yellow) : (mbStartDetector ? QColor(Qt::green) : QColor(Qt::red));
    if (mpGLaneConnector)
        calcAngle();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawPath(shape());
    painter->restore();
}

// --- dragging -----------------------------------------------------------------

void GVehicleTravelDetector::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    mPressPoint = event->scenePos();
    QGraphicsObject::mousePressEvent(event);
}

void GVehicleTravelDetector::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if ((flags() & QGraphicsItem::ItemIsMovable) && mpVehicleTravelDetector && mpRoadItem) {
        const bool onLink = asLink(mpRoadItem) != nullptr;
        QList<QPointF> line = referenceLine();
        if (onLink)
            setPos(0.0, 0.0);
        const QPointF Q = event->scenePos();
        QPointF foot;
        int k = -1;
        gGeometryTools.getNearestProofFromPointToPoints(Q, &line, foot, k, 0);
        if (k >= 0 && k + 1 < line.size() && Q != mPressPoint) {
            prepareGeometryChange();
            setEndPoint(foot, gGeometryTools.distToFirstPoint(foot, &line));
            if (!onLink && mpGLaneConnector) {
                calcAngle();
                setPos(foot);
            }
        }
        update();
    }
    QGraphicsObject::mouseReleaseEvent(event);
}

// --- run records ----------------------------------------------------------------

void GVehicleTravelDetector::releaseVehiTravel()
{
    mLastInterval = 1;
    {
        QWriteLocker lock(&mTravelIndexLock);
        mhVehiTravelIndex = QMultiHash<long, VehiTravel*>();
    }
    DetectorRecords::deleteOwned(mhVehiTravel, mTravelLock);
}
