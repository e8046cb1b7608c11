#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>

class SignalPlan;

// Rows of signal plans (id, name, cycle, phase difference, start, end) as
// display text; edits reach the records through SignalPlanItemDelegate.
class VELK_WIN_EXPORT SignalPlanTableModel : public QStandardItemModel
{
    Q_OBJECT

public:
    // The first flag is unused (every user passes false).
    SignalPlanTableModel(QObject* parent, bool unused, bool readOnly);
    void appendPlan(SignalPlan* pPlan);
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const bool mbUnused;
    const bool mbReadOnly;
};

class QAbstractItemModel;
class SignalController;

// After the end time of plan row `row` became `end`: the next row's start cell
// shows it and the controller's plans with that row's id start there. The
// next plan's end is not checked against its new start.
VELK_WIN_EXPORT void chainNextPlanStart(QAbstractItemModel* pModel, int row, int end, SignalController* pController);

// Orders the rows by column 0: numbers numerically, else as plain text. Not stable.
VELK_WIN_EXPORT void sortRowsByFirstColumn(QStandardItemModel* pModel);
