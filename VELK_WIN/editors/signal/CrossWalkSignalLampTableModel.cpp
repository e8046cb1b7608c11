#include "VELK_WIN/editors/signal/CrossWalkSignalLampTableModel.h"

#include "VELK_WIN/common/UiTextTable.h"

namespace {
constexpr int kCrossWalkLampAlignment = Qt::AlignLeft | Qt::AlignVCenter;   // 129
} // namespace

CrossWalkSignalLampTableModel::CrossWalkSignalLampTableModel(QObject*) : QAbstractTableModel(nullptr) {}

int CrossWalkSignalLampTableModel::rowCount(const QModelIndex&) const
{
    return 2;
}

int CrossWalkSignalLampTableModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant CrossWalkSignalLampTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole && index.column() == 0)
        return uiTextTable()[index.row() == 0 ? 86 : 87];
    if (role == Qt::CheckStateRole && index.column() == 1) {
        const bool checked = index.row() == 0 ? mbPositiveChecked : mbNegativeChecked;
        return checked ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::TextAlignmentRole)
        return kCrossWalkLampAlignment;
    return QVariant();
}

QVariant CrossWalkSignalLampTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return kCrossWalkLampAlignment;
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && (section == 0 || section == 1))
        return uiTextTable()[section == 0 ? 88 : 89];
    return QVariant();
}

Qt::ItemFlags CrossWalkSignalLampTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 1 && mbCheckable)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool CrossWalkSignalLampTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() > 1)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    if (index.row() == 0)
        mbPositiveChecked = checked;
    else
        mbNegativeChecked = checked;
    emit rowCheckStateChanged(index.row());
    return true;
}
