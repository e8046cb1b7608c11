#pragma once

#include "VELK_WIN/editors/signal/SignalPlanTableModel.h"

// The plan rows of the phase selector: the plan table's columns, every cell editable.
class VELK_WIN_EXPORT signalphaseselectPlanModel : public SignalPlanTableModel
{
    Q_OBJECT

public:
    explicit signalphaseselectPlanModel(QObject* parent = nullptr);
};
