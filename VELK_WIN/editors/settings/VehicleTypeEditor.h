#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include "VELK_DB/records/demand/VehicleType.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QMainWindow>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

// Lists, adds, removes and edits the vehicle types of the open network. Works
// on a private copy of ghVehicleType taken at each opening and publishes it
// on OK, stripping the details of removed types from ghVehicleComposition;
// writes no file (the network's save does). Refuses to publish while a run
// goes on. The main window owns the one instance.
class VELK_WIN_EXPORT VehicleTypeEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit VehicleTypeEditor(QWidget* parent = nullptr);
    ~VehicleTypeEditor() override;

    void openWindow();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void twVehicleTypeListSelectionChanged();
    void addOne();
    void deleteOne();
    void save();
    void closeWindow();
    void onTableSelectionChanged();

private:
    void buildForm();
    void createConnection();
    void init();
    void load();
    void empty();
    void fillUi(VehicleType& type);
    void fillVt(VehicleType& type);
    // Writes the shown type back into the working copy; answers its code (0 none).
    long takeOverShown(bool renameRow);
    void capacityChanged(int capacity);
    void appendRow(const VehicleType& type);
    int rowOfCode(long code) const;

    QHash<long, VehicleType> mhVehicleType;
    QHash<long, VehicleType> mhRemovedVehicleType;
    QSet<QString> msPassengerFreeNames;
    QByteArray mGeometry;

    QTableWidget* twVehicleTypeList = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnDelete = nullptr;
    QLineEdit* leCode = nullptr;
    QLineEdit* leName = nullptr;
    QLineEdit* leLength = nullptr;
    QLineEdit* leLengthSD = nullptr;
    QLineEdit* leWidth = nullptr;
    QLineEdit* leWidthSD = nullptr;
    QLineEdit* leAvgSpeed = nullptr;
    QLineEdit* leSpeedSD = nullptr;
    QLineEdit* leAcce = nullptr;
    QLineEdit* leAcceSD = nullptr;
    QLineEdit* leDece = nullptr;
    QLineEdit* leDeceSD = nullptr;
    QLineEdit* leMaxAcce = nullptr;
    QLineEdit* leMaxDece = nullptr;
    QLineEdit* leMaxSpeed = nullptr;
    QCheckBox* checkBoxCommercialVehicle = nullptr;
    QLabel* labelMaxPassengerCapacity = nullptr;
    QSpinBox* sbMaxPassengerCapacity = nullptr;
    QLabel* labelInitialPassengerCount = nullptr;
    QSpinBox* spinBoxInitialPassengerCount = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
};
