#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>

class QMouseEvent;

// Small steps the object tools share: event positions in scene coordinates,
// feet on centre lines, ids from the generator and the run state.
namespace MapToolSupport {

// The event position in the network view's scene.
VELK_WIN_EXPORT QPointF scenePos(const QMouseEvent* event);
// Foot of point on the polyline (the point itself when the line is empty).
VELK_WIN_EXPORT QPointF footOn(const QPointF& point, const QList<QPointF>* line);
// A fresh id of the table; false (nothing to give back) when the generator
// fails or answers an id below 1.
VELK_WIN_EXPORT bool takeId(const QString& table, long& id);
// Hands an id taken for an object that was not kept back to the generator.
VELK_WIN_EXPORT void giveIdBack(const QString& table, long id);
// True while a simulation runs or pauses.
VELK_WIN_EXPORT bool runGoing();

} // namespace MapToolSupport
