// GVehicleDetector: placement on its lane or lane connector, outline, drawing,
// sliding along the lane and the detection records of a run.

#include "VELK_NET/items/signal/GVehicleDetector.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/DetectorRecords.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>

using DetectorPlacement::findLaneConnector;
using DetectorPlacement::serialOf;

namespace {

// Above a link the detector lies over the lanes' stop lines and markings.
constexpr double kRaiseAboveLink = 0.1;
constexpr double kRaiseAboveConnector = 0.01;
// Margin kept from the lane ends, metres.
constexpr double kEndMarginMetres = 0.001;
// The band is this much narrower than its lane, metres.
constexpr double kBandInsetMetres = 0.35;
constexpr double kPenMetres = 0.2;
// Bounding rectangle margins, metres (left/top, right/bottom).
constexpr double kBoundsLeadMetres = 5.0;
constexpr double kBoundsTrailMetres = 10.0;

GConnector* asConnector(QGraphicsItem* item)
{
    return item && item->type() == GConnector::kType ? static_cast<GConnector*>(item) : nullptr;
}

GLink* asLink(QGraphicsItem* item)
{
    return item && item->type() == GLink::kType ? static_cast<GLink*>(item) : nullptr;
}

// Consecutive points that coincide give an offset line no direction there.
void appendDistinct(QList<QPointF>& line, const QPointF& p)
{
    if (line.isEmpty()
        || gGeometryTools.distanceTwoPoint(line.last(), p) > GeometryTools::kCoordinateTolerance)
        line.append(p);
}

// After its connector rebuilt its lane connectors the detector finds the new
// one of its lanes by itself; the scene takes out one whose lanes vanished.
[[maybe_unused]] const bool kSeamsFilled = [] {
    GConnectorSeams::OnLaneConnectorKind onLaneConnector;
    onLaneConnector.items = [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGVehicleDetector); };
    onLaneConnector.laneObject = [](void* item) -> ILaneObject* {
        auto* detector = static_cast<GVehicleDetector*>(item);
        const VehicleDetector* record = detector->mpVehicleDetector;
        if (!record || record->isOnLink())
            return nullptr;
        GConnector* connector = asConnector(detector->mpRoadItem);
        if (!connector && gpScene)
            connector = gpScene->findGConnectorByConnID(record->roadId);
        return DetectorPlacement::standingLaneConnector(connector, record->laneNumber, record->toLaneNumber);
    };
    onLaneConnector.reattach = [](void* item, GLaneConnector* laneConnector) {
        auto* detector = static_cast<GVehicleDetector*>(item);
        DetectorRecords::setLaneNumbers(detector->mpVehicleDetector, laneConnector);
    };
    onLaneConnector.adjust = [](void* item) {
        auto* detector = static_cast<GVehicleDetector*>(item);
        detector->adjust();
        detector->update();
    };
    onLaneConnector.remove = [](GraphicsScene* scene, void* item) {
        scene->removeGVehicleDetector(static_cast<GVehicleDetector*>(item), nullptr, false);
    };
    connectorSeams().onLaneConnector.insert(GVehicleDetector::kType, onLaneConnector);
    return true;
}();

} // namespace

GVehicleDetector::GVehicleDetector(VehicleDetector* record, QGraphicsItem* parent)
    : QGraphicsObject(nullptr), mpVehicleDetector(record)
{
    if (parent)
        setParentItem(parent);
    setFlag(QGraphicsItem::ItemIsSelectable);
    if (!mpVehicleDetector || !gpScene)
        return;

    if (mpVehicleDetector->isOnLink()) {
        if (GLink* link = gpScene->findGLinkByLinkID(mpVehicleDetector->roadId, true)) {
            mpRoadItem = link;
            setParentItem(link);
            setZValue(link->zValue() + kRaiseAboveLink);
        }
        return;
    }
    if (GConnector* connector = gpScene->findGConnectorByConnID(mpVehicleDetector->roadId)) {
        mpRoadItem = connector;
        if (findLaneConnector(connector, mpVehicleDetector->laneNumber, mpVehicleDetector->toLaneNumber)) {
            setParentItem(connector);
            setZValue(connector->zValue() + kRaiseAboveConnector);
        }
    }
}

GVehicleDetector::~GVehicleDetector()
{
    // Records left over from a run that was not released would otherwise be lost.
    releaseStatus();
}

void GVehicleDetector::releaseStatus()
{
    qDeleteAll(mlDetectInfo);
    mlDetectInfo.clear();
    // No later run may compare against a vehicle of an earlier one.
    mpCurrVehicle = nullptr;
    mDetectState = kFree;
    mLastDetectTime = 0;
}

GLane* GVehicleDetector::lane() const
{
    GLink* link = asLink(mpRoadItem);
    if (!link || !mpVehicleDetector || !mpVehicleDetector->isOnLink())
        return nullptr;
    const int number = mpVehicleDetector->laneNumber;
    if (number < 1 || number > link->laneCount())
        return nullptr;
    const ListHash<GLane*> lanes = link->mlGLane;
    for (GLane* candidate : lanes) {
        if (serialOf(candidate) == number)
            return candidate;
    }
    return nullptr;
}

GLaneConnector* GVehicleDetector::laneConnector() const
{
    if (!mpVehicleDetector || mpVehicleDetector->isOnLink())
        return nullptr;
    return findLaneConnector(asConnector(mpRoadItem), mpVehicleDetector->laneNumber,
                             mpVehicleDetector->toLaneNumber);
}

bool GVehicleDetector::centreLine(QList<QPointF>& points, double& length) const
{
    if (GLane* onLane = lane()) {
        const QList<QPointF>* centre = onLane->centerPoints();
        points = centre ? *centre : QList<QPointF>();
        length = onLane->mpLane ? onLane->mpLane->length() : 0.0;
        return true;
    }
    if (GLaneConnector* onConnector = laneConnector()) {
        points = onConnector->mlCenterPoint;
        length = onConnector->length();
        return true;
    }
    return false;
}

void GVehicleDetector::keepInside(double L)
{
    VehicleDetector* record = mpVehicleDetector;
    const double margin = RoadItemTools::m2p(kEndMarginMetres);
    if (L < record->length)
        record->length = L - margin;
    if (record->distToTerminal < record->length / 2.0)
        record->distToTerminal = record->length / 2.0 + margin;
    if (record->length / 2.0 > L - record->distToTerminal)
        record->distToTerminal = L - record->length / 2.0 - margin;
}

void GVehicleDetector::adjust()
{
    QList<QPointF> points;
    double length = 0.0;
    if (!mpVehicleDetector || !centreLine(points, length))
        return;
    // On a lane connector the record is held inside its curve as on a lane.
    prepareGeometryChange();
    keepInside(length);
}

QPolygonF GVehicleDetector::outline() const
{
    QPolygonF ring;
    if (!mpVehicleDetector)
        return ring;
    const double D = mpVehicleDetector->distToTerminal;
    const double H = mpVehicleDetector->length;
    const double scale = RoadItemTools::netScale();

    if (GLane* onLane = lane()) {
        const QList<QPointF>* centre = onLane->centerPoints();
        if (!centre || centre->size() < 2 || !onLane->mpLane)
            return ring;
        const double L = onLane->mpLane->length();
        QPointF a, b;
        int ia = -1, ib = -1;
        if (!gGeometryTools.getPointAndIndexByPointAndDist(centre->first(), L - D - H / 2.0, *centre, a, ia)
            || !gGeometryTools.getPointAndIndexByPointAndDist(centre->first(), L - D + H / 2.0, *centre, b, ib))
            return ring;
        QList<QPointF> stretch;
        appendDistinct(stretch, a);
        for (int i = ia + 1; i <= ib; ++i)
            appendDistinct(stretch, centre->at(i));
        appendDistinct(stretch, b);
        if (stretch.size() < 2)
            return ring;
        const double v = (onLane->mpLane->width / 2.0 - kBandInsetMetres) / scale;
        QList<QPointF> minus, plus;
        gGeometryTools.borderlineBreakPoints(stretch, -v, minus);
        gGeometryTools.borderlineBreakPoints(stretch, v, plus);
        for (const QPointF& p : qAsConst(minus))
            ring.append(p);
        for (int i = plus.size() - 1; i >= 0; --i)
            ring.append(plus.at(i));
    } else if (GLaneConnector* onConnector = laneConnector()) {
        const QList<QPointF>& centre = onConnector->mlCenterPoint;
        const QList<QPointF>& left = onConnector->mlLeftBreakPoint;
        const QList<QPointF>& right = onConnector->mlRightBreakPoint;
        if (centre.size() < 2 || left.size() < 2 || right.size() < 2)
            return ring;
        const double L = onConnector->length();
        QPointF a, b;
        int index = -1;
        if (!gGeometryTools.getPointAndIndexByPointAndDist(centre.first(), L - D - H / 2.0, centre, a, index)
            || !gGeometryTools.getPointAndIndexByPointAndDist(centre.first(), L - D + H / 2.0, centre, b, index))
            return ring;
        QPointF aL, bL, aR, bR;
        int iaL = -1, ibL = -1, iaR = -1, ibR = -1;
        gGeometryTools.getNearestProofFromPointToPoints(a, &left, aL, iaL, 0);
        gGeometryTools.getNearestProofFromPointToPoints(b, &left, bL, ibL, 0);
        gGeometryTools.getNearestProofFromPointToPoints(a, &right, aR, iaR, 0);
        gGeometryTools.getNearestProofFromPointToPoints(b, &right, bR, ibR, 0);
        if (iaL < 0 || iaR < 0 || ibL < 0 || ibR < 0 || ibL >= left.size() || ibR >= right.size())
            return ring;
        ring.append(aL);
        for (int i = iaL + 1; i <= ibL; ++i)
            ring.append(left.at(i));
        ring.append(bL);
        ring.append(bR);
        for (int i = ibR; i >= iaR + 1; --i)
            ring.append(right.at(i));
        ring.append(aR);
    }
    if (!ring.isEmpty() && !ring.isClosed())
        ring.append(ring.first());
    return ring;
}

QPainterPath GVehicleDetector::shape() const
{
    QPainterPath path;
    const QPolygonF ring = outline();
    if (!ring.isEmpty())
        path.addPolygon(ring);
    return path;
}

QRectF GVehicleDetector::boundingRect() const
{
    const QRectF box = outline().boundingRect();
    const double scale = RoadItemTools::netScale();
    return QRectF(QPointF(box.left() - kBoundsLeadMetres / scale, box.top() - kBoundsLeadMetres / scale),
                  QPointF(box.right() + kBoundsTrailMetres / scale, box.bottom() + kBoundsTrailMetres / scale));
}

void GVehicleDetector::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!gNetDisplayConfig.mbShowDetail || gNetDisplayConfig.mbSimuRunning)
        return;
    const QPainterPath path = shape();
    if (path.isEmpty())
        return;
    QPen pen(isSelected() ? QColor(Qt::red) : QColor(Qt::yellow));
    pen.setWidthF(kPenMetres / RoadItemTools::netScale());
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(isSelected() ? QBrush(Qt::yellow) : QBrush(Qt::NoBrush));
    painter->drawPath(path);
    painter->restore();
}

void GVehicleDetector::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(flags() & QGraphicsItem::ItemIsMovable) || event->button() != Qt::LeftButton) {
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    mPressScenePos = event->scenePos();
    mGrabOffset = 0.0;
    QList<QPointF> points;
    double length = 0.0;
    if (mpVehicleDetector && centreLine(points, length)) {
        QPointF foot;
        int index = -1;
        gGeometryTools.getNearestProofFromPointToPoints(mPressScenePos, &points, foot, index, 0);
        if (index >= 0 && index < points.size())
            mGrabOffset = gGeometryTools.distToLastPoint(foot, &points) - mpVehicleDetector->distToTerminal;
    }
    update();
    QGraphicsObject::mousePressEvent(event);
}

void GVehicleDetector::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(flags() & QGraphicsItem::ItemIsMovable)) {
        QGraphicsObject::mouseMoveEvent(event);
        return;
    }
    setPos(event->scenePos() - mPressScenePos);
    update();
    // The base's move handling would drag the item a second time.
    QGraphicsObject::mousePressEvent(event);
}

void GVehicleDetector::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(flags() & QGraphicsItem::ItemIsMovable)) {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    QList<QPointF> points;
    double L = 0.0;
    if (mpVehicleDetector && centreLine(points, L)) {
        QPointF foot;
        int index = -1;
        gGeometryTools.getNearestProofFromPointToPoints(event->scenePos(), &points, foot, index, 0);
        if (index >= 0 && index < points.size()) {
            prepareGeometryChange();
            const double d = double(float(gGeometryTools.distToLastPoint(foot, &points)));
            VehicleDetector* record = mpVehicleDetector;
            record->distToTerminal = d - mGrabOffset;
            if (d > 0.0) {
                record->distToTerminal = std::max(record->distToTerminal, record->length / 2.0);
                if (L < record->length / 2.0 + record->distToTerminal)
                    record->distToTerminal = L - record->length / 2.0 - RoadItemTools::m2p(kEndMarginMetres);
            }
        }
    }
    setPos(0.0, 0.0);
    update();
}
