#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

class SignalPlan;

// Editors of the plan table: name, cycle and phase difference (spin boxes),
// start (read-only) and end time (up to eight digits, after the start; the
// next row's plan then starts there). Edits go into the owner's current plan.
class VELK_WIN_EXPORT SignalPlanItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    SignalPlanItemDelegate(QObject* parent, bool readOnly);
    void setSignalPlan(SignalPlan* pPlan) { mpSignalPlan = pPlan; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    SignalPlan* mpSignalPlan = nullptr;   // not owned
    const bool mbReadOnly;
};
