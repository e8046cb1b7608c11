#pragma once

// Small helpers shared by the pedestrian items' sources: the run state that
// freezes editing, the network scale, the drawing of new ids and the message
// seam for questions. Internal to the pedestrian items and the scene.

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QString>

class QGraphicsItem;
class QWidget;

namespace PedestrianItemTools {

// True while a simulation runs (the root's simulation interface says so);
// false without a root or a simulation interface.
VELK_NET_EXPORT bool simulationRunning();

// Metres per scene pixel of the open network (1.0 when none is usable).
VELK_NET_EXPORT double netScale();

// The next id of the generator sequence `key`; 0 when none could be drawn or
// the generator answered an id below 1 (the caller then makes nothing).
VELK_NET_EXPORT long drawId(const QString& key);

// Asks a yes-or-no question through the one message seam; true only for a
// "Yes" answer. When nobody can be asked (pop-ups off, no handler and no main
// window) the answer is no, so nothing is lost unasked.
VELK_NET_EXPORT bool confirm(QWidget* parent, const QString& title, const QString& text);

// Pedestrian path point item types (middle, start, end, decision point).
VELK_NET_EXPORT bool isPathPointType(int type);

} // namespace PedestrianItemTools
