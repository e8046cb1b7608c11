#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class GVehicleDrivInfoCollector;
class VehicleDrivInfoCollector;

// Read-only view of one data collector's stored settings.
class VELK_WIN_EXPORT VehicleDrivInfoCollecterProperties : public QMainWindow
{
    Q_OBJECT
public:
    explicit VehicleDrivInfoCollecterProperties(QWidget* parent = nullptr);
    void openWindow(GVehicleDrivInfoCollector* collector);

public slots:
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void emptyUi();

    QWidget* mpForm = nullptr;
    QByteArray mGeometry;
};

// Record to form, shared by the editor and the properties window.
void fillCollectorForm(QWidget* form, const VehicleDrivInfoCollector& record);
