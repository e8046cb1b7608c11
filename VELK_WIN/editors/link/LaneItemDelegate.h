#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

class QTableWidget;

// The cell editors of the lane table: a spin box for the number, a read-only
// id, a masked width, combo boxes for direction (disabled) and behaviour
// type, and check-list tables floating over the cell for lane-change bans,
// restricted vehicle types and speed limits.
class VELK_WIN_EXPORT LaneItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LaneItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The speed-limit editor that is open and not yet written back; emitting
    // commitData(mpSpeedLimitEditor) writes it. Owned by the view.
    mutable QTableWidget* mpSpeedLimitEditor = nullptr;

    // The word lists, built once in the interface language of their first use.
    static const QStringList& directionWords();
    static const QStringList& behaviourWords();
};
