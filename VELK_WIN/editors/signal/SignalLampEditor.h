#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointF>
#include <QtWidgets/QMainWindow>

class CrossWalkSignalLampTableModel;
class GLink;
class GSignalLamp;
class ILaneObject;
class QAbstractItemModel;
class LaneSignalLampItemDelegate;
class LaneSignalLampTableModel;
class QGraphicsPathItem;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTableView;
class QTableWidget;
class SignalPhase;
class TGraphicsCrossWalkItem;
class TGraphicsTrafficLightItem;

// Places a new signal lamp on a lane or lane connector at a picked point, or
// on a cross walk (a lamp per walking direction): shows the lamp's id, name,
// distance to the lane's end, lanes and coordinates, and for a cross walk the
// two walking directions with a red arrow in the scene for the current one.
// The window holds no phase: its group and phase tables only get their
// columns, so saving creates no lamp. The main window builds one (no parent).
class VELK_WIN_EXPORT SignalLampEditor : public QMainWindow
{
    Q_OBJECT

public:
    SignalLampEditor();
    ~SignalLampEditor() override;

    void createConnector();
    // A new lamp on the lane or lane connector at the point (scene units),
    // which lies on the centre-line segment with the given index.
    void openWindow(ILaneObject* pLaneObject, QPointF point, int segmIndex);
    // A new lamp on the cross walk at the point.
    void openWindow(TGraphicsCrossWalkItem* pCrossWalk, QPointF point);
    // Show the window as it was left.
    void openWindow(GSignalLamp* pLamp);
    void openWindow(TGraphicsTrafficLightItem* pLight);

    void init();
    void empty();
    void initForNormalSignallamp();
    void initForCrossWalkTrafficLight();
    // The lamp copied with Ctrl+C (the copy is cleared), else the newest of
    // at least two lamps of the scene, else none.
    GSignalLamp* createdRecently();
    void drawDirectionArrow(bool positive);

    // For the owner and tests: what the window currently holds.
    QGraphicsPathItem* arrowItem() const { return mpArrowItem; }
    LaneSignalLampTableModel* laneModel() const { return mpLaneModel; }
    CrossWalkSignalLampTableModel* crossWalkModel() const { return mpCrossWalkModel; }
    bool isCrossWalkMode() const { return mbCrossWalkMode; }
    int segmIndex() const { return mSegmIndex; }
    double segmRatio() const { return mSegmRatio; }
    int openingCount() const { return miOpenCount; }

public slots:
    void saveData();
    void closeWindow();
    void signalGroupSelectionChanged();
    void signalPhaseSelectionChanged();
    void doDistEdited(QString text);
    void onDirectionTableChangeCurrent(const QModelIndex& current, const QModelIndex& previous);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void setLaneRowsVisible(bool visible);
    void removeArrow();
    void placeAndShow();
    void putModel(QAbstractItemModel* pModel);

    QLabel* lblTitle = nullptr;
    QTableWidget* twSignalGroup = nullptr;
    QTableWidget* twSignalPhase = nullptr;
    QLabel* lblGroupID = nullptr;
    QLabel* lblGroupName = nullptr;
    QLabel* lblSignalLampID = nullptr;
    QLineEdit* leName = nullptr;
    QLineEdit* leDistance = nullptr;
    QLabel* lblSignalPhaseID = nullptr;
    QLabel* lblSignalPhaseNumber = nullptr;
    QLabel* lblPhaseName = nullptr;
    QLabel* lblLaneID = nullptr;
    QLabel* lblToLaneID = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QLabel* lblZ = nullptr;
    QGroupBox* mpLaneGroup = nullptr;
    QTableView* tvLane = nullptr;
    // Captions of the rows that a cross-walk lamp hides, beside their values.
    QList<QWidget*> mlLaneRowWidgets;

    SignalPhase* mpSignalPhase = nullptr;          // never set: no phase is held
    ILaneObject* mpLaneObject = nullptr;           // not owned
    GLink* mpGLink = nullptr;                      // not owned
    GSignalLamp* mpGSignalLamp = nullptr;          // not owned
    QPointF mPoint;
    qint32 mSegmIndex = 0;
    double mSegmRatio = 0.0;
    TGraphicsCrossWalkItem* mpCrossWalk = nullptr; // not owned
    bool mbCrossWalkMode = false;
    LaneSignalLampItemDelegate* mpLaneDelegate = nullptr;
    LaneSignalLampTableModel* mpLaneModel = nullptr;          // owned, or null
    CrossWalkSignalLampTableModel* mpCrossWalkModel = nullptr; // owned, or null
    QGraphicsPathItem* mpArrowItem = nullptr;      // owned while in the scene
    QMetaObject::Connection mCurrentConnection;
    qint32 miOpenCount = 0;
    QByteArray mGeometry;
};
