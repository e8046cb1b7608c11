#include "VELK_NET/api/NetApiMoves.h"

#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMap>

#include <functional>

namespace {

using PointMap = QMap<QString, QList<QVector3D>>;
using PointChange = std::function<QVector3D(const QVector3D&)>;

// Point lists are single precision; the change is computed in double.
QList<QVector3D> changed(const QList<QVector3D>& points, const PointChange& change)
{
    QList<QVector3D> result;
    result.reserve(points.size());
    for (const QVector3D& point : points)
        result.append(change(point));
    return result;
}

PointMap changedMap(const QList<QVector3D>& centre, const QList<QVector3D>& left, const QList<QVector3D>& right,
                    const PointChange& change)
{
    PointMap map;
    map.insert(QStringLiteral("center"), changed(centre, change));
    map.insert(QStringLiteral("left"), changed(left, change));
    map.insert(QStringLiteral("right"), changed(right, change));
    return map;
}

bool hasStoredLanePoints(GLink* link)
{
    return link->mpLink && !link->mpLink->centerLinePointsJson.isEmpty();
}

bool hasStoredLaneConnectorPoints(GConnector* connector)
{
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        if (laneConnector->mpLaneConnector && !laneConnector->mpLaneConnector->centerLinePointsJson.isEmpty())
            return true;
    }
    return false;
}

// The lanes' stored points changed and written back.
void rebuildLanes(GLink* link, const PointChange& change)
{
    QList<PointMap> maps;
    const ListHash<GLane*> lanes = link->mlGLane;
    for (GLane* lane : lanes)
        maps.append(changedMap(lane->mlCenterPoint3D, lane->mlLeftBreakPoint3D, lane->mlRightBreakPoint3D, change));
    link->reBuildGLanes(maps);
    const ListHash<GLane*> rebuilt = link->mlGLane;
    for (GLane* lane : rebuilt)
        lane->buildJsonPoints();
    link->buildJsonPoints();
}

void changeConnector(GConnector* connector, const PointChange& change)
{
    if (!connector)
        return;
    if (hasStoredLaneConnectorPoints(connector)) {
        QList<PointMap> maps;
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            maps.append(changedMap(laneConnector->mlCenterPoint3D, laneConnector->mlLeftBreakPoint3D,
                                   laneConnector->mlRightBreakPoint3D, change));
        connector->reBuildGLaneConnectors(maps);
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            laneConnector->buildJsonPoints();
    }
    connector->adjust();
}

} // namespace

namespace NetApiMoves {

void moveLink(GLink* link, QPointF offset)
{
    if (!link)
        return;
    QList<QVector3D> centre;
    for (GVertex* vertex : link->mlGVertex) {
        if (!vertex->mpVertex)
            continue;
        vertex->mpVertex->x += offset.x();
        vertex->mpVertex->y += offset.y();
        vertex->setPos(vertex->mpVertex->x, vertex->mpVertex->y);
        centre.append(vertex->toVector3D());
    }
    link->mlCenterPoint3D = centre;
    if (hasStoredLanePoints(link)) {
        rebuildLanes(link, [offset](const QVector3D& p) {
            return QVector3D(float(double(p.x()) + offset.x()), float(double(p.y()) + offset.y()), p.z());
        });
    } else {
        link->mlCenterPoint.clear();
        link->getPointList(link->mlCenterPoint);
        link->calculateLeftBreakPoints();
        link->calculateRightBreakPoints();
    }
    link->adjustForMoving();
    gRoutingTools.init();
}

void moveConnector(GConnector* connector, QPointF offset)
{
    changeConnector(connector, [offset](const QVector3D& p) {
        return QVector3D(float(double(p.x()) + offset.x()), float(double(p.y()) + offset.y()), p.z());
    });
}

void zoomLink(GLink* link, double factor)
{
    if (!link)
        return;
    link->mlCenterPoint3D.clear();
    for (GVertex* vertex : link->mlGVertex) {
        if (!vertex->mpVertex)
            continue;
        vertex->mpVertex->x /= factor;
        vertex->mpVertex->y /= factor;
        vertex->mpVertex->z /= factor;
        vertex->setPos(vertex->mpVertex->x, vertex->mpVertex->y);
        link->mlCenterPoint3D.append(vertex->toVector3D());
    }
    link->calculateLeftBreakPoints();
    link->calculateRightBreakPoints();
    if (hasStoredLanePoints(link)) {
        rebuildLanes(link, [factor](const QVector3D& p) {
            return QVector3D(float(double(p.x()) / factor), float(double(p.y()) / factor),
                             float(double(p.z()) / factor));
        });
    }
    link->adjustForMoving();
}

void zoomConnector(GConnector* connector, double factor)
{
    changeConnector(connector, [factor](const QVector3D& p) {
        return QVector3D(float(double(p.x()) / factor), float(double(p.y()) / factor),
                         float(double(p.z()) / factor));
    });
}

QList<GConnector*> connectorsAt(const QList<GLink*>& links)
{
    QList<GConnector*> connectors;
    for (GLink* link : links) {
        const ListHash<GConnector*> incoming = link->mlFromGConnector;
        const ListHash<GConnector*> outgoing = link->mlToGConnector;
        for (GConnector* connector : incoming) {
            if (!connectors.contains(connector))
                connectors.append(connector);
        }
        for (GConnector* connector : outgoing) {
            if (!connectors.contains(connector))
                connectors.append(connector);
        }
    }
    return connectors;
}

QList<GConnectorArea*> areasHolding(const QList<GConnector*>& connectors)
{
    QList<GConnectorArea*> areas;
    if (!gpScene)
        return areas;
    for (GConnectorArea* area : gpScene->mlGConnectorArea) {
        for (GConnector* connector : connectors) {
            if (area->mlGConnector.contains(connector)) {
                areas.append(area);
                break;
            }
        }
    }
    return areas;
}

void followLinkEnds(GConnector* connector)
{
    if (!connector)
        return;
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        if (LaneConnector* record = laneConnector->mpLaneConnector) {
            record->centerLinePointsJson = QJsonObject();
            record->leftBreakPointsJson = QJsonObject();
            record->rightBreakPointsJson = QJsonObject();
        }
    }
    connector->adjust();
}

void zoomRoads(double factor)
{
    if (!gpScene)
        return;
    QList<GLink*> links;
    const ListHash<GLink*> registry = gpScene->mlGLink;
    for (GLink* link : registry) {
        if (!links.contains(link))
            links.append(link);
    }
    const QList<GConnector*> connectors = connectorsAt(links);
    for (GLink* link : qAsConst(links))
        zoomLink(link, factor);
    for (GConnector* connector : connectors) {
        if (connector->mpFromGLink && connector->mpToGLink && gpScene->mlGLink.value(connector->mpFromGLink->id())
            && gpScene->mlGLink.value(connector->mpToGLink->id()))
            zoomConnector(connector, factor);
        else
            followLinkEnds(connector);
    }
    for (GConnectorArea* area : areasHolding(connectors))
        area->zoomPolygon(factor);
}

} // namespace NetApiMoves
