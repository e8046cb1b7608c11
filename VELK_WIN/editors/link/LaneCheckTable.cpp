#include "VELK_WIN/editors/link/LaneCheckTable.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

namespace LaneCheckTable {

QString header(int section)
{
    constexpr int kLaneNumberHeader = 253;
    constexpr int kApplyHeader = 672;
    return uiTextTable()[section == 0 ? kLaneNumberHeader : kApplyHeader];
}

} // namespace LaneCheckTable

LaneCheckItemDelegate::LaneCheckItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

LaneCheckItemDelegate::~LaneCheckItemDelegate() = default;

void LaneCheckItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* LaneCheckItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    if (index.column() == 0) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setReadOnly(true);
        return editor;
    }
    return new QCheckBox(parent);
}

void LaneCheckItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        box->setChecked(index.data(Qt::DisplayRole).toString() == gSpecialWords.getWord(QStringLiteral("是")));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void LaneCheckItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        model->setData(index, gSpecialWords.getWord(box->isChecked() ? QStringLiteral("是") : QStringLiteral("否")),
                       Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
