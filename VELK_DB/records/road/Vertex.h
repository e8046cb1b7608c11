#pragma once

#include "VELK_DB/VELK_DB_export.h"

// One point of a link's polyline (table LinkVertex), in scene units; z is the
// elevation. Owned by its link.
class VELK_DB_EXPORT Vertex
{
public:
    Vertex() = default;
    Vertex(double x, double y);
    Vertex(long id, double x, double y);

    long vertexID = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
