#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QMainWindow>

class QLabel;
class QTableView;
class SignalPhaseItemDelegate;
class SignalPhaseTableModel;
class SignalPlan;

// Shows the result of a single-junction signal-timing optimisation: the
// phases of the optimised plan with their lamp colours drawn to scale, and
// the optimised cycle time. "应用" signals addSignalPian() so the owning
// optimisation dialog takes the plan over; "取消" only closes. The owner
// creates it as its child and refills it after every calculation; the plan
// shown stays the owner's.
class VELK_WIN_EXPORT signal_ontrollampcolorUI : public QMainWindow
{
    Q_OBJECT

public:
    explicit signal_ontrollampcolorUI(QWidget* parent);

    // Fills the table with the plan's phases (none without a plan), shows the
    // cycle time and shows the window.
    void showPlan(SignalPlan* plan, int cycleTime);

    SignalPhaseTableModel* model() const { return mpModel; }
    SignalPhaseItemDelegate* delegate() const { return mpDelegate; }

signals:
    void addSignalPian();

public slots:
    void saveData();
    void closeWidgets();

private:
    void buildForm();

    QLabel* lblCycle = nullptr;
    QTableView* tableView = nullptr;
    SignalPhaseTableModel* mpModel = nullptr;       // owned (child)
    SignalPhaseItemDelegate* mpDelegate = nullptr;  // owned (child)
};
