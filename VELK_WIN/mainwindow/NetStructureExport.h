#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QString>

class GraphicsScene;

// The network's road structure as five CSV files (links, lanes, connectors,
// lane connectors, pedestrian areas) for outside programs that rebuild the
// geometry. Coordinates of the road files are metres (scene pixels times the
// network scale); the pedestrian outlines stay in scene coordinates.
class VELK_WIN_EXPORT NetStructureExport
{
public:
    NetStructureExport() = delete;

    // Writes the five files of the scene into folder, each whole; a file that
    // cannot be written is logged and the others are still written. False
    // when any of them could not be written. Never changes the network.
    static bool writeTo(GraphicsScene* scene, const QString& folder);
};
