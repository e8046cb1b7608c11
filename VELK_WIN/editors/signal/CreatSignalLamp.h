#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtWidgets/QMainWindow>

class GLink;
class GSignalLamp;
class ILaneObject;
class QComboBox;
class QDoubleValidator;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The window that places signal lamps on lanes and lane connectors (a new
// lamp on a lane may be copied to further lanes of its link) and edits an
// existing lamp: name, controller, distance to the lane end and the phase of
// each plan that switches it. Every lamp made or changed is recorded for undo.
class VELK_WIN_EXPORT CreatSignalLamp : public QMainWindow
{
    Q_OBJECT

public:
    explicit CreatSignalLamp(QWidget* parent = nullptr);
    ~CreatSignalLamp() override;

    void openWindow(GSignalLamp* lamp);
    void openWindow(ILaneObject* laneObject, QPointF point, int segmentIndex);
    QMap<int, int> phaseChoice() const { return mPhaseChoice; }

public slots:
    void saveData();
    void closeWindow();
    void doDistEdited_(const QString& text);
    void signalphaseselectedit();
    void obtainphaseinformation(const QMap<int, int>& phaseId);
    void signalLaneSelectionChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void fillControllerBox(const QString& keep);
    // Rows of the batch table: each lane of the link, checked for `checked`.
    void loadLaneRows(GLink* link, long checkedLaneId, bool enabled);
    // Controller change of a lamp, and phase binding of a lamp (both record-side).
    void changeController(GSignalLamp* lamp, bool newLamp);
    void bindChosenPhases(GSignalLamp* lamp);
    void registerNewLamp(GSignalLamp* lamp);
    double metresToScene(double metres) const;
    double sceneToMetres(double units) const;

    GSignalLamp* mpGSignalLamp = nullptr;   // not owned
    ILaneObject* mpLaneObject = nullptr;    // not owned
    int mSegmIndex = 0;
    double mSegmRatio = 0.0;
    GLink* mpGLink = nullptr;               // not owned
    QPointF mOriginalPos;
    QPointF mTargetPos;
    qint32 mToLaneId = 0;
    qint32 mFromLaneId = 0;
    bool mbOnLaneConnector = false;
    bool mbEditing = false;
    bool mbIdReserved = false;   // a new lamp's id, given back when nothing is saved
    QMap<int, int> mPhaseChoice;
    QMap<int, int> mLastPhaseChoice;

    QDoubleValidator* mpDistValidator = nullptr;
    QStandardItemModel* mpLaneModel = nullptr;   // owned
    QLineEdit* mpId = nullptr;
    QLineEdit* mpName = nullptr;
    QLineEdit* mpSection = nullptr;
    QLineEdit* mpLane = nullptr;
    QComboBox* mpControllers = nullptr;
    QLineEdit* mpDist = nullptr;
    QTableView* mpTable = nullptr;
    QPushButton* mpSelectAll = nullptr;
};
