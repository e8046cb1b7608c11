#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class GVehicleQueueCounter;
class VehicleQueueCounter;

// Read-only view of one queue counter's stored settings.
class VELK_WIN_EXPORT VehicleQueueCounterProperties : public QMainWindow
{
    Q_OBJECT
public:
    explicit VehicleQueueCounterProperties(QWidget* parent = nullptr);
    void openWindow(GVehicleQueueCounter* counter);

public slots:
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillUi(VehicleQueueCounter* record);
    void emptyUi();

    QWidget* mpForm = nullptr;
    QByteArray mGeometry;
};

// Record to form, shared by the editor (distance with 2 decimals) and the
// properties window (distance in 6 significant digits).
void fillQueueCounterForm(QWidget* form, const VehicleQueueCounter& record, bool fixedDistance);
