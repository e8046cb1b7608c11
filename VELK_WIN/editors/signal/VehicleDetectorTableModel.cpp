#include "VELK_WIN/editors/signal/VehicleDetectorTableModel.h"

#include "VELK_WIN/common/UiTextTable.h"

#include <QtGui/QColor>

namespace {
constexpr int kDetectorTypeAlignment = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

VehicleDetectorTableModel::VehicleDetectorTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void VehicleDetectorTableModel::setVehicleTypes(QList<DetectorVehiTypeRow> rows)
{
    beginResetModel();
    mlRows = rows;
    endResetModel();
}

int VehicleDetectorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mlRows.size();
}

int VehicleDetectorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant VehicleDetectorTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mlRows.size())
        return QVariant();
    const DetectorVehiTypeRow& row = mlRows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return row.code;
        if (index.column() == 1)
            return row.name;
        return QVariant();
    case Qt::CheckStateRole:
        return index.column() == 2 ? QVariant(row.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return kDetectorTypeAlignment;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    default:
        return QVariant();
    }
}

bool VehicleDetectorTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= mlRows.size() || index.column() != 2 || role != Qt::CheckStateRole)
        return false;
    mlRows[index.row()].checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant VehicleDetectorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return kDetectorTypeAlignment;
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    static const int texts[] = {567, 568, 566};
    return section >= 0 && section < 3 ? QVariant(uiTextTable()[texts[section]]) : QVariant();
}

Qt::ItemFlags VehicleDetectorTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 2)
        result |= Qt::ItemIsUserCheckable;
    return result;
}
