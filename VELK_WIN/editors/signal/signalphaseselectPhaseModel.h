#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>

class SignalPhase;

// The phase rows of the phase selector: id, name, colours and a check column
// holding the phase's lamp ids. At most one row is checked, and the checked
// row stays checked; the choice itself lives in the phase delegate.
class VELK_WIN_EXPORT signalphaseselectPhaseModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit signalphaseselectPhaseModel(QObject* parent = nullptr);
    void appendPhase(SignalPhase* pPhase);
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
};
