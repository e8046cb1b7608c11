#pragma once

#include "VELK_NET/VELK_NET_export.h"

class Configuration;
class QGraphicsItemGroup;

// The coordinate grid that the scene and the view draw into the grid group:
// red axes through the origin, grey lines every 50 m out to the configured
// half extents, and four corner labels in metres with the y axis pointing up.
namespace SceneGrid {

// The grid group stands one above the scene's base (the background map).
constexpr double kGridZ = -99999.0;

// Metres per scene unit of the configuration (1 when unset or not positive).
VELK_NET_EXPORT double scaleOf(const Configuration* config);
// Grid spacing in scene units: 50 m.
inline double spacing(double scale) { return 50.0 / scale; }

// Removes and deletes every child of the group.
VELK_NET_EXPORT void clearGroup(QGraphicsItemGroup* group);

// Draws the grid into the group and shows the group exactly when the
// configuration asks for the grid. The label font's point size is
// 12 / (referenceWidth / sceneRectWidth), readable when the whole scene
// rectangle fills a widget of referenceWidth pixels.
VELK_NET_EXPORT void draw(QGraphicsItemGroup* group, const Configuration* config, double referenceWidth,
                          double sceneRectWidth);

} // namespace SceneGrid
