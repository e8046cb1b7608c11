#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include "VELK_DB/records/demand/VehicleComposition.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QModelIndex>
#include <QtWidgets/QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class VehicleConsDetailItemDelegate;
class VehicleConsDetailTableModel;

// Lists, creates, removes and renames the vehicle compositions of the open
// network and edits their detail rows. Works on a private copy of
// ghVehicleComposition taken at each opening; OK publishes it after checking
// for a type listed twice and gives every departure interval of the scene a
// fresh copy of its composition (dropping intervals whose composition was
// removed). Refuses to publish while a run goes on. Writes no file. Owns its
// detail model and delegate; the main window owns the one instance.
class VELK_WIN_EXPORT VehicleConsEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit VehicleConsEditor(QWidget* parent = nullptr);
    ~VehicleConsEditor() override;

    void openWindow();
    void createConnection();
    void init();
    void load();
    // Removes the detail rows, clears the number, name and list, empties the working copy.
    void empty();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onNameEdited(const QString& text);
    void addVc();
    void deleteVc();
    void addVcd();
    void deleteVcd();
    void twVcListClicked(const QModelIndex& index);
    void save();
    void closeWindow();

private:
    void buildForm();
    void fillUi(VehicleComposition& composition);
    void fillVc(VehicleComposition& composition);
    void nameChanged(const QString& name);
    void takeOverShown();
    void appendListRow(const VehicleComposition& composition);
    int listRowOfCode(const QString& code) const;
    void refreshDepartureIntervals();

    QHash<long, VehicleComposition> mhVehicleComposition;
    QByteArray mGeometry;
    VehicleConsDetailTableModel* mpDetailModel = nullptr;
    VehicleConsDetailItemDelegate* mpDetailDelegate = nullptr;

    QTableWidget* twVcList = nullptr;
    QPushButton* btnAddVC = nullptr;
    QPushButton* btnDeleteVC = nullptr;
    QLabel* lblID = nullptr;
    QLineEdit* leName = nullptr;
    QTableView* tvVcdList = nullptr;
    QPushButton* btnAddVT = nullptr;
    QPushButton* btnDeleteVT = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
};
