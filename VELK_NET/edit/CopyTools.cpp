#include "VELK_NET/edit/CopyTools.h"

#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"

#include <QtCore/QMap>

namespace CopyToolsMove {

// x and y shifted in double precision, stored back as single precision.
QList<QVector3D> shifted(const QList<QVector3D>& points, const QPointF& offset)
{
    QList<QVector3D> result;
    result.reserve(points.size());
    for (const QVector3D& p : points)
        result.append(QVector3D(float(double(p.x()) + offset.x()), float(double(p.y()) + offset.y()), p.z()));
    return result;
}

QMap<QString, QList<QVector3D>> laneMap(const QList<QVector3D>& centre, const QList<QVector3D>& left,
                                        const QList<QVector3D>& right, const QPointF& offset)
{
    QMap<QString, QList<QVector3D>> map;
    map.insert(QStringLiteral("center"), shifted(centre, offset));
    map.insert(QStringLiteral("left"), shifted(left, offset));
    map.insert(QStringLiteral("right"), shifted(right, offset));
    return map;
}

} // namespace CopyToolsMove

using namespace CopyToolsMove;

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
    const bool stored = link->mpLink && !link->mpLink->centerLinePointsJson.isEmpty();
    if (!stored) {
        link->mlCenterPoint.clear();
        link->getPointList(link->mlCenterPoint);
        link->calculateLeftBreakPoints();
        link->calculateRightBreakPoints();
    } else {
        QList<QMap<QString, QList<QVector3D>>> maps;
        const ListHash<GLane*> lanes = link->mlGLane;
        for (GLane* lane : lanes)
            maps.append(laneMap(lane->mlCenterPoint3D, lane->mlLeftBreakPoint3D, lane->mlRightBreakPoint3D, offset));
        link->reBuildGLanes(maps);
        for (GLane* lane : lanes)
            lane->buildJsonPoints();
        link->buildJsonPoints();
    }
    link->adjustForMoving();
    gRoutingTools.init();
}

void CopyTools::moveGConnector(GConnector* connector, QPointF offset, bool bMove)
{
    if (!connector || !bMove)
        return;
    bool stored = false;
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
        if (laneConnector && laneConnector->mpLaneConnector
            && !laneConnector->mpLaneConnector->centerLinePointsJson.isEmpty()) {
            stored = true;
            break;
        }
    }
    if (stored) {
        QList<QMap<QString, QList<QVector3D>>> maps;
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector))
            maps.append(laneMap(laneConnector->mlCenterPoint3D, laneConnector->mlLeftBreakPoint3D,
                                laneConnector->mlRightBreakPoint3D, offset));
        connector->reBuildGLaneConnectors(maps);
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector))
            laneConnector->buildJsonPoints();
    }
    connector->adjust();
}
