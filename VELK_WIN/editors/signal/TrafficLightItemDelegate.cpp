#include "VELK_WIN/editors/signal/TrafficLightItemDelegate.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_WIN/editors/signal/SignalPhaseColorBar.h"

#include <QtWidgets/QLineEdit>

TrafficLightItemDelegate::TrafficLightItemDelegate(QObject* parent, bool readOnly)
    : QStyledItemDelegate(parent), mbReadOnly(readOnly)
{
}

void TrafficLightItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    if (mbReadOnly || index.column() == 0)
        QStyledItemDelegate::paint(painter, greyedCellOption(option), index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

QWidget* TrafficLightItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    if (mbReadOnly || index.column() == 0)
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TrafficLightItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (index.column() == 1 && lineEdit)
        lineEdit->setText(index.data(Qt::DisplayRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void TrafficLightItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                            const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (index.column() != 1 || !lineEdit)
        return;
    if (mpTrafficLight)
        mpTrafficLight->setName(lineEdit->text());
    model->setData(index, lineEdit->text(), Qt::EditRole);
}

void TrafficLightItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
