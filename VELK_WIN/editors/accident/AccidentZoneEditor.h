#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QModelIndex>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class AccidentZone;
class AccidentZoneInterval;
class AccidentZoneIntervalDelegate;
class AccidentZoneIntervalTableModel;
class AccidentZoneTableModel;
class GAccidentZone;
class QLineEdit;
class QPushButton;
class QTableView;

// Sets up an accident zone: its name and its consecutive periods, each with
// the blocked stretch, the forced lane-change distance, the adjacent-lane
// speed and the blocked lanes. Made once by the main window and kept hidden;
// the map tool opens it for a zone it has just made (isNew) or one the user
// picked. Saving records one undo step; closing a new zone unsaved deletes
// it and gives its id back. Row i of the period table is period i of the zone.
class VELK_WIN_EXPORT AccidentZoneEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit AccidentZoneEditor(QWidget* parent = nullptr);
    ~AccidentZoneEditor() override;

    // False (and nothing shown) without a zone, or for a stored zone without
    // periods when no id can be had for the period it needs.
    bool openWindow(GAccidentZone* zone, bool isNew);

    // Checks the fields and the current row and writes them into the current
    // period; false (after a message) when a check fails.
    bool applyInterval();
    void showZone();
    void showInterval();

    GAccidentZone* currentZone() const;
    int currentRow() const { return mCurrentRow; }
    AccidentZoneIntervalTableModel* intervalModel() const { return mpIntervalModel; }
    AccidentZoneTableModel* laneModel() const { return mpLaneModel; }

public slots:
    void save();
    void closeWindow();
    // The accident zone last copied in the view (the mark is cleared), else
    // the registered one with the largest id; null for none.
    GAccidentZone* createdRecently();
    void createConnection();
    void addInterval();
    void removeInterval();
    void doIntervalSelectionChanged(QModelIndex index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Lane rows 1..lane count of the zone's link, checked for the 0-based indexes given.
    void fillLanes(const QList<int>& checkedIndexes);
    void selectRow(int row);
    bool onLink() const;
    // A new zone takes the template's periods (times and speed); its own ids.
    void takeTemplatePeriods(AccidentZone* record, AccidentZone* templ);

    QLineEdit* leID = nullptr;
    QLineEdit* leName = nullptr;
    QLineEdit* leZoneLength = nullptr;
    QLineEdit* leLocation = nullptr;
    QLineEdit* leControlLength = nullptr;
    QLineEdit* leLimitedSpeed = nullptr;
    QTableView* tvInterval = nullptr;
    QTableView* tvLane = nullptr;
    QPushButton* btnAddInterval = nullptr;
    QPushButton* btnDeleteInterval = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    QPointer<GAccidentZone> mpZone;
    bool mbNew = false;
    AccidentZone* mpBackup = nullptr;   // owned until handed to an undo step
    int mCurrentRow = 0;
    AccidentZoneInterval* mpCurrentInterval = nullptr;   // the zone's
    QByteArray mGeometry;
    AccidentZoneTableModel* mpLaneModel = nullptr;
    AccidentZoneIntervalTableModel* mpIntervalModel = nullptr;
    AccidentZoneIntervalDelegate* mpIntervalDelegate = nullptr;
};
