#include "VELK_WIN/editors/settings/VehicleConsDetailItemDelegate.h"

#include "VELK_DB/records/demand/VehicleType.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>

namespace {

constexpr int kConsDelegateTypeColumn = 1;
constexpr double kConsDelegateMaxShare = 10000.0;

} // namespace

VehicleConsDetailItemDelegate::VehicleConsDetailItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* VehicleConsDetailItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    if (index.column() == 0) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setReadOnly(true);
        return editor;
    }
    if (index.column() == kConsDelegateTypeColumn) {
        auto* combo = new QComboBox(parent);
        combo->addItems(VehicleType::nameList(ghVehicleType));
        return combo;
    }
    auto* spin = new QDoubleSpinBox(parent);
    spin->setRange(0.0, kConsDelegateMaxShare);
    spin->setSingleStep(1.0);
    spin->setDecimals(2);
    spin->setValue(0.0);
    return spin;
}

void VehicleConsDetailItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (index.column() == kConsDelegateTypeColumn) {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString(), Qt::MatchExactly
                                                                                                | Qt::MatchCaseSensitive));
        return;
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
        spin->setValue(index.data(Qt::EditRole).toDouble());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void VehicleConsDetailItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                 const QModelIndex& index) const
{
    if (index.column() == kConsDelegateTypeColumn) {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
        spin->interpretText();
        model->setData(index, spin->value(), Qt::EditRole);
        return;
    }
    // The code column is never written back.
}
