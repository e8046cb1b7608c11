// GeometryTools: searches over lists of vertex items. They read and move scene
// items and so run on the thread that owns the scene.

#include "VELK_NET/geometry/GeometryTools.h"

#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/geometry/VertexGeometry.h"
#include "VELK_NET/items/road/GVertex.h"

// The searches themselves live in VertexGeometry.h and are tested there with
// plain scene items.
Proof GeometryTools::getNearestProofFromPointToGVertexes(QPointF P, QList<GVertex*> vertices) const
{
    Proof result(P, nullptr, nullptr);
    // Each pair's Proof moves its second vertex when the pair is axis-parallel;
    // the search builds them all, so the winner is assembled from its parts
    // instead of being computed (and moved) a second time.
    QPointF foot;
    const int segment = VertexGeometry::nearestSegment(P, vertices, foot);
    result.mProof = foot;
    if (segment >= 0) {
        result.mpFromGVertex = vertices.at(segment);
        result.mpToGVertex = vertices.at(segment + 1);
    }
    return result;
}

GVertex* GeometryTools::getNearestGVertexFromPointToGVertexes(QPointF P, QList<GVertex*> vertices)
{
    return VertexGeometry::nearestVertex(P, vertices);
}

void GeometryTools::GetMinMaxXYFromVertexList(QList<GVertex*>& vertices, double& minX,
                                              double& minY, double& maxX, double& maxY) const
{
    VertexGeometry::boundingBox(vertices, minX, minY, maxX, maxY);
}
