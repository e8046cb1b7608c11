#include "VELK_WIN/editors/accident/AccidentZoneTableModel.h"

#include "VELK_WIN/common/UiTextTable.h"

#include <QtGui/QBrush>

AccidentZoneTableModel::AccidentZoneTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int AccidentZoneTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mLanes.size();
}

int AccidentZoneTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant AccidentZoneTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mLanes.size())
        return QVariant();
    const Lane& lane = mLanes.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(lane.first) : QVariant();
    case Qt::CheckStateRole:
        return index.column() == 1 ? QVariant(lane.second ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant AccidentZoneTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return uiTextTable()[12];
    if (section == 1)
        return uiTextTable()[11];
    return QVariant();
}

Qt::ItemFlags AccidentZoneTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 1)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool AccidentZoneTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= mLanes.size())
        return false;
    Lane& lane = mLanes[index.row()];
    if (index.column() == 0 && role == Qt::DisplayRole)
        lane.first = value.toInt();
    else if (index.column() == 1 && (role == Qt::DisplayRole || role == Qt::CheckStateRole))
        lane.second = value.toInt() == Qt::Checked;
    else
        return false;
    emit dataChanged(index, index);
    return true;
}

void AccidentZoneTableModel::setLanes(const QList<Lane>& lanes)
{
    beginResetModel();
    mLanes = lanes;
    endResetModel();
}
