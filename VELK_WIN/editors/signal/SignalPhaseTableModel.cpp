#include "VELK_WIN/editors/signal/SignalPhaseTableModel.h"

#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_WIN/common/UiTextTable.h"

SignalPhaseTableModel::SignalPhaseTableModel(QObject* parent, bool lampColor, bool laneFlow, bool nameAndColor,
                                             bool withoutLamps)
    : QStandardItemModel(parent), mbLampColor(lampColor), mbLaneFlow(laneFlow), mbNameAndColor(nameAndColor),
      mbWithoutLamps(withoutLamps)
{
    const QString* text = uiTextTable();
    if (mbNameAndColor)
        setHorizontalHeaderLabels({text[960], text[961]});
    else if (mbLaneFlow)
        setHorizontalHeaderLabels({text[958], text[960], text[961], text[965]});
    else if (mbWithoutLamps)
        setHorizontalHeaderLabels({text[958], text[960], text[961]});
    else if (mbLampColor)
        setHorizontalHeaderLabels({text[962], text[963]});
    else
        setHorizontalHeaderLabels({text[958], text[960], text[961], text[964]});
}

SignalPhaseTableModel::~SignalPhaseTableModel() = default;

void SignalPhaseTableModel::appendPhase(SignalPhase* pPhase)
{
    if (!pPhase)
        return;
    const QString id = QString::number(pPhase->id());
    const QString name = pPhase->phaseName();
    const QString colours = pPhase->signalColorInStr();
    QStringList cells;
    if (mbLaneFlow)
        cells = QStringList{id, name, colours, QString::number(pPhase->laneHourlyFlow)};
    else if (mbNameAndColor)
        cells = QStringList{name, colours};
    else if (mbWithoutLamps)
        cells = QStringList{id, name, colours};
    else if (!mbLampColor)
        cells = QStringList{id, name, colours, pPhase->signalLampIds()};
    if (cells.isEmpty())
        return;
    QList<QStandardItem*> row;
    for (const QString& cell : qAsConst(cells))
        row.append(new QStandardItem(cell));
    appendRow(row);
}
