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
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/records/_Connector.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QVector3D>

#include <algorithm>
#include <cmath>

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

void NetInterfaceBaseImpl::updateLink3DWithPoints(ILink* link, QList<QVector3D> points, UnitOfMeasure unit)
{
    const QList<QVector3D> converted = pointsInScene(points, unit);
    GLink* item = GLink::iToGLink(link);
    if (converted.size() < 2 || !item || !item->mpLink || item->mlGVertex.size() < 2)
        return;
    SimuEditGate::runEdit([&] {
        Link* record = item->mpLink;
        clearStoredPoints(record);
        const QVector3D first = converted.first();
        const QVector3D last = converted.last();
        Vertex* firstVertex = record->mlVertex.first();
        Vertex* lastVertex = record->mlVertex.last();
        firstVertex->x = first.x();
        firstVertex->y = first.y();
        firstVertex->z = first.z();
        lastVertex->x = last.x();
        lastVertex->y = last.y();
        lastVertex->z = last.z();
        GVertex* firstItem = item->mlGVertex.first();
        GVertex* lastItem = item->mlGVertex.last();
        firstItem->setPos(first.x(), first.y());
        lastItem->setPos(last.x(), last.y());
        // Middle vertices are replaced; each new one takes a fresh id.
        for (int i = item->mlGVertex.size() - 2; i >= 1; --i)
            delete item->mlGVertex.takeAt(i);
        for (int i = record->mlVertex.size() - 2; i >= 1; --i)
            delete record->mlVertex.takeAt(i);
        int at = 1;
        for (int j = 1; j + 1 < converted.size(); ++j) {
            const long id = getIDByItemName(QStringLiteral("Vertex"));
            if (id <= 0)
                continue;
            auto* vertex = new Vertex(id, converted.at(j).x(), converted.at(j).y());
            vertex->z = converted.at(j).z();
            record->mlVertex.insert(at, vertex);
            item->mlGVertex.insert(at, new GVertex(item, vertex));
            ++at;
        }
        // The point lists follow the new vertices before anything is derived from them.
        item->mlCenterPoint.clear();
        item->getPointList(item->mlCenterPoint);
        item->mlCenterPoint3D.clear();
        for (GVertex* vertex : item->mlGVertex)
            item->mlCenterPoint3D.append(vertex->toVector3D());
        item->calculateLeftBreakPoints();
        item->calculateRightBreakPoints();
        item->buildLeftRightCenterPoints();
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
            const double ratio = scale / old;
            QList<GLink*> links;
            const ListHash<GLink*> registry = gpScene->mlGLink;
            for (GLink* link : registry) {
                if (!links.contains(link))
                    links.append(link);
            }
            const QList<GConnector*> connectors = NetApiMoves::connectorsAt(links);
            for (GLink* link : qAsConst(links))
                NetApiMoves::zoomLink(link, ratio);
            for (GConnector* connector : connectors) {
                if (connector->mpFromGLink && connector->mpToGLink
                    && gpScene->mlGLink.value(connector->mpFromGLink->id())
                    && gpScene->mlGLink.value(connector->mpToGLink->id()))
                    NetApiMoves::zoomConnector(connector, ratio);
                else
                    NetApiMoves::followLinkEnds(connector);
            }
            for (GConnectorArea* area : NetApiMoves::areasHolding(connectors))
                area->zoomPolygon(ratio);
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
