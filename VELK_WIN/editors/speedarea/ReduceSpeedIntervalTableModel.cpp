#include "VELK_WIN/editors/speedarea/ReduceSpeedIntervalTableModel.h"

#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_WIN/common/UiTextTable.h"

ReduceSpeedIntervalTableModel::ReduceSpeedIntervalTableModel(QObject* parent) : QStandardItemModel(parent)
{
    initialize();
}

void ReduceSpeedIntervalTableModel::initialize()
{
    setHorizontalHeaderLabels({uiTextTable()[415], uiTextTable()[416]});
}

void ReduceSpeedIntervalTableModel::load(ReduceSpeedArea* area)
{
    if (!area)
        return;
    for (const ReduceSpeedInterval* interval : qAsConst(area->intervals))
        appendInterval(interval->startTime, interval->endTime);
}

void ReduceSpeedIntervalTableModel::appendInterval(int startTime, int endTime)
{
    appendRow({new QStandardItem(QString::number(startTime)), new QStandardItem(QString::number(endTime))});
}
