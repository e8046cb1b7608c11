#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class GVehicleDetector;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class VehicleDetectorTableModel;

// The window that sets up a detector of actuated signal control: name, plan
// and phase served, length, distance to the lane end, maximum green, type and
// detected vehicle types. Saving writes the record (a new detector then joins
// the scene); cancelling a new detector takes it out. No undo record.
class VELK_WIN_EXPORT VehicleDetectorEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit VehicleDetectorEditor(QWidget* parent = nullptr);
    ~VehicleDetectorEditor() override;
    void openWindow(GVehicleDetector* detector, bool bNew);

public slots:
    void doSignalGroupChanged(QString name);
    void save();
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void emptyUi();
    void fillUi();
    void fillObject();
    void fillPhaseNumbers(const QString& planName);

    QWidget* mpCentralWidget = nullptr;
    VehicleDetectorTableModel* mpVehiTypeModel = nullptr;   // owned
    GVehicleDetector* mpGVehicleDetector = nullptr;         // not owned
    bool mbNewDetector = true;
    QByteArray mGeometry;

    QLineEdit* mpLeRoadId = nullptr;
    QLineEdit* mpLeLaneNumber = nullptr;
    QLineEdit* mpLeId = nullptr;
    QLineEdit* mpLeName = nullptr;
    QComboBox* mpCmbSignalGroupName = nullptr;
    QComboBox* mpCmbPhaseNumber = nullptr;
    QLineEdit* mpLeLength = nullptr;
    QLineEdit* mpLeDist = nullptr;
    QLineEdit* mpLeMaxGTime = nullptr;
    QRadioButton* mpRadio[3] = {nullptr, nullptr, nullptr};
    QTableView* mpTableView = nullptr;
};
