#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class GVehicleTravelDetector;
class VehicleTravelDetector;

// Edits a travel detector (either end item; both share one record): one the
// map tool has just placed (new) or one already in the network. Computes the
// shortest distance between the ends and records a save as one undo step. A
// new detector closed without saving loses both items and gives its id back,
// with no undo step (undoing it could only revive a reused id).
class VELK_WIN_EXPORT VehicleTravelDetectorEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit VehicleTravelDetectorEditor(QWidget* parent = nullptr);
    ~VehicleTravelDetectorEditor() override;

    void openWindow(GVehicleTravelDetector* detector, bool isNew);
    void emptyUi();

public slots:
    void save();
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    GVehicleTravelDetector* createdRecently(GVehicleTravelDetector* detector);
    void fillUi(VehicleTravelDetector* record);
    void fillObject(VehicleTravelDetector* record);
    // Deletes a never-saved detector: both end items and their record.
    void discardNew(GVehicleTravelDetector* detector);

    QWidget* mpForm = nullptr;
    GVehicleTravelDetector* mpCurrent = nullptr;
    VehicleTravelDetector* mpBackup = nullptr;   // owned until handed to an undo step
    bool mbNew = false;
    QByteArray mGeometry;
};

// Recomputes the record's shortestDistance (metres) from its ends on the open
// scene; keeps the stored value when an end's road or a route is missing.
VELK_WIN_EXPORT void updateShortestDistance(VehicleTravelDetector* record);
