#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItem;
class QTableView;
class QToolButton;
class SignalPhase;
class SignalPhaseItemDelegate;
class SignalPhaseTableModel;
class SignalPlan;

// The modal window that creates a phase of a plan or edits a phase's name and
// lamp-colour intervals. Interval edits go into the phase at once; the last
// interval takes up the rest of the cycle. A new phase is handed over with
// addSignalPhase (the receiver then owns it); an existing one is reported with
// modifySignalPhase. A new phase that is cancelled is freed here.
class VELK_WIN_EXPORT SignalPhaseEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit SignalPhaseEditor(QWidget* parent = nullptr);
    ~SignalPhaseEditor() override;
    void openWindow(SignalPhase* pSignalPhase);
    void openWindow(SignalPlan* pSignalPlan);

signals:
    void addSignalPhase(SignalPhase* pSignalPhase);
    void modifySignalPhase(SignalPhase* pSignalPhase);

public slots:
    void addLampColor();
    void deleteLampColor();
    void calcLampTimeInterval(QStandardItem* item);
    void saveData();
    void closeWindow();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void fillLabels(long phaseId);
    int sumOfLengths(int rowCount) const;
    // Frees a new phase that was never handed over.
    void dropUnsavedPhase();

    QWidget* mpCentralWidget = nullptr;
    SignalPlan* mpSignalPlan = nullptr;      // not owned
    SignalPhase* mpSignalPhase = nullptr;    // owned while mbOwnsPhase
    SignalPhaseTableModel* mpLampColorModel = nullptr;
    SignalPhaseItemDelegate* mpLampColorDelegate = nullptr;
    bool mbNewPhase = false;
    bool mbOwnsPhase = false;   // a new phase not yet handed over

    QLabel* mpLblSignalGroupID = nullptr;
    QLabel* mpLblTimeLength = nullptr;
    QLabel* mpLblSignalPhaseID = nullptr;
    QLineEdit* mpLeSignalPhaseName = nullptr;
    QTableView* mpTvLampColor = nullptr;
};
