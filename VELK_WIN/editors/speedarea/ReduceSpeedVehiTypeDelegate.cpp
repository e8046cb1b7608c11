#include "VELK_WIN/editors/speedarea/ReduceSpeedVehiTypeDelegate.h"

#include "VELK_DB/records/demand/VehicleType.h"

#include <QtWidgets/QComboBox>

QWidget* ReduceSpeedVehiTypeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    if (index.column() != 0)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->addItems(VehicleType::nameList(ghVehicleType));
    return combo;
}

void ReduceSpeedVehiTypeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (index.column() != 0 || !combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    combo->setCurrentIndex(combo->findText(index.data().toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ReduceSpeedVehiTypeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                               const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (index.column() != 0 || !combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, combo->currentText(), Qt::EditRole);
}
