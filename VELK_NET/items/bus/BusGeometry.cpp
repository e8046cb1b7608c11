#include "VELK_NET/items/bus/BusGeometry.h"

#include "VELK_NET/geometry/GeometryTools.h"

namespace BusGeometry {

bool pointAt(const QList<QPointF>& line, double d, QPointF& point)
{
    // The walk would extrapolate backwards before the first point.
    if (d < 0.0 || line.size() < 2)
        return false;
    QPointF found;
    int index = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(line.first(), d, line, found, index))
        return false;
    point = found;
    return true;
}

double footDistance(const QList<QPointF>& line, QPointF p, QPointF& foot, int& index)
{
    if (line.size() < 2)
        return -1.0;
    QPointF f;
    int i = -1;
    gGeometryTools.getNearestProofFromPointToPoints(p, &line, f, i, 0);
    if (i < 0)
        return -1.0;
    // Summed directly: the foot lies on segment i by construction.
    double along = gGeometryTools.distanceTwoPoint(line.at(i), f);
    for (int k = 0; k < i; ++k)
        along += gGeometryTools.distanceTwoPoint(line.at(k), line.at(k + 1));
    foot = f;
    index = i;
    return along;
}

QList<QPointF> borderStretch(const QList<QPointF>& border, QPointF a, QPointF b)
{
    QList<QPointF> stretch;
    QPointF footA;
    QPointF footB;
    int i = -1;
    int j = -1;
    if (footDistance(border, a, footA, i) < 0.0 || footDistance(border, b, footB, j) < 0.0)
        return stretch;
    stretch.append(footA);
    for (int k = i + 1; k <= j && k < border.size(); ++k)
        stretch.append(border.at(k));
    stretch.append(footB);
    return stretch;
}

} // namespace BusGeometry
