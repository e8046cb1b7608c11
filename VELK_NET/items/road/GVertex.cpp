#include "VELK_NET/items/road/GVertex.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/area/GEdge.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkCenterLine.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QReadLocker>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {

// An undo backup of a vertex move is a Vertex copy; other kinds go to the
// deleter installed before this one.
void (*gPreviousBackupDeleter)(int, void*) = nullptr;

void deleteVertexBackup(int itemType, void* backup)
{
    if (itemType == GVertex::kType)
        delete static_cast<Vertex*>(backup);
    else if (gPreviousBackupDeleter)
        gPreviousBackupDeleter(itemType, backup);
}

const bool kBackupDeleterInstalled = [] {
    NetItemSeams& seams = netItemSeams();
    gPreviousBackupDeleter = seams.deleteBackup;
    seams.deleteBackup = &deleteVertexBackup;
    return true;
}();

} // namespace

GVertexSeams& vertexSeams()
{
    static GVertexSeams seams;
    return seams;
}

GVertex::GVertex(double x, double y, bool editable, CustomerGraphicsObject* object)
    : mpVertex(new Vertex(x, y))
    , mpCustomerObject(object)
{
    setPos(x, y);
    if (editable) {
        setFlags(ItemIsMovable | ItemSendsGeometryChanges | ItemIsSelectable);
        setCacheMode(DeviceCoordinateCache);
    }
}

GVertex::GVertex(GLink* link, Vertex* vertex)
    : QGraphicsObject(link)
    , mpVertex(vertex ? vertex : new Vertex())
    , mpGLink(link)
{
    placeOnRecord();
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setCacheMode(DeviceCoordinateCache);
}

GVertex::GVertex(GBusStation* station, Vertex* vertex)
    : mpVertex(vertex)
    , mpGBusStation(station)
{
    if (vertexSeams().busStationItem && station)
        setParentItem(vertexSeams().busStationItem(station));
    placeOnRecord();
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    setCacheMode(DeviceCoordinateCache);
}

GVertex::GVertex(GReduceSpeedArea* area, Vertex* vertex)
    : mpVertex(vertex)
    , mpGReduceSpeedArea(area)
{
    if (vertexSeams().reduceSpeedAreaItem && area)
        setParentItem(vertexSeams().reduceSpeedAreaItem(area));
    placeOnRecord();
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    setCacheMode(DeviceCoordinateCache);
}

GVertex::~GVertex()
{
    (void)kBackupDeleterInstalled;
    // A backup still held was never handed to an undo record: it is ours.
    delete mpOldVertex;
    mpOldVertex = nullptr;
    mpVertex = nullptr;
    mpGLink = nullptr;
}

void GVertex::placeOnRecord()
{
    if (!mpVertex) {
        setZValue(0.0);
        return;
    }
    setPos(mpVertex->x, mpVertex->y);
    setZValue(mpVertex->z);
}

QRectF GVertex::boundingRect() const
{
    return QRectF(-mRadius, -mRadius, 2.0 * mRadius, 2.0 * mRadius);
}

QPainterPath GVertex::shape() const
{
    QPainterPath path;
    path.addEllipse(boundingRect());
    return path;
}

QVector3D GVertex::toVector3D() const
{
    if (!mpVertex)
        return QVector3D();
    return QVector3D(float(mpVertex->x), float(mpVertex->y), float(mpVertex->z));
}

int GVertex::indexInLink() const
{
    if (!mpGLink)
        return -1;
    for (int i = 0; i < mpGLink->mlGVertex.size(); ++i) {
        if (mpGLink->mlGVertex.at(i)->mpVertex == mpVertex)
            return i;
    }
    return -1;
}

namespace {

// Yellow radial gradient of a handle; stop is 0.5 for the small dot, 1 for the full style.
// Centre (-c, -c); a pressed handle moves centre and focal point to (p, p).
QRadialGradient handleGradient(double c, double radius, double p, double stop, bool sunken)
{
    QRadialGradient gradient(-c, -c, radius);
    if (sunken) {
        gradient.setCenter(p, p);
        gradient.setFocalPoint(p, p);
        gradient.setColorAt(stop, QColor(Qt::yellow).lighter(120));
        gradient.setColorAt(0, QColor(Qt::darkYellow).lighter(120));
    } else {
        gradient.setColorAt(0, Qt::yellow);
        gradient.setColorAt(stop, Qt::darkYellow);
    }
    return gradient;
}

} // namespace

void GVertex::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!mbPaintVisible)
        return;
    const double s = RoadItemTools::netScale();
    const double R = gNetDisplayConfig.mVertex_Radius;
    mRadius = R / s;
    const bool linkAlone = mpGLink && mpGLink->isSelected() && scene()
                           && scene()->selectedItems().size() == 1;
    if (isSelected() || linkAlone) {
        const double zoom = gpView ? gpView->scaleValue() : 1.0;
        mRadius = 4.0 * R / std::max(0.1, s) / std::min(1.0, std::max(0.5, zoom));
    }
    CustomerNet* hooks = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
    if (hooks && hooks->paint(kType, mpVertex ? mpVertex->vertexID : 0, painter))
        return;
    if (gNetDisplayConfig.mbSimuRunning)
        return;

    const int t = parentItem() ? parentItem()->type() : -9999;
    const bool sunken = option && (option->state & QStyle::State_Sunken);
    bool small = false;
    if (t == NetItemType::GReduceSpeedAreaType || t == NetItemType::GBusStationType)
        small = true;
    else if (mbSmallStyle || !mbBorderSnap || (mpCustomerObject && t != NetItemType::GNetImage))
        small = true;

    QPen blackPen(Qt::black, 0, Qt::SolidLine);
    if (small) {
        const double r = 0.6 * mRadius;
        QRadialGradient gradient = handleGradient(r / 2.0, r, 0.8 * r, 0.5, sunken);
        painter->setBrush(gradient);
        painter->setPen(blackPen);
        painter->drawEllipse(QPointF(0, 0), r, r);
        return;
    }
    double r = mRadius;
    if (t == NetItemType::GNetImage)
        r *= 1.5;
    QRadialGradient gradient = handleGradient(r / 2.0, r, 0.8 * r, 1.0, sunken);
    if (mVertexKind == kFirstOfLink || mVertexKind == kLastOfLink || t == NetItemType::GNetImage) {
        painter->setBrush(gradient);
        painter->setPen(blackPen);
        painter->drawEllipse(QPointF(0, 0), r, r);
    } else if (mVertexKind == kOther) {
        painter->setBrush(isSelected() ? QBrush(Qt::yellow) : QBrush(gradient));
        bool draw = hooks != nullptr;
        if (mpGLink && mpGLink->mpLink && !mpGLink->mpLink->mlLane.isEmpty())
            draw = draw || mpGLink->mpLink->mlLane.first()->centerLinePointsJson.isEmpty();
        if (draw) {
            painter->setPen(blackPen);
            painter->drawEllipse(QPointF(0, 0), r, r);
        }
    } else {
        const double zoom = gpView && gpView->scaleValue() > 0 ? gpView->scaleValue() : 1.0;
        QRadialGradient end = handleGradient(1.0 / zoom, 1.0, 0.8 / zoom, 1.0, sunken);
        painter->setBrush(end);
        painter->setPen(blackPen);
        painter->drawEllipse(QPointF(0, 0), 2.0 / zoom, 2.0 / zoom);
    }
}

namespace {

// Text table rows of the drag commit.
constexpr int kTextVertexMoved = 116;       // "断点移动"
constexpr int kTextShortConnector = 117;    // connector shorter than one step
// Vehicle types this fast or faster do not bound the step length (km/h).
constexpr double kFastestCountedSpeed = 200.0;
// Snapping: search box half-size and greatest squared distance (pixels).
constexpr double kSnapBox = 5.0;
constexpr double kSnapDist2 = 25.0;
constexpr double kExactHit2 = 1e-8;

// Every connector of a registry, copied under its lock.
QList<GConnector*> connectorsOf(const ListHash<GConnector*>& registry)
{
    QList<GConnector*> result;
    const ListHash<GConnector*> copy = registry;
    for (GConnector* connector : copy)
        result.append(connector);
    return result;
}

// The distance (metres) the fastest vehicle type below 200 km/h covers in one
// simulation step; 0 when there is none or no step rate to divide by.
double stepLengthMetres()
{
    double fastest = 0.0;
    {
        QReadLocker lock(&VehicleType::mlock);
        for (const VehicleType& type : qAsConst(ghVehicleType)) {
            if (type.maxSpeed < kFastestCountedSpeed)
                fastest = std::max(fastest, type.maxSpeed);
        }
    }
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    const int stepsPerSecond = simu ? simu->simuAccuracy() : 0;
    if (stepsPerSecond <= 0)
        return 0.0;
    // v = V / 3.6 / steps per second  [m]
    return fastest / 3.6 / stepsPerSecond;
}

// Window icon of the warning, as the design gives it.
const QString kVertexWarningWindowIcon = QStringLiteral(":/Resources/images/images/VELK-icons_00.gif");

// One box, without a parent or a title, through the message seam (which
// shows nothing while "__allowspopup" switches pop-ups off).
void warnShortConnector(double stepLength)
{
    MessageSeam::Message message;
    message.text = netTextTable()[kTextShortConnector].arg(QString::number(stepLength, 'f', 2));
    message.icon = QMessageBox::Warning;
    message.windowIcon = kVertexWarningWindowIcon;
    MessageSeam::exec(message);
}

void shiftPoint(QJsonObject& object, int index, double dx, double dy, const double* z)
{
    if (object.isEmpty())
        return;
    QJsonArray data = object.value(QStringLiteral("data")).toArray();
    if (data.size() <= index)
        return;
    QJsonObject point = data.at(index).toObject();
    point.insert(QStringLiteral("x"), point.value(QStringLiteral("x")).toDouble(0.0) + dx);
    point.insert(QStringLiteral("y"), point.value(QStringLiteral("y")).toDouble(0.0) + dy);
    if (z)
        point.insert(QStringLiteral("z"), *z);
    data.replace(index, point);
    object.insert(QStringLiteral("data"), data);
}

} // namespace

QVariant GVertex::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change != ItemPositionHasChanged)
        return QGraphicsObject::itemChange(change, value);
    const QPointF position = value.toPointF();
    if (mpGEdge) {
        mpGEdge->adjust();
    } else if (mpGLink) {
        double dx = 0.0;
        double dy = 0.0;
        if (mpVertex) {
            dx = position.x() - mpVertex->x;
            dy = position.y() - mpVertex->y;
            mpVertex->x = position.x();
            mpVertex->y = position.y();
        }
        syncLinkLaneJsonPoints(dx, dy);
        if (gpView && !gpView->isBatchOperation()) {
            GLink* link = mpGLink;
            link->adjust(true);
            QList<GConnector*> adjusted;
            auto adjustAll = [&adjusted](const ListHash<GConnector*>& registry) {
                for (GConnector* connector : connectorsOf(registry)) {
                    connector->adjust();
                    adjusted.append(connector);
                }
            };
            if (mVertexKind == kFirstOfLink)
                adjustAll(link->mlFromGConnector);
            else if (mVertexKind == kLastOfLink)
                adjustAll(link->mlToGConnector);
            int index = -1;
            for (int i = 0; mpVertex && i < link->mlGVertex.size(); ++i) {
                const Vertex* record = link->mlGVertex.at(i)->mpVertex;
                if (record && record->vertexID == mpVertex->vertexID) {
                    index = i;
                    break;
                }
            }
            // The neighbours of an end handle bend the connector's approach too.
            if (index == 1)
                adjustAll(link->mlFromGConnector);
            if (index >= 0 && index == link->mlGVertex.size() - 2)
                adjustAll(link->mlToGConnector);
            if (gpScene && !adjusted.isEmpty()) {
                QList<GConnectorArea*> areas;
                for (GConnector* connector : qAsConst(adjusted)) {
                    for (GConnectorArea* area : qAsConst(gpScene->mlGConnectorArea)) {
                        if (area->mlGConnector.contains(connector) && !areas.contains(area))
                            areas.append(area);
                    }
                }
                for (GConnectorArea* area : qAsConst(areas))
                    area->unitGConnectors();
            }
        }
        if (scene() && scene()->mouseGrabberItem() == this)
            mbMoved = true;
        else
            gRoutingTools.init();
    } else if (mpGReduceSpeedArea) {
        if (mpVertex) {
            mpVertex->x = position.x();
            mpVertex->y = position.y();
        }
        if (vertexSeams().adjustReduceSpeedArea)
            vertexSeams().adjustReduceSpeedArea(mpGReduceSpeedArea);
    } else if (mpGBusStation) {
        if (mpVertex) {
            mpVertex->x = position.x();
            mpVertex->y = position.y();
        }
        if (vertexSeams().adjustBusStation)
            vertexSeams().adjustBusStation(mpGBusStation);
    } else if (mpCustomerObject) {
        if (mpVertex) {
            mpVertex->x = position.x();
            mpVertex->y = position.y();
        }
        mpCustomerObject->adjust();
    }
    return QGraphicsObject::itemChange(change, value);
}

void GVertex::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (mpGLink) {
        mbMoved = false;
        if (mpVertex) {
            if (!mpOldVertex)
                mpOldVertex = new Vertex();
            Net::copyVertex(mpVertex, mpOldVertex);
        }
        mIndexInLink = -1;
        for (int i = 0; i < mpGLink->mlGVertex.size(); ++i) {
            if (mpGLink->mlGVertex.at(i)->mpVertex == mpVertex) {
                mIndexInLink = i;
                break;
            }
        }
    }
    if (scene())
        scene()->clearSelection();
    mPressPos = event->scenePos();
    setFlag(ItemIsMovable, !gNetDisplayConfig.mbSimuRunning);
    if (mpGLink) {
        // Cached pixmaps would lag behind the drag.
        if (mpGLink->cacheMode() != NoCache)
            mpGLink->setCacheMode(NoCache);
        if (mpGLink->mpCenterLine && mpGLink->mpCenterLine->cacheMode() != NoCache)
            mpGLink->mpCenterLine->setCacheMode(NoCache);
        const ListHash<GLane*> lanes = mpGLink->mlGLane;
        for (GLane* lane : lanes) {
            if (lane && lane->cacheMode() != NoCache)
                lane->setCacheMode(NoCache);
        }
    }
    update();
    QGraphicsObject::mousePressEvent(event);
}

void GVertex::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF releasePos = event->scenePos();
    if (releasePos == mPressPos) {   // QPointF equality is fuzzy
        mIndexInLink = -1;
        mbMoved = false;
        return;
    }
    if (gpView)
        gpView->vertexMouseRelease(this, mPressPos, releasePos);
    if (mpGLink)
        commitLinkMove(releasePos);
    if (mbMoved) {
        gRoutingTools.init();
        mbMoved = false;
    }
    mIndexInLink = -1;
    if (mbBorderSnap && (event->modifiers() & Qt::ControlModifier) && scene())
        snapToLinkBorder();
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}

void GVertex::commitLinkMove(const QPointF& releasePos)
{
    GLink* link = mpGLink;
    link->adjust(true);
    const QList<GConnector*> connectors = connectorsOf(link->mlFromGConnector) + connectorsOf(link->mlToGConnector);

    // Detach the link's connectors from their junction areas; emptied areas go.
    if (gpScene) {
        QList<GConnectorArea*> emptied;
        for (GConnector* connector : connectors) {
            const QList<GConnectorArea*> areas = gpScene->mlGConnectorArea;
            for (int a = areas.size() - 1; a >= 0; --a) {
                GConnectorArea* area = areas.at(a);
                const bool held = area->mlGConnector.removeAll(connector) > 0;
                if (held && connector->mpGConnectorArea == area)
                    connector->mpGConnectorArea = nullptr;
                if (area->mlGConnector.isEmpty()) {
                    if (!emptied.contains(area))
                        emptied.append(area);
                    continue;
                }
                bool touched = held;
                for (GConnector* other : qAsConst(area->mlGConnector)) {
                    if (touched)
                        break;
                    touched = other->mpFromGLink == link || other->mpToGLink == link;
                }
                if (touched)
                    area->unitGConnectors();
            }
        }
        for (GConnectorArea* area : qAsConst(emptied)) {
            if (!gpScene->mlGConnectorArea.contains(area))
                continue;
            gpScene->removeItem(area);
            gpScene->mlGConnectorArea.removeOne(area);
            gpScene->mlRemovedGConnectorArea.append(area);
        }
    }

    // Rebuild and regroup the connectors; warn once about any shorter than one step.
    const double stepLength = stepLengthMetres();
    bool warn = false;
    for (GConnector* connector : connectors) {
        connector->buildGLaneConnectors();
        connector->adjust();
        if (connector->mpFromGLink)
            connector->mpFromGLink->adjustToConnectorArea(false);
        if (connector->mpToGLink)
            connector->mpToGLink->adjustFromConnectorArea(true);
        if (gpScene)
            gpScene->update(gpView ? gpView->sceneRect() : gpScene->sceneRect());
        if (stepLength > connector->length(UnitOfMeasure::Metric))
            warn = true;
    }
    if (warn)
        warnShortConnector(stepLength);

    // Items on lane connectors that the rebuild replaced move to the new ones or go.
    if (gpScene)
        gpScene->removeItemsByGLaneConnector(link, nullptr);

    CustomerNet* hooks = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
    if (hooks && mpVertex) {
        for (int i = 0; i < link->mlGVertex.size(); ++i) {
            const Vertex* record = link->mlGVertex.at(i)->mpVertex;
            if (record && record->vertexID == mpVertex->vertexID) {
                hooks->afterLinkVertexMove(link, i, mPressPos, releasePos);
                break;
            }
        }
    }

    // One undo record per drag; it owns the backup from now on.
    if (mpOldVertex && gpScene) {
        auto* item = new ModifiedItem{mpOldVertex, kType, mpVertex ? mpVertex->vertexID : 0, QPointF(0.0, 0.0),
                                      ModifiedItem::kDataChanged};
        gpScene->appendOper(new OneOper(netTextTable()[kTextVertexMoved], item));
        mpOldVertex = nullptr;
    }
}

void GVertex::snapToLinkBorder()
{
    const QPointF Q = scenePos();
    const QRectF box(Q.x() - kSnapBox, Q.y() - kSnapBox, 2.0 * kSnapBox, 2.0 * kSnapBox);
    QList<GLink*> links;
    for (QGraphicsItem* item : scene()->items(box, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder)) {
        if (item->type() != GLink::kType)
            continue;
        auto* link = static_cast<GLink*>(item);
        if (!links.contains(link))
            links.append(link);
    }
    bool found = false;
    QPointF best;
    double best2 = 0.0;
    auto consider = [&](const QList<QPointF>& border) {
        if (border.size() <= 1)
            return;
        QPointF F;
        int index = -1;
        gGeometryTools.getNearestProofFromPointToPoints(Q, &border, F, index, 0);
        if (index < 0)
            return;
        const QPointF d = F - Q;
        const double dist2 = d.x() * d.x() + d.y() * d.y();
        if (!found || dist2 < best2) {
            found = true;
            best = F;
            best2 = dist2;
        }
    };
    for (GLink* link : qAsConst(links)) {
        consider(link->mlLeftBreakPoint);
        consider(link->mlRightBreakPoint);
        if (found && best2 < kExactHit2)
            break;
    }
    if (found && best2 < kSnapDist2)
        setPos(parentItem() ? parentItem()->mapFromScene(best) : best);
}

bool GVertex::hasAnyLinkLaneJsonPoints() const
{
    if (!mpGLink || !mpGLink->mpLink)
        return false;
    const Link* record = mpGLink->mpLink;
    if (!record->centerLinePointsJson.isEmpty() || !record->leftBreakPointsJson.isEmpty()
        || !record->rightBreakPointsJson.isEmpty())
        return true;
    for (const Lane* lane : record->mlLane) {
        if (lane && (!lane->centerLinePointsJson.isEmpty() || !lane->leftBreakPointsJson.isEmpty()
                     || !lane->rightBreakPointsJson.isEmpty()))
            return true;
    }
    return false;
}

void GVertex::syncLinkLaneJsonPoints(double dx, double dy)
{
    if (!mpGLink || !mpGLink->mpLink || !mpVertex)
        return;
    if (std::abs(dx) <= 1e-12 && std::abs(dy) <= 1e-12)
        return;
    if (!hasAnyLinkLaneJsonPoints())
        return;
    const QList<GVertex*>& handles = mpGLink->mlGVertex;
    int i = mIndexInLink;
    if (i < 0 || i >= handles.size() || handles.at(i)->mpVertex != mpVertex) {
        i = -1;
        for (int k = 0; k < handles.size(); ++k) {
            if (handles.at(k)->mpVertex == mpVertex) {
                i = k;
                break;
            }
        }
    }
    if (i < 0)
        return;
    mIndexInLink = i;
    const double z = mpVertex->z;
    Link* record = mpGLink->mpLink;
    shiftPoint(record->centerLinePointsJson, i, dx, dy, &z);
    shiftPoint(record->leftBreakPointsJson, i, dx, dy, nullptr);
    shiftPoint(record->rightBreakPointsJson, i, dx, dy, nullptr);
    for (Lane* lane : record->mlLane) {
        if (!lane)
            continue;
        shiftPoint(lane->centerLinePointsJson, i, dx, dy, &z);
        shiftPoint(lane->leftBreakPointsJson, i, dx, dy, nullptr);
        shiftPoint(lane->rightBreakPointsJson, i, dx, dy, nullptr);
    }
}
