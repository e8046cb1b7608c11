#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QVector>

class GVertex;
class Proof;
class QPolygonF;
class QVector3D;

// Plane geometry of polylines in scene coordinates, shared by the network
// items, the editors and the simulation engine. A polyline is a list of points;
// segment i joins point i and point i + 1, and every index reported here is a
// segment index. The class holds no state: one instance (gGeometryTools) serves
// every thread at once. Failures are told by the result (false, -1, (0, 0) or an
// empty list), never thrown. The offset side of a direction is the side it
// reaches by a quarter turn from +x towards +y; bearings run from -y towards +x.
class VELK_NET_EXPORT GeometryTools : public QObject
{
public:
    // Vertical, horizontal and range tests.
    static constexpr double kCoordinateTolerance = 1e-6;
    // Largest distance from a segment's line at which a point still lies on it.
    static constexpr double kLineTolerance = 0.001;
    // Shortest distance between two points for which a bearing is computed.
    static constexpr double kAngleThreshold = 1e-4;
    // Initial best distance of the nearest-point search.
    static constexpr double kSearchStart = 100000.0;
    static constexpr double kPi = 3.141592653589793;
    static constexpr double kTwoPi = 6.283185307179586;

    GeometryTools();
    ~GeometryTools() override;

    // --- points and lines -------------------------------------------------
    double distanceTwoPoint(QPointF A, QPointF B) const;
    // Distance from P to the infinite line through A and B.
    double distToTwoPoint(QPointF& P, QPointF& A, QPointF& B) const;
    // Foot point of P on the line through A and B (slope clamped for vertical lines).
    QPointF getProofByThreePoint(QPointF& P, QPointF& A, QPointF& B) const;
    // (y1 - y2) / (x1 - x2); a denominator below 1e-6 in size becomes +1e-6.
    double GetSlopeByTwoPoint(double x1, double y1, double x2, double y2) const;
    double GetSlopeByTwoPoint(QPointF A, QPointF B) const;
    // True when P lies on the segment A-B (ends included, tolerances above).
    bool isBetweenTwoPoint(QPointF P, QPointF A, QPointF B) const;

    // --- polylines ----------------------------------------------------------
    // Sum of the segment lengths; 0 for fewer than two points.
    double lengthOfLine(QList<QPointF>& line) const;
    // Nearest point F of the polyline to P and its segment index. hint <= 0
    // searches every segment; hint >= 1 walks locally around segment hint.
    // F = (0, 0) and index = -1 when nothing lies nearer than 100000.
    void getNearestProofFromPointToPoints(QPointF P, const QList<QPointF>* line, QPointF& F,
                                          int& index, int hint) const;
    // The point d further along the polyline from P (which must lie on it) and
    // its segment. False, index -1 and Q unchanged when P lies on no segment or
    // d runs past the end.
    bool getPointAndIndexByPointAndDist(QPointF P, double d, const QList<QPointF>& line,
                                        QPointF& Q, int& index) const;
    bool getPointAndIndexByPointAndDist(QPointF P, double d, const QList<QPointF>* line,
                                        QPointF& Q, int& index) const;
    // The point at distance d from the first point; (0, 0) when it does not exist.
    QPointF pointOnLine(QList<QPointF>& line, double d) const;
    // A + (B - A) * d / |B - A|, not clamped; A when A equals B.
    QPointF pointOnLine(QPointF A, QPointF B, double d) const;
    // Length along the polyline from its first point to P (P on the polyline),
    // with P's segment in index; -1 and index -1 when P lies on no segment.
    double distToFirstPoint(QPointF& P, const QList<QPointF>* line, int& index) const;
    double distToFirstPoint(QPointF& P, const QList<QPointF>* line) const;
    // Length along the polyline from P to its last point; -1 as above.
    double distToLastPoint(QPointF& P, const QList<QPointF>* line, int& index) const;
    double distToLastPoint(QPointF& P, const QList<QPointF>* line) const;

    // --- bearings, crossings, perpendicular offsets --------------------------
    // Bearing of A->B in degrees [0, 360): 0 towards -y, 90 towards +x; 0 when
    // the points are 1e-4 or less apart.
    double calcAnge(const QPointF& A, const QPointF& B) const;
    // The same bearing in radians [0, 2 pi).
    double calcRadian(const QPointF& A, const QPointF& B) const;
    // Crossing X of the infinite lines A1-A2 and B1-B2; false (X unchanged) when
    // both are vertical or they are parallel.
    bool crossPointTwoLine(QPointF A1, QPointF A2, QPointF B1, QPointF B2, QPointF& X) const;
    // A (or B) moved by o perpendicular to A->B towards the offset side.
    QPointF originOffsetPoint(QPointF A, QPointF B, double o) const;
    QPointF destOffsetPoint(QPointF A, QPointF B, double o) const;

    // --- offset lines and strips --------------------------------------------
    // Mitre corner at B of the line offset by o from A-B-C.
    QPointF borderlineBreakPoint(QPointF A, QPointF B, QPointF C, double o) const;
    // Appends the offset polyline (one point per centre point) to out; nothing
    // for fewer than two centre points.
    void borderlineBreakPoints(const QList<QPointF>& centre, double o, QList<QPointF>& out) const;
    // Closed outline of the strip between distances d1 and d2 along the centre
    // line, cut from the two border lines (each as long as the centre line).
    // Empty for fewer than two centre points or a border of another length.
    QVector<QPointF> getVectorByCenterLineBorderLineAndDist(const QList<QPointF>& centre,
                                                            const QList<QPointF>& left,
                                                            const QList<QPointF>& right,
                                                            double d1, double d2) const;

    // --- curves ---------------------------------------------------------------
    // Appends a curve from P2 to P3 that leaves along P1->P2 and arrives along
    // P4->P3 (tangent lengths t1, t2), refined until pieces are about minLen.
    void curvature(QPointF P1, QPointF P2, QPointF P3, QPointF P4, double t1, double t2,
                   QList<QPointF>& out, double minLen) const;
    void curvature(QPointF P1, QPointF P2, QPointF P3, QPointF P4, double t,
                   QList<QPointF>& out, double minLen) const;
    // Corner cutting of list in place down to minLen (and by turn angle).
    void curvature(QList<QPointF>& list, double minLen) const;
    // As curvature, refined to exactly count points.
    void curvature2(QPointF P1, QPointF P2, QPointF P3, QPointF P4, double t1, double t2,
                    QList<QPointF>& out, int count) const;
    void curvature2(QPointF P1, QPointF P2, QPointF P3, QPointF P4, double t,
                    QList<QPointF>& out, int count) const;
    void curvature2(QList<QPointF>& list, int count) const;

    // --- crossings, squares, boxes, polygons ----------------------------------
    // Every crossing of a segment of first with a segment of second.
    QList<QPointF> lPointTwoLine(const QList<QPointF>& first, const QList<QPointF>& second) const;
    // Corners of a square of side size centred at (cx, cy) and turned to slope k
    // (half a turn more when turn < 0).
    void SquareVertexByCenterAndK(double cx, double cy, double size, double k, QPointF& V1,
                                  QPointF& V2, QPointF& V3, QPointF& V4, int turn) const;
    void SquareVertexByCenterAndK(QPointF centre, double size, double k, QPointF& V1,
                                  QPointF& V2, QPointF& V3, QPointF& V4, int turn) const;
    // Bounding box; nothing is written for an empty list.
    void GetMinMaxXYFromPointList(const QList<QPointF>& points, double& minX, double& minY,
                                  double& maxX, double& maxY) const;
    // Bounding box of the vertices' positions (parent coordinates); null
    // entries are skipped, nothing is written when no vertex is left.
    void GetMinMaxXYFromVertexList(QList<GVertex*>& vertices, double& minX, double& minY,
                                   double& maxX, double& maxY) const;
    // Rectangle length x width centred at centre and aligned with segment index
    // of line; empty for an index outside the segments or a zero-length segment.
    QList<QPointF> getPolygonListByPosIndexAndSize(const QList<QPointF>& line, QPointF centre,
                                                   int index, double length, double width) const;
    // Distance from P to the boundary of the closed polygon (also from inside);
    // the largest double for an empty polygon.
    double distToPolygon(QPointF& P, QPolygonF& polygon) const;
    // Smallest vertex-to-boundary distance between two polygons; a null polygon
    // counts as empty.
    double distanceTwoPolygon(QPolygonF* A, QPolygonF* B) const;

    // --- lifting into 3D --------------------------------------------------------
    // Appends the polyline with heights from z1 to z2 in proportion to length.
    void calcVecter3DListByPointList(const QList<QPointF>& line, double z1, double z2,
                                     QList<QVector3D>& out) const;
    // getPointAndIndexByPointAndDist on the plane projection, with the height
    // interpolated along the segment found.
    bool getVect3DAndIndexByPointAndDist(QVector3D P, double d, const QList<QVector3D>& line,
                                         QVector3D& Q, int& index) const;

    // --- vertex items (user interface thread: these read and move scene items) --
    // The nearest foot point on the vertex polyline with its two vertices;
    // foot (100000, 100000) and null vertices when no segment holds a foot.
    Proof getNearestProofFromPointToGVertexes(QPointF P, QList<GVertex*> vertices) const;
    // The vertex nearest to P by scene position; the first one when all lie
    // 100000 or further away; null for an empty list.
    static GVertex* getNearestGVertexFromPointToGVertexes(QPointF P, QList<GVertex*> vertices);
};

// The shared instance, created when the library is loaded.
extern VELK_NET_EXPORT GeometryTools gGeometryTools;
