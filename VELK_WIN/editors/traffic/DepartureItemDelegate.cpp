#include "VELK_WIN/editors/traffic/DepartureItemDelegate.h"

#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_WIN/editors/traffic/DepartureTableModel.h"

#include <QtWidgets/QComboBox>

DepartureItemDelegate::DepartureItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* DepartureItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    if (index.column() != DepartureTableModel::kComposition)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->addItems(VehicleComposition::vcNameList(ghVehicleComposition));
    return combo;
}

void DepartureItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || index.column() != DepartureTableModel::kComposition) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // Exact, case-sensitive match; no entry when the cell names none.
    combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString(), Qt::MatchExactly
                                                                                       | Qt::MatchCaseSensitive));
}

void DepartureItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || index.column() != DepartureTableModel::kComposition) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, combo->currentText(), Qt::EditRole);
}
