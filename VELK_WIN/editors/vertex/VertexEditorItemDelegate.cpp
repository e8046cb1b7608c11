#include "VELK_WIN/editors/vertex/VertexEditorItemDelegate.h"

#include <QtWidgets/QDoubleSpinBox>

namespace VertexEditorDelegateConst {
constexpr double kMaxElevation = 99999.0;
} // namespace VertexEditorDelegateConst

VertexEditorItemDelegate::VertexEditorItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* VertexEditorItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    // Only the elevation is edited; the number column gets no editor.
    if (index.column() != 1)
        return nullptr;
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0.0, VertexEditorDelegateConst::kMaxElevation);
    return box;
}

void VertexEditorItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QDoubleSpinBox*>(editor))
        box->setValue(index.data(Qt::DisplayRole).toDouble());
}

void VertexEditorItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                            const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QDoubleSpinBox*>(editor)) {
        box->interpretText();
        model->setData(index, box->value(), Qt::EditRole);
    }
}
