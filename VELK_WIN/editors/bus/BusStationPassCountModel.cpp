#include "VELK_WIN/editors/bus/BusStationPassCountModel.h"

#include "VELK_WIN/common/UiTextTable.h"

#include <QtWidgets/QLineEdit>

BusStationPassCountModel::BusStationPassCountModel(QObject* parent) : QStandardItemModel(parent)
{
    setColumnCount(4);
    setHorizontalHeaderLabels({uiTextTable()[56], uiTextTable()[57], uiTextTable()[58], uiTextTable()[59]});
}

void BusStationPassCountModel::appendPassCount(long lineId, long start, long end, long count)
{
    auto* line = new QStandardItem(QString::number(lineId));
    line->setEnabled(false);
    appendRow({line, new QStandardItem(QString::number(start)), new QStandardItem(QString::number(end)),
               new QStandardItem(QString::number(count))});
}

int BusStationPassCountModel::cellNumber(int row, int column) const
{
    const QStandardItem* cell = item(row, column);
    return cell ? cell->text().toInt() : 0;
}

QWidget* BusStationPassCountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    return new QLineEdit(parent);
}
