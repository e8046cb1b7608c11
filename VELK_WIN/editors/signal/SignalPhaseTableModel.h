#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>

class SignalPhase;

// Rows of the phases of one plan (or, with mbLampColor, the lamp-colour
// intervals of one phase, filled by the owner). The flags choose the columns;
// a window sets at most one. Rows are display text; no phase pointer is kept.
class VELK_WIN_EXPORT SignalPhaseTableModel : public QStandardItemModel
{
    Q_OBJECT

public:
    SignalPhaseTableModel(QObject* parent, bool lampColor, bool laneFlow, bool nameAndColor, bool withoutLamps);
    ~SignalPhaseTableModel() override;
    // One row for the phase in the model's layout; nothing for a null phase
    // or in the lamp-colour layout.
    void appendPhase(SignalPhase* pPhase);

    const bool mbLampColor;
    const bool mbLaneFlow;
    const bool mbNameAndColor;
    const bool mbWithoutLamps;
};
