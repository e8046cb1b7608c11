#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtWidgets/QMainWindow>

namespace DetectorEditorTools {
struct FieldRow;
}
class GVehicleTravelDetector;
class VehicleTravelDetector;

// View of one travel detector's stored settings; nothing typed is stored.
class VELK_WIN_EXPORT VehicleTravelDetectorProperties : public QMainWindow
{
    Q_OBJECT
public:
    explicit VehicleTravelDetectorProperties(QWidget* parent = nullptr);
    void openWindow(GVehicleTravelDetector* detector);

public slots:
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillUi(VehicleTravelDetector* record);
    void emptyUi();

    QWidget* mpForm = nullptr;
    QByteArray mGeometry;
};

// The grid shared by the editor and the properties window.
QList<DetectorEditorTools::FieldRow> travelDetectorFields();
// Record to form; alwaysLanes writes the lane numbers of an end on a link as 0,
// else they are written only for an end on a lane connector.
void fillTravelDetectorForm(QWidget* form, const VehicleTravelDetector& record, bool alwaysLanes);
