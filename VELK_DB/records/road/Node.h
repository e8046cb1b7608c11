#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

class Vertex;

// One end of a link (table Node). The vertex is the link's first vertex for
// the start node and its last for the end node; the node does not own it.
class VELK_DB_EXPORT Node
{
public:
    long nodeID = 0;
    QString nodeName;
    Vertex* mpVertex = nullptr;
};
