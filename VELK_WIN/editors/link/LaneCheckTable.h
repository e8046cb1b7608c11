#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtWidgets/QStyledItemDelegate>

class QString;

// Two-column lane check lists (lane number, "apply" mark) with which editors
// copy an object standing on one lane to other lanes of its link. The rows
// are public: the owning window reads them when it saves.
namespace LaneCheckTable {
VELK_WIN_EXPORT QString header(int section);
}

template <typename Row>
class LaneCheckTableModel : public QAbstractTableModel
{
public:
    explicit LaneCheckTableModel(QObject* parent, bool flagsFollowSwitch)
        : QAbstractTableModel(parent)
        , mbFlagsFollowSwitch(flagsFollowSwitch)
    {
    }

    void load(QList<Row>& rows) { updateData(rows); }
    void updateData(QList<Row> rows)
    {
        beginResetModel();
        mlRows = rows;
        endResetModel();
    }
    void setAllChecked(bool checked)
    {
        for (Row& row : mlRows)
            row.checked = checked;
        if (!mlRows.isEmpty())
            emit dataChanged(index(0, 0), index(mlRows.size() - 1, columnCount() - 1));
    }
    // One switch under two names: whether the cells can be used at all.
    void setAllItemsSelectable(bool enabled) { mbCellsEnabled = enabled; }
    void setAllItemsUnselectable(bool enabled) { mbCellsEnabled = enabled; }

    int rowCount(const QModelIndex& = QModelIndex()) const override { return mlRows.size(); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 2; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= mlRows.size())
            return QVariant();
        const Row& row = mlRows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? QVariant(row.laneNumber) : QVariant();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::CheckStateRole:
            return index.column() == 1 ? QVariant(row.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        default:
            return QVariant();
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.row() >= mlRows.size())
            return false;
        Row& row = mlRows[index.row()];
        if (role == Qt::DisplayRole && index.column() == 0)
            row.laneNumber = value.toInt();
        else if ((role == Qt::DisplayRole || role == Qt::CheckStateRole) && index.column() == 1)
            row.checked = value.toInt() == Qt::Checked;
        else
            return false;
        emit dataChanged(index, index);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && (section == 0 || section == 1))
            return LaneCheckTable::header(section);
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return QAbstractTableModel::flags(index);
        if (mbFlagsFollowSwitch && !mbCellsEnabled)
            return Qt::NoItemFlags;
        if (index.column() == 1)
            return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    }

    QList<Row> mlRows;
    bool mbCellsEnabled = true;

private:
    bool mbFlagsFollowSwitch;
};

// Editors of a yes/no column (the lists above make no cell editable, so they
// do not open there): a read-only line edit in column 0, a check box writing
// the stored "是" or "否" elsewhere.
class VELK_WIN_EXPORT LaneCheckItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LaneCheckItemDelegate(QObject* parent = nullptr);
    ~LaneCheckItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
