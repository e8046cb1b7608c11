// GeometryTools: plane polylines lifted into 3D, and walks along 3D polylines
// by their plane projection.

#include "VELK_NET/geometry/GeometryTools.h"

#include "VELK_NET/geometry/PlaneGeometry.h"

#include <QtGui/QVector3D>

using namespace PlaneGeometry;

namespace {

QVector3D lifted(const QPointF& point, double z)
{
    return QVector3D(static_cast<float>(point.x()), static_cast<float>(point.y()),
                     static_cast<float>(z));
}

} // namespace

void GeometryTools::calcVecter3DListByPointList(const QList<QPointF>& line, double z1, double z2,
                                                QList<QVector3D>& out) const
{
    if (line.isEmpty())
        return;
    // Heights are stored in single precision; the interpolation starts from the stored values.
    z1 = static_cast<float>(z1);
    z2 = static_cast<float>(z2);
    const int n = line.size();
    double total = 0.0;
    for (int i = 0; i + 1 < n; ++i)
        total += distance(line.at(i), line.at(i + 1));

    out.append(lifted(line.first(), z1));
    double along = 0.0;
    for (int i = 1; i + 1 < n; ++i) {
        along += distance(line.at(i - 1), line.at(i));
        // z = z1 + (z2 - z1) * Li / L; points that all coincide (L = 0) stay at z1.
        const double z = total > 0.0 ? z1 + (z2 - z1) * along / total : z1;
        out.append(lifted(line.at(i), z));
    }
    out.append(lifted(line.last(), z2));
}

bool GeometryTools::getVect3DAndIndexByPointAndDist(QVector3D P, double d,
                                                    const QList<QVector3D>& line, QVector3D& Q,
                                                    int& index) const
{
    QList<QPointF> plane;
    plane.reserve(line.size());
    for (const QVector3D& point : line)
        plane.append(point.toPointF());

    QPointF planeQ;
    int segment = -1;
    if (!getPointAndIndexByPointAndDist(P.toPointF(), d, plane, planeQ, segment)) {
        index = -1;
        return false;
    }
    const QVector3D& A = line.at(segment);
    const QVector3D& B = line.at(segment + 1);
    // z = zA + (zB - zA) * |Q - A| / |B - A| (plane distances). A segment too
    // short to divide by yields its end point, so it takes the end's height.
    const double length = distance(plane.at(segment), plane.at(segment + 1));
    const double z = length > kCoordinateTolerance
                         ? A.z() + (double(B.z()) - A.z()) * distance(planeQ, plane.at(segment)) / length
                         : B.z();
    Q = lifted(planeQ, z);
    index = segment;
    return true;
}
