#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>

class GVertex;

// The foot point of a point on the segment between two vertex items of a link,
// with those two vertices. A plain value, computed once when it is made: it is
// not updated when the vertices move later, and it holds the vertices without
// owning them, so it must not outlive them. Made and used on the thread that
// owns the scene.
class VELK_NET_EXPORT Proof
{
public:
    // Both points (0, 0), both vertices null.
    Proof();
    // Stores the three, sets the foot to (0, 0) and computes it. When the two
    // vertices share their scene x (or y), the second one is moved by 1e-8 so
    // that later searches over the same vertices see a proper line.
    Proof(QPointF point, GVertex* first, GVertex* second);

    // True when the foot's x lies between the scene x of the two vertices,
    // ends included; false when a vertex is null.
    bool isBetweenTwoGVertex() const;

    GVertex* fromGVertex() const { return mpFromGVertex; }
    GVertex* toGVertex() const { return mpToGVertex; }

    QPointF mProof;                     // the foot point
    GVertex* mpFromGVertex = nullptr;   // first vertex, not owned
    GVertex* mpToGVertex = nullptr;     // second vertex, not owned
    QPointF mPoint;                     // the given point

private:
    // Computes the foot point; nothing happens when a vertex is null.
    void calulate();
};
