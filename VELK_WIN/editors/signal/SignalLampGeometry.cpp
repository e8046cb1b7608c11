#include "VELK_WIN/editors/signal/SignalLampGeometry.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/ILink.h"

#include <QtCore/QtMath>

namespace SignalLampGeometry {

QList<QPointF> centreLine(ILaneObject* pLaneObject)
{
    if (auto* lane = dynamic_cast<GLane*>(pLaneObject))
        return lane->centerPoints() ? *lane->centerPoints() : QList<QPointF>();
    return pLaneObject ? pLaneObject->centerBreakPoints() : QList<QPointF>();
}

double sectionZ(ILaneObject* pLaneObject)
{
    if (auto* lane = dynamic_cast<GLane*>(pLaneObject))
        return lane->link() ? lane->link()->z() : 0.0;
    if (auto* laneConnector = dynamic_cast<GLaneConnector*>(pLaneObject))
        return laneConnector->connector() ? laneConnector->connector()->z() : 0.0;
    return 0.0;
}

QPointF pointAt(const QList<QPointF>& line, double s, QPointF fallback)
{
    QPointF point;
    int index = -1;
    if (line.isEmpty() || !gGeometryTools.getPointAndIndexByPointAndDist(line.first(), s, line, point, index))
        return fallback;
    return point;
}

double netScale()
{
    const Configuration* config = gNet.config();
    return config && config->scale > 0.0 ? config->scale : 1.0;
}

QPainterPath directionArrowPath(const QLineF& line, double u)
{
    const double theta = qDegreesToRadians(-line.angle());
    const QPointF start = line.p1();
    const QPointF tip = line.p2();
    const QPointF head = line.pointAt(0.8);
    // Offsets across the line, to the left (+90) and right (-90) of its direction.
    const auto side = [theta](double length, double degrees) {
        const double angle = theta + qDegreesToRadians(degrees);
        return QPointF(length * qCos(angle), length * qSin(angle));
    };
    QPainterPath path(start + side(u, 90));
    path.lineTo(head + side(u, 90));
    path.lineTo(head + side(2 * u, 90));
    path.lineTo(tip);
    path.lineTo(head + side(2 * u, -90));
    path.lineTo(head + side(u, -90));
    path.lineTo(start + side(u, -90));
    path.closeSubpath();
    return path;
}

} // namespace SignalLampGeometry
