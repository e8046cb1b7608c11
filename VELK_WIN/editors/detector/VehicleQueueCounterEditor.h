#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class GVehicleQueueCounter;
class VehicleQueueCounter;

// Edits a queue counter: one the map tool has just placed (new) or one
// already in the network, and records the change as one undo step. A new
// counter closed without saving is taken out of the scene and its id given
// back, with no undo step (undoing it could only revive a reused id).
class VELK_WIN_EXPORT VehicleQueueCounterEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit VehicleQueueCounterEditor(QWidget* parent = nullptr);
    ~VehicleQueueCounterEditor() override;

    void openWindow(GVehicleQueueCounter* counter, bool isNew);
    void emptyUi();

public slots:
    void save();
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void fillUi(VehicleQueueCounter* record);
    void fillObject(VehicleQueueCounter* record);

    QWidget* mpForm = nullptr;
    GVehicleQueueCounter* mpCurrent = nullptr;
    VehicleQueueCounter* mpBackup = nullptr;   // owned until handed to an undo step
    bool mbNew = false;
    QByteArray mGeometry;
};
