#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

// Editors of the composition detail rows: column 0 read-only, column 1 a
// drop-down of the network's vehicle type names (ascending code), column 2 a
// share spin box (0 to 10000, two decimals).
class VELK_WIN_EXPORT VehicleConsDetailItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit VehicleConsDetailItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
