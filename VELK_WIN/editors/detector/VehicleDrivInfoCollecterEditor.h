#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointF>
#include <QtWidgets/QMainWindow>

class GLane;
class GLaneConnector;
class GVehicleDrivInfoCollector;
class VehicleDrivInfoCollector;

// Places a new data collector on a lane or lane connector, or edits an
// existing one, and records the change as one undo step. The main window keeps
// one instance; a new collector enters the scene only when saved, and closing
// without saving gives its id back.
class VELK_WIN_EXPORT VehicleDrivInfoCollecterEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit VehicleDrivInfoCollecterEditor(QWidget* parent = nullptr);
    ~VehicleDrivInfoCollecterEditor() override;

    void openWindow(GVehicleDrivInfoCollector* collector);
    void openWindow(QPointF point, GLane* lane);
    void openWindow(QPointF point, GLaneConnector* laneConnector);
    // Works for the lane connector remembered by the operation above.
    void openWindow(QPointF point, GLane* fromLane, GLane* toLane);
    void emptyUi();

public slots:
    void save();
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    GVehicleDrivInfoCollector* createdRecently();
    void fillUi(VehicleDrivInfoCollector* record);
    void fillVDICollecterFromUi(VehicleDrivInfoCollector* record);
    void openNew(QPointF point, const QList<QPointF>* line, int roadId, int laneNumber, int toLaneNumber);

    QWidget* mpForm = nullptr;
    GVehicleDrivInfoCollector* mpCurrent = nullptr;
    VehicleDrivInfoCollector* mpBackup = nullptr;   // owned until handed to an undo step
    GLane* mpGLane = nullptr;
    GLaneConnector* mpGLaneConnector = nullptr;
    QPointF mPoint;
    bool mbOnLane = true;
    bool mbNew = false;
    int mNewOpenCount = 0;
    QByteArray mGeometry;
};
