#include "VELK_WIN/editors/traffic/DepartureTableModel.h"

#include "VELK_DB/records/demand/DepartureInterval.h"
#include "VELK_WIN/common/UiTextTable.h"

DepartureTableModel::DepartureTableModel(QObject* parent) : QStandardItemModel(parent)
{
    const QString* texts = uiTextTable();
    setHorizontalHeaderLabels({texts[115], texts[750], texts[751], texts[116], texts[117]});
}

void DepartureTableModel::fillIntervals(const QList<DepartureInterval>& intervals)
{
    int sum = 0;
    for (const DepartureInterval& interval : intervals) {
        appendIntervalRow(interval.interval, sum + 1, sum + interval.interval, interval.vehiCount,
                          interval.vehiCons.name);
        sum += interval.interval;
    }
}

void DepartureTableModel::appendIntervalRow(int length, int start, int end, int vehicles, const QString& composition)
{
    auto* startItem = new QStandardItem(QString::number(start));
    auto* endItem = new QStandardItem(QString::number(end));
    startItem->setEnabled(false);
    endItem->setEnabled(false);
    appendRow({new QStandardItem(QString::number(length)), startItem, endItem,
               new QStandardItem(QString::number(vehicles)), new QStandardItem(composition)});
}
