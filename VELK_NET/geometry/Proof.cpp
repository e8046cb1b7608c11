#include "VELK_NET/geometry/Proof.h"

#include "VELK_NET/geometry/VertexGeometry.h"
#include "VELK_NET/items/road/GVertex.h"

Proof::Proof()
    : mProof(0.0, 0.0)
    , mPoint(0.0, 0.0)
{
}

// The operations below read and move vertex items.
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
