#include "VELK_WIN/editors/arrow/LaneGuideArrowTableModel.h"

#include "VELK_WIN/common/UiTextTable.h"

namespace LaneGuideArrowText {
constexpr int kLaneNumber = 253; // "车道编号"
constexpr int kApply = 672;      // "应用"
} // namespace LaneGuideArrowText

LaneGuideArrowTableModel::LaneGuideArrowTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void LaneGuideArrowTableModel::load(QList<LaneGuideArrow>& rows)
{
    beginResetModel();
    mlRows = rows;
    endResetModel();
}

int LaneGuideArrowTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mlRows.size();
}

int LaneGuideArrowTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant LaneGuideArrowTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mlRows.size())
        return {};
    const LaneGuideArrow& row = mlRows.at(index.row());
    if (index.column() == 0 && role == Qt::DisplayRole)
        return row.serialNumber;
    if (index.column() == 1 && role == Qt::CheckStateRole)
        return row.checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

bool LaneGuideArrowTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= mlRows.size() || index.column() != 1 || role != Qt::CheckStateRole)
        return false;
    mlRows[index.row()].checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags LaneGuideArrowTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 1)
        return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled;
}

QVariant LaneGuideArrowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString* texts = uiTextTable();
    if (section == 0)
        return texts[LaneGuideArrowText::kLaneNumber];
    if (section == 1)
        return texts[LaneGuideArrowText::kApply];
    return {};
}
