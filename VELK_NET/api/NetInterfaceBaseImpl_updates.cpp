// Changes of existing links and connectors in place (3D geometry, heights,
// connector attributes), the list of sections, the spatial-grid operations
// and the attributes of the whole network and its scene.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetApiMoves.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/api/NetGrid.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/records/_Connector.h"
#include "VelkInterfaces/records/_Lane.h"
#include "VelkInterfaces/records/_Link.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QVector3D>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using PointMap = QMap<QString, QList<QVector3D>>;

constexpr double kScaleTolerance = 0.00001;

double netScale()
{
    return gNet.config() && gNet.config()->scale > 0.0 ? gNet.config()->scale : 1.0;
}

QList<QVector3D> pointsInScene(const QList<QVector3D>& points, UnitOfMeasure unit)
{
    if (unit != UnitOfMeasure::Metric)
        return points;
    const float scale = float(netScale());
    QList<QVector3D> result;
    for (const QVector3D& point : points)
        result.append(point / scale);
    return result;
}

void clearJsonPoints(_Link& record)
{
    record.centerLinePointsJson = QJsonObject();
    record.leftBreakPointsJson = QJsonObject();
    record.rightBreakPointsJson = QJsonObject();
}

void clearStoredPoints(Link* record)
{
    clearJsonPoints(*record);
    for (Lane* lane : record->mlLane) {
        if (!lane)
            continue;
        lane->centerLinePointsJson = QJsonObject();
        lane->leftBreakPointsJson = QJsonObject();
        lane->rightBreakPointsJson = QJsonObject();
    }
}

void rebuildJsonPoints(GLink* link)
{
    const ListHash<GLane*> lanes = link->mlGLane;
    for (GLane* lane : lanes)
        lane->buildJsonPoints();
    link->buildJsonPoints();
}

void adjustConnectorsAt(GLink* link)
{
    const ListHash<GConnector*> incoming = link->mlFromGConnector;
    const ListHash<GConnector*> outgoing = link->mlToGConnector;
    for (GConnector* connector : outgoing)
        connector->adjust();
    for (GConnector* connector : incoming)
        connector->adjust();
}

void repaintView()
{
    if (gpView && gpScene)
        gpScene->update(gpView->sceneRect());
}

} // namespace

QList<ISection*> NetInterfaceBaseImpl::sections()
{
    QList<ISection*> result;
    if (!gpScene)
        return result;
    const ListHash<GLink*> links = gpScene->mlGLink;
    for (GLink* link : links)
        result.append(link);
    const ListHash<GConnector*> connectors = gpScene->mlGConnector;
    for (GConnector* connector : connectors)
        result.append(connector);
    return result;
}

namespace {

// Merges the given lanes into the link by id: lanes not given leave it, given
// lanes it lacks are made at their position. True when lanes left or came.
bool mergeLanes(NetInterface* net, GLink* item, QList<_Lane>& lanes)
{
    Link* record = item->mpLink;
    bool changed = false;
    const ListHash<GLane*> current = item->mlGLane;
    for (GLane* lane : current) {
        const long id = lane->id();
        const auto given = std::find_if(lanes.cbegin(), lanes.cend(), [id](const _Lane& l) { return l.laneID == id; });
        if (given != lanes.cend()) {
            if (lane->mpLane)
                *lane->mpLane = *given;
        } else {
            gpScene->removeGLane(lane);
            changed = true;
        }
    }
    for (int i = 0; i < lanes.size(); ++i) {
        const long id = lanes.at(i).laneID;
        const bool known = std::any_of(item->mlGLane.begin(), item->mlGLane.end(),
                                       [id](GLane* lane) { return lane->id() == id; });
        if (known)
            continue;
        const long newId = net->getIDByItemName(QStringLiteral("Lane"));
        if (newId <= 0)
            continue;
        lanes[i].laneID = newId;
        auto* lane = new Lane;
        *lane = lanes.at(i);
        lane->laneID = newId;
        lane->linkID = record->linkID;
        lane->serialNumber = i + 1;
        record->mlLane.insert(std::min(i, int(record->mlLane.size())), lane);
        changed = true;
    }
    if (lanes.size() == item->mlGLane.size()) {
        for (int i = 0; i < lanes.size(); ++i) {
            for (GLane* lane : item->mlGLane) {
                if (lane->id() == lanes.at(i).laneID && lane->mpLane)
                    lane->mpLane->serialNumber = i + 1;
            }
        }
        QList<GLane*> ordered = item->mlGLane.toList();
        auto serial = [](GLane* lane) { return lane->mpLane ? lane->mpLane->serialNumber : 0; };
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&serial](GLane* a, GLane* b) { return serial(a) < serial(b); });
        item->mlGLane.clear();
        for (GLane* lane : qAsConst(ordered))
            item->mlGLane.append(lane);
        std::stable_sort(record->mlLane.begin(), record->mlLane.end(), [](Lane* a, Lane* b) {
            return (a ? a->serialNumber : 0) < (b ? b->serialNumber : 0);
        });
    }
    if (changed)
        item->buildGLanes();
    item->adjust(true);
    return changed;
}

// Replaces the link's polyline by the points: the end vertices keep their
// records (their height only when `withHeights`), the middle ones are made
// anew with fresh ids; then the point lists follow the new vertices.
void replaceVertices(NetInterface* net, GLink* item, const QList<QVector3D>& points, bool withHeights)
{
    Link* record = item->mpLink;
    clearStoredPoints(record);
    Vertex* firstVertex = record->mlVertex.first();
    Vertex* lastVertex = record->mlVertex.last();
    for (auto [vertex, point] :
         {std::make_pair(firstVertex, points.first()), std::make_pair(lastVertex, points.last())}) {
        vertex->x = point.x();
        vertex->y = point.y();
        if (withHeights)
            vertex->z = point.z();
    }
    item->mlGVertex.first()->setPos(firstVertex->x, firstVertex->y);
    item->mlGVertex.last()->setPos(lastVertex->x, lastVertex->y);
    for (int i = item->mlGVertex.size() - 2; i >= 1; --i)
        delete item->mlGVertex.takeAt(i);
    for (int i = record->mlVertex.size() - 2; i >= 1; --i)
        delete record->mlVertex.takeAt(i);
    int at = 1;
    for (int j = 1; j + 1 < points.size(); ++j) {
        const long id = net->getIDByItemName(QStringLiteral("Vertex"));
        if (id <= 0)
            continue;
        auto* vertex = new Vertex(id, points.at(j).x(), points.at(j).y());
        vertex->z = withHeights ? points.at(j).z() : 0.0;
        record->mlVertex.insert(at, vertex);
        item->mlGVertex.insert(at, new GVertex(item, vertex));
        ++at;
    }
    // The point lists follow the new vertices before anything is derived from them.
    item->mlCenterPoint.clear();
    item->mlCenterPoint3D.clear();
    if (!withHeights) {
        // A plane line starts every point list afresh.
        item->mlLeftBreakPoint.clear();
        item->mlRightBreakPoint.clear();
        item->mlLeftBreakPoint3D.clear();
        item->mlRightBreakPoint3D.clear();
    }
    item->getPointList(item->mlCenterPoint);
    for (GVertex* vertex : item->mlGVertex)
        item->mlCenterPoint3D.append(vertex->toVector3D());
    item->calculateLeftBreakPoints();
    item->calculateRightBreakPoints();
    item->buildLeftRightCenterPoints();
}

} // namespace

ILink* NetInterfaceBaseImpl::updateLink(_Link link, QList<_Lane> lanes, QList<QPointF> points, UnitOfMeasure unit)
{
    if (unit == UnitOfMeasure::Metric) {
        for (QPointF& point : points)
            point /= netScale();
    }
    GLink* item = gpScene ? gpScene->findGLinkByLinkID(link.linkID) : nullptr;
    if (!item || !item->mpLink)
        return nullptr;
    const bool replaceGeometry = points.size() > 1 && item->mlGVertex.size() >= 2 && item->mpLink->mlVertex.size() >= 2;
    if (!SimuEditGate::runEdit([&] {
            if (gpView)
                gpView->setCurrentItem(nullptr);
            *item->mpLink = link;
            const bool lanesChanged = !lanes.isEmpty() && mergeLanes(this, item, lanes);
            // Raised for the geometry work unless already up (then left as it is).
            const bool raise = gpView && !gpView->isMovingItems();
            if (raise)
                gpView->setMovingItems(true);
            bool storedLines = false;
            if (replaceGeometry) {
                storedLines = !item->mpLink->centerLinePointsJson.isEmpty();
                QList<QVector3D> plane;
                for (const QPointF& point : qAsConst(points))
                    plane.append(QVector3D(float(point.x()), float(point.y()), 0.0f));
                replaceVertices(this, item, plane, false);
            }
            if (raise)
                gpView->setMovingItems(false);
            item->adjust(true);
            // The lanes follow the new line only once the link is adjusted:
            // the stored lane lines are built from them afterwards.
            if (storedLines)
                rebuildJsonPoints(item);
            if (replaceGeometry || lanesChanged) {
                NetApiScene::refitItemsOnLanes(item);
                gpScene->removeItemsByGLaneConnector(item, nullptr);
                adjustConnectorsAt(item);
            }
        }))
        return nullptr;
    repaintView();
    return item;
}

void NetInterfaceBaseImpl::updateLink3DWithPoints(ILink* link, QList<QVector3D> points, UnitOfMeasure unit)
{
    const QList<QVector3D> converted = pointsInScene(points, unit);
    GLink* item = GLink::iToGLink(link);
    if (converted.size() < 2 || !item || !item->mpLink || item->mlGVertex.size() < 2)
        return;
    SimuEditGate::runEdit([&] {
        replaceVertices(this, item, converted, true);
        rebuildJsonPoints(item);
        item->adjust(true);
        NetApiScene::refitItemsOnLanes(item);
        gpScene->removeItemsByGLaneConnector(item, nullptr);
        adjustConnectorsAt(item);
        item->adjustFromConnectorArea(true);
        item->adjustToConnectorArea(true);
    });
    repaintView();
}

void NetInterfaceBaseImpl::updateLinkAndLane3DWithPoints(ILink* link, QList<QVector3D> centerPoints,
                                                         QList<PointMap> lanesWithPoints, UnitOfMeasure unit)
{
    const QList<QVector3D> converted = pointsInScene(centerPoints, unit);
    QList<PointMap> lanes;
    for (const PointMap& map : lanesWithPoints) {
        PointMap scene;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            scene.insert(it.key(), pointsInScene(it.value(), unit));
        lanes.append(scene);
    }
    GLink* item = GLink::iToGLink(link);
    if (!item)
        return;
    updateLink3DWithPoints(link, converted, UnitOfMeasure::Default);
    SimuEditGate::runEdit([&] {
        item->reBuildGLanes(lanes);
        rebuildJsonPoints(item);
    });
}

void NetInterfaceBaseImpl::updateLinkV3z(ILink* link, QList<double> elevations, UnitOfMeasure unit)
{
    GLink* item = GLink::iToGLink(link);
    if (!item || !item->mpLink)
        return;
    QList<double> heights;
    for (double height : elevations)
        heights.append(unit == UnitOfMeasure::Metric ? height / netScale() : height);
    if (heights.size() != item->mlGVertex.size())
        return;
    SimuEditGate::runEdit([&] {
        const int n = heights.size();
        for (int i = 0; i < n; ++i) {
            const float z = float(heights.at(i));
            if (Vertex* vertex = item->mlGVertex.at(i)->mpVertex)
                vertex->z = heights.at(i);
            if (i < item->mlCenterPoint3D.size())
                item->mlCenterPoint3D[i].setZ(z);
            if (item->mlLeftBreakPoint3D.size() == n)
                item->mlLeftBreakPoint3D[i].setZ(z);
            if (item->mlRightBreakPoint3D.size() == n)
                item->mlRightBreakPoint3D[i].setZ(z);
        }
        item->buildJsonPoints();
        const ListHash<GLane*> lanes = item->mlGLane;
        for (GLane* lane : lanes) {
            // A lane list shorter than the vertices keeps its points past its end.
            for (QList<QVector3D>* points :
                 {&lane->mlCenterPoint3D, &lane->mlLeftBreakPoint3D, &lane->mlRightBreakPoint3D}) {
                for (int i = 0; i < n && i < points->size(); ++i)
                    (*points)[i].setZ(float(heights.at(i)));
            }
            lane->buildJsonPoints();
        }
    });
}

IConnector* NetInterfaceBaseImpl::updateConnector(_Connector connector)
{
    GConnector* item = gpScene ? gpScene->findGConnectorByConnID(connector.connID) : nullptr;
    if (!item || !item->mpConnector)
        return nullptr;
    if (!SimuEditGate::runEdit([&] {
            *item->mpConnector = connector;
            item->adjust();
        }))
        return nullptr;
    return item;
}

void NetInterfaceBaseImpl::buildNetGrid(double cellSize, UnitOfMeasure)
{
    // Always metres, clamped to 1 .. 100.
    gNetGrid.build(std::min(std::max(cellSize, 1.0), 100.0));
}

QList<ISection*> NetInterfaceBaseImpl::findSectionOn1Cell(QPointF point, UnitOfMeasure unit)
{
    return gNetGrid.find1grid(unit == UnitOfMeasure::Metric ? point / sceneScale() : point);
}

QList<ISection*> NetInterfaceBaseImpl::findSectionOn4Cell(QPointF point, UnitOfMeasure unit)
{
    return gNetGrid.find4grid(unit == UnitOfMeasure::Metric ? point / sceneScale() : point);
}

QList<ISection*> NetInterfaceBaseImpl::findSectionOn9Cell(QPointF point, UnitOfMeasure unit)
{
    return gNetGrid.find9grid(unit == UnitOfMeasure::Metric ? point / sceneScale() : point);
}

QList<Online::Location> NetInterfaceBaseImpl::locateOnSections(QPointF point, QList<ISection*> sections,
                                                               double refDist, UnitOfMeasure unit)
{
    if (unit == UnitOfMeasure::Metric) {
        point /= sceneScale();
        refDist /= sceneScale();
    }
    return gNetGrid.locationOnSections(point, sections, refDist);
}

QList<Online::Location> NetInterfaceBaseImpl::locateOnCrid(QPointF point, int n, UnitOfMeasure unit)
{
    return gNetGrid.locateOnCrid(unit == UnitOfMeasure::Metric ? point / sceneScale() : point, n);
}

double NetInterfaceBaseImpl::sceneScale()
{
    return gNet.config() ? gNet.config()->scale : 1.0;
}

double NetInterfaceBaseImpl::sceneWidth(UnitOfMeasure unit)
{
    if (!gNet.config())
        return 0.0;
    return gNet.config()->sceneWidth * (unit == UnitOfMeasure::Metric ? gNet.config()->scale : 1.0);
}

double NetInterfaceBaseImpl::sceneHeigth(UnitOfMeasure unit)
{
    if (!gNet.config())
        return 0.0;
    return gNet.config()->sceneHeight * (unit == UnitOfMeasure::Metric ? gNet.config()->scale : 1.0);
}

void NetInterfaceBaseImpl::setSceneSize(double, double, UnitOfMeasure)
{
    // The user interface's network implementation sizes the scene.
}

void NetInterfaceBaseImpl::setPixelRatio(double scale)
{
    Configuration* config = gNet.config();
    if (!config)
        return;
    const double old = config->scale;
    if (std::fabs(scale - old) > kScaleTolerance && old > 0.0 && scale > 0.0 && gpScene) {
        SimuEditGate::runEdit([&] {
            config->scale = scale;
            NetApiMoves::zoomRoads(scale / old);
        });
    }
    NetApiScene::setSceneRectByConfig();
}

double NetInterfaceBaseImpl::roadNetArea()
{
    return NetApiScene::roadNetArea();
}

IRoadNet* NetInterfaceBaseImpl::setNetAttrs(QString name, QString sourceType, QPointF centerPoint,
                                            QString backgroundUrl, QJsonObject otherAttrs, UnitOfMeasure unit)
{
    if (unit == UnitOfMeasure::Metric)
        centerPoint /= sceneScale();
    if (!DBTools::updateNet(gDB, gNet.netId, name, centerPoint, sourceType, backgroundUrl, otherAttrs, true))
        return nullptr;
    gNet.name = name;
    gNet.sourceType = sourceType;
    gNet.otherAttrsJson = QString::fromLocal8Bit(QJsonDocument(otherAttrs).toJson(QJsonDocument::Compact));
    return &gNet;
}

void NetInterfaceBaseImpl::setBackgroundMapVisible(bool visible)
{
    if (!gNet.config())
        return;
    gNet.config()->showBackgroundMap = visible;
    NetApiScene::setBackgroundMapVisible(visible);
}

void NetInterfaceBaseImpl::setNetGridVisible(bool visible)
{
    if (!gNet.config())
        return;
    gNet.config()->showGrid = visible;
    NetApiScene::setGridVisible(visible);
}

bool NetInterfaceBaseImpl::updateLayerInfo(long id, QString name, double height, bool visible, bool locked)
{
    return gpLayerManager && gpLayerManager->updateLayerInfo(id, name, height, visible, locked);
}
