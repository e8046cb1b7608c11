#include "VELK_WIN/panels/NetDisplayEditorItemDelegate.h"

#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

NetDisplayEditorCellDelegate::NetDisplayEditorCellDelegate(Cell column0, Cell column1, QObject* parent)
    : QStyledItemDelegate(parent)
    , mColumn0(column0)
    , mColumn1(column1)
{
}

NetDisplayEditorCellDelegate::Cell NetDisplayEditorCellDelegate::cellOf(const QModelIndex& index) const
{
    return index.column() == 0 ? mColumn0 : mColumn1;
}

QWidget* NetDisplayEditorCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const
{
    switch (cellOf(index)) {
    case Cell::Label:
        return new QLabel(parent);
    case Cell::Number: {
        auto* spin = new QDoubleSpinBox(parent);
        spin->setRange(0.0, 99999.0);
        return spin;
    }
    case Cell::BaseLineEdit:
    case Cell::BaseDoubleSpinBox: {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const bool bWanted = cellOf(index) == Cell::BaseLineEdit ? qobject_cast<QLineEdit*>(editor) != nullptr
                                                                 : qobject_cast<QDoubleSpinBox*>(editor) != nullptr;
        if (!bWanted) {
            delete editor;
            return nullptr;
        }
        return editor;
    }
    }
    return nullptr;
}

void NetDisplayEditorCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    switch (cellOf(index)) {
    case Cell::Label:
        static_cast<QLabel*>(editor)->setText(index.data(Qt::DisplayRole).toString());
        break;
    case Cell::Number:
        // Text that is no number reads as 0.
        static_cast<QDoubleSpinBox*>(editor)->setValue(index.data(Qt::DisplayRole).toString().toDouble());
        break;
    default:
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void NetDisplayEditorCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                const QModelIndex& index) const
{
    switch (cellOf(index)) {
    case Cell::Label:
        // The colour text goes back as it was: it is not typed over.
        model->setData(index, static_cast<QLabel*>(editor)->text(), Qt::EditRole);
        break;
    case Cell::Number: {
        auto* spin = static_cast<QDoubleSpinBox*>(editor);
        spin->interpretText();
        model->setData(index, spin->value(), Qt::EditRole);
        break;
    }
    default:
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}
