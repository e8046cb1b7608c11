// Moving and rescaling links and connectors with their stored lane geometry.
#include "VELK_NET/edit/CopyTools.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QtDebug>

#include <cmath>
#include <functional>

namespace CopyToolsMove {

constexpr int kTextNetMoved = 103;          // "移动当前路网完成"
constexpr double kNoShift = 1e-12;          // scene units: below this a vertex has not moved

using PointMap = std::function<QVector3D(const QVector3D&)>;

QList<QVector3D> mapped(const QList<QVector3D>& points, const PointMap& map)
{
    QList<QVector3D> result;
    result.reserve(points.size());
    for (const QVector3D& p : points)
        result.append(map(p));
    return result;
}

QMap<QString, QList<QVector3D>> laneMap(const QList<QVector3D>& centre, const QList<QVector3D>& left,
                                        const QList<QVector3D>& right, const PointMap& map)
{
    QMap<QString, QList<QVector3D>> lanePoints;
    lanePoints.insert(QStringLiteral("center"), mapped(centre, map));
    lanePoints.insert(QStringLiteral("left"), mapped(left, map));
    lanePoints.insert(QStringLiteral("right"), mapped(right, map));
    return lanePoints;
}

// x and y shifted in double precision, stored back as single precision.
PointMap shift(const QPointF& offset)
{
    return [offset](const QVector3D& p) {
        return QVector3D(float(double(p.x()) + offset.x()), float(double(p.y()) + offset.y()), p.z());
    };
}

// x, y and z divided in double precision, stored back as single precision.
PointMap divide(double factor)
{
    return [factor](const QVector3D& p) {
        return QVector3D(float(double(p.x()) / factor), float(double(p.y()) / factor), float(double(p.z()) / factor));
    };
}

bool linkHasStoredLanes(const GLink* link)
{
    return link->mpLink && !link->mpLink->centerLinePointsJson.isEmpty();
}

bool connectorHasStoredLanes(const GConnector* connector)
{
    for (const GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        if (laneConnector && laneConnector->mpLaneConnector
            && !laneConnector->mpLaneConnector->centerLinePointsJson.isEmpty())
            return true;
    }
    return false;
}

// The link's lanes rebuilt from their own points passed through map, and the
// records' JSON written from the result.
void remapLinkLanes(GLink* link, const PointMap& map)
{
    QList<QMap<QString, QList<QVector3D>>> maps;
    const QList<GLane*> lanes = link->mlGLane.toList();
    for (GLane* lane : lanes)
        maps.append(laneMap(lane->mlCenterPoint3D, lane->mlLeftBreakPoint3D, lane->mlRightBreakPoint3D, map));
    link->reBuildGLanes(maps);
    for (GLane* lane : link->mlGLane.toList())
        lane->buildJsonPoints();
    link->buildJsonPoints();
}

void remapConnectorLanes(GConnector* connector, const PointMap& map)
{
    QList<QMap<QString, QList<QVector3D>>> maps;
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector))
        maps.append(laneMap(laneConnector->mlCenterPoint3D, laneConnector->mlLeftBreakPoint3D,
                            laneConnector->mlRightBreakPoint3D, map));
    connector->reBuildGLaneConnectors(maps);
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector))
        laneConnector->buildJsonPoints();
}

// Element index of "data" shifted by (dx, dy); z set when withZ. An empty
// object or an index outside the array is left as it is.
void shiftJsonPoint(QJsonObject& object, int index, double dx, double dy, bool withZ, double z)
{
    if (object.isEmpty())
        return;
    QJsonArray data = object.value(QStringLiteral("data")).toArray();
    if (index < 0 || index >= data.size())
        return;
    QJsonObject point = data.at(index).toObject();
    point.insert(QStringLiteral("x"), point.value(QStringLiteral("x")).toDouble(0.0) + dx);
    point.insert(QStringLiteral("y"), point.value(QStringLiteral("y")).toDouble(0.0) + dy);
    if (withZ)
        point.insert(QStringLiteral("z"), z);
    data.replace(index, point);
    object.insert(QStringLiteral("data"), data);
}

bool validFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0;
}

} // namespace CopyToolsMove

void CopyTools::moveGLink(GLink* link, QPointF offset, bool bMove)
{
    if (!link || !bMove)
        return;
    QList<QVector3D> points;
    for (GVertex* vertex : qAsConst(link->mlGVertex)) {
        if (!vertex)
            continue;
        if (Vertex* record = vertex->mpVertex) {
            record->x += offset.x();
            record->y += offset.y();
            vertex->setPos(record->x, record->y);
        } else {
            vertex->setPos(vertex->pos() + offset);
        }
        points.append(vertex->toVector3D());
    }
    link->mlCenterPoint3D = points;
    if (!CopyToolsMove::linkHasStoredLanes(link)) {
        link->mlCenterPoint.clear();
        link->getPointList(link->mlCenterPoint);
        link->calculateLeftBreakPoints();
        link->calculateRightBreakPoints();
    } else {
        CopyToolsMove::remapLinkLanes(link, CopyToolsMove::shift(offset));
    }
    link->adjustForMoving();
    gRoutingTools.init();
}

void CopyTools::moveGLinks(QList<GLink*>, QPointF, bool)
{
}

void CopyTools::moveGConnector(GConnector* connector, QPointF offset, bool bMove)
{
    if (!connector)
        return;
    const bool stored = CopyToolsMove::connectorHasStoredLanes(connector);
    if (!bMove)
        return;
    if (stored)
        CopyToolsMove::remapConnectorLanes(connector, CopyToolsMove::shift(offset));
    connector->adjust();
}

void CopyTools::moveConnectorWithLinks(GConnector* connector, const QList<GLink*>& movedLinks, QPointF offset)
{
    if (!connector)
        return;
    if (movedLinks.contains(connector->mpFromGLink) && movedLinks.contains(connector->mpToGLink)) {
        moveGConnector(connector, offset, true);
        return;
    }
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
        if (LaneConnector* record = laneConnector ? laneConnector->mpLaneConnector : nullptr) {
            record->centerLinePointsJson = QJsonObject();
            record->leftBreakPointsJson = QJsonObject();
            record->rightBreakPointsJson = QJsonObject();
        }
    }
    connector->adjust();
}

void CopyTools::moveCurrNet(QPointF offset, bool bMove)
{
    if (gpScene) {
        const QList<GLink*> links = gpScene->mlGLink.toList();
        for (GLink* link : links)
            moveGLink(link, offset, bMove);
        const QList<GDecisionPoint*> points = gpScene->mlGDecisionPoint.toList();
        for (GDecisionPoint* point : points) {
            DecisionPoint* record = point ? point->mpDecisionPoint : nullptr;
            if (!record)
                continue;
            record->X += offset.x();
            record->Y += offset.y();
            if (bMove)
                point->setPos(record->X, record->Y);
        }
    }
    const QString text = netTextTable()[CopyToolsMove::kTextNetMoved];
    if (gpView) {
        // Through the one message seam, so a headless run never blocks.
        MessageSeam::Message message;
        message.text = text;
        message.icon = QMessageBox::Information;
        message.buttons = QMessageBox::Ok;
        MessageSeam::exec(message);
    } else {
        qInfo().noquote() << text;
    }
}

void CopyTools::zoomGLink(GLink* link, double factor)
{
    if (!link || !CopyToolsMove::validFactor(factor))
        return;
    link->mlCenterPoint3D.clear();
    for (GVertex* vertex : qAsConst(link->mlGVertex)) {
        if (!vertex || !vertex->mpVertex)
            continue;
        Vertex* record = vertex->mpVertex;
        record->x /= factor;
        record->y /= factor;
        record->z /= factor;
        vertex->setPos(record->x, record->y);
        link->mlCenterPoint3D.append(vertex->toVector3D());
    }
    link->calculateLeftBreakPoints();
    link->calculateRightBreakPoints();
    if (CopyToolsMove::linkHasStoredLanes(link))
        CopyToolsMove::remapLinkLanes(link, CopyToolsMove::divide(factor));
    link->adjustForMoving();
}

void CopyTools::zoomGConnector(GConnector* connector, double factor)
{
    if (!connector || !CopyToolsMove::validFactor(factor))
        return;
    if (CopyToolsMove::connectorHasStoredLanes(connector))
        CopyToolsMove::remapConnectorLanes(connector, CopyToolsMove::divide(factor));
    connector->adjust();
}

void CopyTools::syncLinkLaneJsonPointsByVertex(GLink* link, Vertex* vertex, double dx, double dy, double z)
{
    if (!link || !vertex)
        return;
    if (std::abs(dx) <= CopyToolsMove::kNoShift && std::abs(dy) <= CopyToolsMove::kNoShift)
        return;
    int index = -1;
    for (int i = 0; i < link->mlGVertex.size(); ++i) {
        if (link->mlGVertex.at(i) && link->mlGVertex.at(i)->mpVertex == vertex) {
            index = i;
            break;
        }
    }
    Link* record = link->mpLink;
    if (index < 0 || !record)
        return;
    CopyToolsMove::shiftJsonPoint(record->centerLinePointsJson, index, dx, dy, true, z);
    CopyToolsMove::shiftJsonPoint(record->leftBreakPointsJson, index, dx, dy, false, 0.0);
    CopyToolsMove::shiftJsonPoint(record->rightBreakPointsJson, index, dx, dy, false, 0.0);
    for (Lane* lane : qAsConst(record->mlLane)) {
        if (!lane)
            continue;
        CopyToolsMove::shiftJsonPoint(lane->centerLinePointsJson, index, dx, dy, true, z);
        CopyToolsMove::shiftJsonPoint(lane->leftBreakPointsJson, index, dx, dy, false, 0.0);
        CopyToolsMove::shiftJsonPoint(lane->rightBreakPointsJson, index, dx, dy, false, 0.0);
    }
}
