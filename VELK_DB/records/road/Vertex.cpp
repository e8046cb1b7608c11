#include "VELK_DB/records/road/Vertex.h"

Vertex::Vertex(double x, double y)
    : x(x)
    , y(y)
{
}

Vertex::Vertex(long id, double x, double y)
    : vertexID(id)
    , x(x)
    , y(y)
{
}
