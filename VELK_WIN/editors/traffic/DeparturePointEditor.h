#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class DepartureItemDelegate;
class DeparturePoint;
class DepartureTableModel;
class GDeparturePoint;
class GLink;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

// Creates a departure point on a link or edits an existing one: its name and
// its consecutive departure intervals (length, vehicles, composition). The
// main window makes one and keeps it hidden between uses; saving changes the
// records and the scene and records one undo step, closing without saving
// leaves the network as it was (a new point is deleted and its id given back).
class VELK_WIN_EXPORT DeparturePointEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit DeparturePointEditor(QWidget* parent = nullptr);
    ~DeparturePointEditor() override;

    // A new departure point on link (which has none yet).
    void openWindow(GLink* link);
    // An existing departure point.
    void openWindow(GDeparturePoint* point);

    // The template of a new point: the departure point last copied in the view
    // (the mark is cleared), else the one with the largest id; null for none.
    GDeparturePoint* createdRecently();

    // The point being created or edited; null while closed.
    GDeparturePoint* currentPoint() const;
    DepartureTableModel* model() const { return mpModel; }

public slots:
    void save();
    void closeWindow();
    void addVehiInterval();
    void removeVehiInterval();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private slots:
    // Rebuilds the rows from their lengths, vehicles and compositions.
    void refreshTable();

private:
    void inital();
    void placeAndShow();

    QLabel* lblID = nullptr;
    QLineEdit* leName = nullptr;
    QLabel* lblLinkId = nullptr;
    QLineEdit* leLinkName = nullptr;
    QTableView* tvDeparture = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnRemove = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    // Guarded: a point may be removed while no editor is open for it.
    QPointer<GDeparturePoint> mpCurrent;
    DeparturePoint* mpBackup = nullptr;   // owned until handed to an undo step
    DepartureTableModel* mpModel = nullptr;
    DepartureItemDelegate* mpDelegate = nullptr;
    int mOpenCount = 0;
    QByteArray mGeometry;
    bool mbRefreshing = false;
};
