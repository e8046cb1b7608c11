#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/geometry/GeometryTools.h"

#include <QtCore/QList>
#include <QtGui/QVector3D>

// The 3D side of the geometry: orientation between two points in space,
// heights along a line, the nearest point of a 3D polyline and the border
// strips of a 3D road. Computes in double precision and stores floats. Holds no
// state and may run on any thread; callers make an instance where they need one.
class VELK_NET_EXPORT Geometry3dTools : public GeometryTools
{
public:
    Geometry3dTools();
    ~Geometry3dTools() override;

    // (0, pitch, yaw) in radians of the direction from -> to.
    QVector3D calcEuler(QVector3D& from, QVector3D& to) const;
    // (0, 0, 2 pi - bearing) in radians, in (0, 2 pi]; 2 pi for coinciding points.
    QVector3D calcRotationZ(QVector3D& from, QVector3D& to) const;
    // Sets M.z by the plane distance of M from A along A-B; A.z when A and B
    // coincide in the plane.
    void calcZValueOfMiddleV3(QVector3D& A, QVector3D& B, QVector3D& M) const;
    // Nearest point F of the 3D polyline to P in the plane, with its height, and
    // its segment; (0, 0, 0) and -1 for fewer than two points.
    void getNearestProof3dFromPointToPoints(QVector3D P, const QList<QVector3D>& line,
                                            QVector3D& F, int& index) const;
    // Appends the left and right border pieces between distances d1 and d2
    // along the centre line (borders as long as the centre line; nothing for
    // fewer than two centre points or a border of another length).
    void calcSegmmentByCenterLineBorderLineAndDist(const QList<QVector3D>& centre,
                                                   const QList<QVector3D>& left,
                                                   const QList<QVector3D>& right, double d1,
                                                   double d2, QList<QVector3D>& outLeft,
                                                   QList<QVector3D>& outRight) const;
    // (-v.x, -v.z, -v.y), the axes of the 3D display.
    QVector3D toThreeV3(QVector3D& v) const;
};
