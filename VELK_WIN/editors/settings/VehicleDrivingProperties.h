#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtWidgets/QMainWindow>

class GVehicle;
class QLabel;
class QPushButton;
class QTextEdit;

// The driving state of one vehicle of a running or paused simulation, its
// six neighbours on demand, and one driving step on demand. The window keeps
// the vehicle's id, not the vehicle: the run frees vehicles as they leave
// and when it stops, so every button looks the vehicle up again and does
// nothing once it is gone. The main window owns the one instance.
class VELK_WIN_EXPORT VehicleDrivingProperties : public QMainWindow
{
    Q_OBJECT

public:
    VehicleDrivingProperties();
    ~VehicleDrivingProperties() override;

    // Remembers the vehicle (none: an empty window), fills and shows the window.
    void openWindow(GVehicle* vehicle);
    // Fills the window with the vehicle's data; the remembered vehicle stays.
    void showVehicle(GVehicle* vehicle);
    // Empties every value and the text box; the title stays.
    void clearValues();

    // The texts of the window, by the engine's codes.
    static QString followingTypeText(int followingType);
    // k = lanes still to cross (positive to the left).
    static QString tracingStateText(int k, bool traceEmpty, bool onTargetLane);
    static QString laneChangeIntentText(int k, int laneChangeState);
    // Front gap over speed, kept within 0 .. 3600 s (undefined gives 0).
    static double headwayFront(double gap, double speed);

public slots:
    void closeWindow();
    void vehicleSelf();
    void vehicleFont();
    void vehicleRear();
    void vehicleLFont();
    void vehicleLRear();
    void vehicleRFont();
    void vehicleRRear();
    void reCalculate();
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    // The remembered vehicle while the run still has it, else null.
    GVehicle* storedVehicle() const;
    void showNeighbour(GVehicle* (GVehicle::*neighbour)());
    void setValue(const char* name, const QString& text);

    long mVehicleId = 0;
    QByteArray mGeometry;
    QHash<QString, QLabel*> mhValue;
    QTextEdit* mpTeInfo = nullptr;
};
