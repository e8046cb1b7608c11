#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

// Cell editors of the departure interval table: line edits for the numbers,
// a combo box of the network's vehicle compositions for the composition column.
class VELK_WIN_EXPORT DepartureItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DepartureItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
