#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

// Edits the elevation column of the vertex table with a spin box (0 to 99999 m).
class VELK_WIN_EXPORT VertexEditorItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit VertexEditorItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
