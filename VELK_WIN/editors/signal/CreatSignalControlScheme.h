#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class QPushButton;
class QSplitter;
class QTableView;
class SignalController;
class SignalPhase;
class SignalPhaseEditor;
class SignalPhaseItemDelegate;
class SignalPhaseTableModel;
class SignalPlan;
class SignalPlanItemDelegate;
class SignalPlanTableModel;
class TrafficLightItemDelegate;
class TrafficLightTablemodel;

// The window in which signal controllers, their plans and the plans' phases
// are created, chosen and deleted. Edits of existing records take effect at
// once; controllers added here join the scene on OK, and closing any other
// way drops them and gives their ids back. The window records no undo
// operation. Plans and phases it takes out of use stay alive (owned here)
// because lamps kept for undo may still name them; lamps in the scene never do.
class VELK_WIN_EXPORT CreatSignalControlScheme : public QWidget
{
    Q_OBJECT

public:
    explicit CreatSignalControlScheme(QWidget* parent = nullptr);
    ~CreatSignalControlScheme() override;

    // Resets the window, fills it from the scene and shows it.
    void openWindow();
    void selectTrafficLightByID(int id);
    void selectSignalPlanByID(int id);
    void selectSignalPhaseByID(int id);
    // Takes the phase with the id out of the current plan and off every lamp.
    void delsignalphasenoumenon(int id);
    void adjustTableAndWindowSize();

    SignalController* currentTrafficLight() const { return mpCurrTrafficLight; }
    SignalPlan* currentSignalPlan() const { return mpCurrSignalPlan; }
    SignalPhase* currentSignalPhase() const { return mpCurrSignalPhase; }
    SignalPhaseEditor* phaseEditor() const { return mpSignalPhaseEditor; }

signals:
    void closed();

public slots:
    void creatTrafficLight();
    void delTrafficLight();
    void creatSignalPlan();
    void delSignalPlan();
    void creatsignalphase();
    void delsignalphase();
    void widget_on();
    void signalTrafficLightChanged();
    void signalSignalPlanChanged();
    void signalSignalPhaseChanged();
    void slotsaddSignalPhase(SignalPhase* pSignalPhase);
    void slotEditSignalPhase(SignalPhase* pSignalPhase);
    void onClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void addSignalPhase_(SignalPhase* pSignalPhase);
    void editSignalPhase_(SignalPhase* pSignalPhase);
    void CalculateSignalPlanstartandendtimes(int& start, int& end);
    void rebuildCandidateLamps();
    void highlightPhaseLamps(SignalPhase* pPhase, bool on);
    void clearTable(SignalPlanTableModel* model);
    void clearPhaseTable();
    void fillPhaseRows(SignalPlan* pPlan);
    // The row id under the selection rule (exactly one selected index and a
    // valid current index), else false.
    bool selectedRowId(QTableView* view, int& id, int& row) const;
    // Frees a controller that never reached the scene, with its plans and phases.
    void destroyNewTrafficLight(SignalController* pController);

    QList<SignalController*> mlNewTrafficLights;   // owned until OK

public:
    QTableView* tableView = nullptr;
    QTableView* tableView_2 = nullptr;
    QTableView* tableView_3 = nullptr;
    QPushButton* pushButton = nullptr;
    QPushButton* pushButton_2 = nullptr;
    QPushButton* pushButton_3 = nullptr;
    QPushButton* pushButton_4 = nullptr;
    QPushButton* pushButton_5 = nullptr;
    QPushButton* pushButton_6 = nullptr;
    QPushButton* pushButton_7 = nullptr;
    QSplitter* splitter = nullptr;

private:
    bool mbConfirmed = false;
    TrafficLightTablemodel* mpTrafficLightModel = nullptr;
    TrafficLightItemDelegate* mpTrafficLightDelegate = nullptr;
    SignalPlanTableModel* mpSignalPlanModel = nullptr;
    SignalPlanItemDelegate* mpSignalPlanDelegate = nullptr;
    SignalPhaseTableModel* mpSignalPhaseModel = nullptr;
    SignalPhaseItemDelegate* mpSignalPhaseDelegate = nullptr;
    SignalController* mpCurrTrafficLight = nullptr;
    SignalPlan* mpCurrSignalPlan = nullptr;
    SignalPhase* mpCurrSignalPhase = nullptr;
    SignalPhaseEditor* mpSignalPhaseEditor = nullptr;   // owned
    QList<SignalPlan*> mlRetiredPlans;                  // owned
    QList<SignalPhase*> mlRetiredPhases;                // owned
};
