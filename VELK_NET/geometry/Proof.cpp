#include "VELK_NET/geometry/Proof.h"

Proof::Proof()
    : mProof(0.0, 0.0)
    , mPoint(0.0, 0.0)
{
}

// The operations below read and move vertex items; they are compiled with the
// vertex item class and need nothing else from it.
#if __has_include("VELK_NET/items/road/GVertex.h")

#include "VELK_NET/geometry/VertexGeometry.h"
#include "VELK_NET/items/road/GVertex.h"

Proof::Proof(QPointF point, GVertex* first, GVertex* second)
    : mProof(0.0, 0.0)
    , mpFromGVertex(first)
    , mpToGVertex(second)
    , mPoint(point)
{
    calulate();
}

bool Proof::isBetweenTwoGVertex() const
{
    return VertexGeometry::footBetween(mpFromGVertex, mpToGVertex, mProof);
}

void Proof::calulate()
{
    if (!mpFromGVertex || !mpToGVertex)
        return;
    mProof = VertexGeometry::footOnVertices(mPoint, mpFromGVertex, mpToGVertex);
}

#endif
