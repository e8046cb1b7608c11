#include "VELK_WIN/editors/signal/signalphaseselectPhaseModel.h"

#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_WIN/common/UiTextTable.h"

signalphaseselectPhaseModel::signalphaseselectPhaseModel(QObject* parent) : QStandardItemModel(parent)
{
    const QString* text = uiTextTable();
    setHorizontalHeaderLabels({text[958], text[960], text[961], text[966]});
}

void signalphaseselectPhaseModel::appendPhase(SignalPhase* pPhase)
{
    if (!pPhase)
        return;
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    check->setEditable(false);
    check->setData(pPhase->signalLampIds(), Qt::UserRole);
    appendRow({new QStandardItem(QString::number(pPhase->id())), new QStandardItem(pPhase->phaseName()),
               new QStandardItem(pPhase->signalColorInStr()), check});
}

bool signalphaseselectPhaseModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 3)
        return QStandardItemModel::setData(index, value, role);
    if (value.toInt() != Qt::Checked)
        return false;
    for (int row = 0; row < rowCount(); ++row) {
        if (row != index.row() && item(row, 3)->checkState() == Qt::Checked)
            QStandardItemModel::setData(this->index(row, 3), Qt::Unchecked, Qt::CheckStateRole);
    }
    return QStandardItemModel::setData(index, value, role);
}
