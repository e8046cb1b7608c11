#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

// Keeps the route table read-only: an opened editor is an empty read-only
// field and nothing is written back.
class VELK_WIN_EXPORT RoutingItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RoutingItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
