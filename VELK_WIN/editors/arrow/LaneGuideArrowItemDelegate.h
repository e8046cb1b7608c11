#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

// The delegate of the lane table of the guide arrow editor: the check box
// sits in the middle of its cell, and a click anywhere in the cell ticks it.
class VELK_WIN_EXPORT LaneGuideArrowItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LaneGuideArrowItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
