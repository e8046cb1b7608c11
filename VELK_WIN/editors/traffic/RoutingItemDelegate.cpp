#include "VELK_WIN/editors/traffic/RoutingItemDelegate.h"

#include <QtWidgets/QLineEdit>

RoutingItemDelegate::RoutingItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* RoutingItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        delete editor;
        return nullptr;
    }
    if (index.column() == 0 || index.column() == 1)
        line->setReadOnly(true);
    return line;
}

void RoutingItemDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

void RoutingItemDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}
