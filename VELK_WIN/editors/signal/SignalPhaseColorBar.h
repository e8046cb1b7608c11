#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QColor>
#include <QtCore/QString>

class QPainter;
class QRect;
class QStyleOptionViewItem;
class SignalPhase;
class SignalPlan;

// Drawing shared by every table that lists signal phases: the fill colour of
// a lamp-colour interval, the phase's colour bar, and the grey look of
// read-only cells.

// The fill colour of one interval: red, yellow, green, grey, else black
// (also for a null phase). Always opaque.
VELK_WIN_EXPORT QColor signalPhaseColor(SignalPhase* pPhase, QString colourWord);

// Longest phase total of the plan in s; 0 without a plan or phases.
VELK_WIN_EXPORT int maxPhaseTotal(SignalPlan* pPlan);

// Draws the intervals of the phase as segments proportional to their lengths
// against maxTime (the longest phase fills the cell), each with its length
// written on it. The cell is narrowed by 2 px left/right and 1 px top/bottom.
// Nothing is drawn without a phase or when maxTime is not positive.
VELK_WIN_EXPORT void paintSignalPhaseBar(QPainter* pPainter, const QRect& cell, SignalPhase* pPhase, int maxTime);

// A copy of the option whose palette draws grey text (120) on light grey (240).
VELK_WIN_EXPORT QStyleOptionViewItem greyedCellOption(const QStyleOptionViewItem& option);
