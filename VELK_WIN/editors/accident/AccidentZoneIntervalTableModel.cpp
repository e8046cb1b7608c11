#include "VELK_WIN/editors/accident/AccidentZoneIntervalTableModel.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_WIN/common/UiTextTable.h"

AccidentZoneIntervalTableModel::AccidentZoneIntervalTableModel(QObject* parent) : QStandardItemModel(parent)
{
    initHeader();
}

void AccidentZoneIntervalTableModel::initHeader()
{
    setColumnCount(2);
    setHorizontalHeaderLabels({uiTextTable()[852], uiTextTable()[853]});
}

void AccidentZoneIntervalTableModel::clearIntervals()
{
    clear();
    initHeader();
}

void AccidentZoneIntervalTableModel::fillIntervals(AccidentZone* zone)
{
    if (!zone)
        return;
    for (AccidentZoneInterval* interval : qAsConst(zone->intervals)) {
        if (interval)
            appendInterval(interval->mStartTime, interval->mEndTime);
    }
}

void AccidentZoneIntervalTableModel::appendInterval(int start, int end)
{
    appendRow({new QStandardItem(QString::number(start)), new QStandardItem(QString::number(end))});
}

int AccidentZoneIntervalTableModel::cellNumber(int row, int column) const
{
    const QStandardItem* cell = item(row, column);
    return cell ? cell->text().toInt() : 0;
}
