#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class SignalController;
class SignalPlan;
class signalphaseselectPhaseDelegate;
class signalphaseselectPhaseModel;
class signalphaseselectPlanDelegate;
class signalphaseselectPlanModel;

// The window in which a lamp dialog chooses, per plan of one controller, the
// phase that drives its lamp. On confirmation it emits the choice as
// plan id -> row of the phase in that plan's phase list. A new window per use.
class VELK_WIN_EXPORT signalphaseselect : public QWidget
{
    Q_OBJECT

public:
    explicit signalphaseselect(QWidget* parent = nullptr);
    ~signalphaseselect() override;

    void showForLaneLamp(QString controllerName, QString lampName, double distance, int laneId);
    void showForCrossWalkLamp(QString controllerName, QString lampName, int unused);
    // The names the lamp dialogs use for the two openings.
    void openForLaneLamp(QString controllerName, QString lampName, double distance, int laneId)
    {
        showForLaneLamp(controllerName, lampName, distance, laneId);
    }
    void openForCrossWalkLamp(QString controllerName, QString lampName, int unused)
    {
        showForCrossWalkLamp(controllerName, lampName, unused);
    }
    // Replaces the choice before an opening.
    void presetSelection(const QMap<int, int>& selection);
    QMap<int, int> selection() const;
    signalphaseselectPhaseDelegate* phaseDelegate() const { return mpPhaseDelegate; }
    void fitToTables();

signals:
    void phaseIdsSelected(QMap<int, int> phaseId);
    void signalNameSelected(QString name);
    void voidsignalDistSelected(double dist);

public slots:
    void onSignalControllerChanged(QString idStr);
    void signalphaseselectsignalSignalPlanChanged();
    void on_confirmButton_clicked();

private:
    void buildForm();
    void fill(const QString& controllerName, const QString& lampName);
    void fillTables();
    void replaceModels();

    SignalController* mpTrafficLight = nullptr;   // not owned
    signalphaseselectPlanModel* mpPlanModel = nullptr;
    signalphaseselectPlanDelegate* mpPlanDelegate = nullptr;
    signalphaseselectPhaseModel* mpPhaseModel = nullptr;
    signalphaseselectPhaseDelegate* mpPhaseDelegate = nullptr;

    QSplitter* mpSplitter = nullptr;
    QTableView* mpPlanView = nullptr;
    QTableView* mpPhaseView = nullptr;
    QComboBox* mpComboBox = nullptr;
    QLineEdit* mpControllerName = nullptr;
    QLineEdit* mpLampName = nullptr;
    QLineEdit* mpDistance = nullptr;
    QLineEdit* mpLaneId = nullptr;
    QLabel* mpDistanceLabel = nullptr;
    QLabel* mpLaneLabel = nullptr;
    bool mbComboConnected = false;
};
