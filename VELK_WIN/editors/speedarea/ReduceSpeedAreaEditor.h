#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QVector>
#include <QtWidgets/QMainWindow>

class GReduceSpeedArea;
class LaneSignalLampItemDelegate;
class LaneSignalLampTableModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QToolButton;
class ReduceSpeedArea;
class ReduceSpeedInterval;
class ReduceSpeedIntervalDelegate;
class ReduceSpeedIntervalTableModel;
class ReduceSpeedVehiTypeDelegate;
class ReduceSpeedVehiTypeTableModel;

// Edits the time intervals of a reduced-speed area and, per interval, the
// reduced speed of each vehicle type; a new area on a lane can be copied onto
// further lanes of its link. Works on the area's records in place and
// records each save as an undo step. A new area closed without saving is
// deleted and its id given back, with no undo step.
class VELK_WIN_EXPORT ReduceSpeedAreaEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit ReduceSpeedAreaEditor(QWidget* parent = nullptr);
    ~ReduceSpeedAreaEditor() override;

    void openWindow(GReduceSpeedArea* area, bool bNew);

    ReduceSpeedIntervalTableModel* intervalModel() const { return mpIntervalModel; }
    ReduceSpeedVehiTypeTableModel* vehiTypeModel() const { return mpVehiTypeModel; }
    LaneSignalLampTableModel* laneModel() const { return mpLaneModel; }
    ReduceSpeedInterval* currentInterval() const { return mpCurrInterval; }

public slots:
    void addInterval();
    void removeInterval();
    void addVehiType();
    void removeVehiType();
    void closeWindow();
    void save();
    void doIntervalSelectionChanged(const QModelIndex& index);
    void onIntervalDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QVector<int>& roles = QVector<int>());

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool createOne(int laneNumber, int toLaneNumber);
    GReduceSpeedArea* createdRecently();
    void emptyUi();
    void fillUi();
    bool fillObjVehiTypeSpeed();
    ReduceSpeedInterval* findInterval(long endTime);
    // Entries for the interval from the vehicle-type rows; false when an id
    // could not be had (reported; the entries made so far stay).
    bool appendEntriesFromRows(ReduceSpeedInterval* interval);
    // Copies of every interval and entry of 'from' into 'to', under new ids.
    bool copyIntervals(const ReduceSpeedArea* from, ReduceSpeedArea* to);
    ReduceSpeedArea* record() const;
    void critical(const QString& text);

    QLabel* lblID = nullptr;
    QLineEdit* leName = nullptr;
    QLineEdit* leLength = nullptr;
    QLineEdit* leLocation = nullptr;
    QTableView* tvInterval = nullptr;
    QTableView* tvVehiType = nullptr;
    QTableView* tvLane = nullptr;
    QGroupBox* gbLane = nullptr;
    QToolButton* btnAddInterval = nullptr;
    QToolButton* btnRemoveInterval = nullptr;
    QToolButton* btnAddVehiType = nullptr;
    QToolButton* btnRemoveVehiType = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    bool mbNew = false;
    GReduceSpeedArea* mpArea = nullptr;
    ReduceSpeedIntervalTableModel* mpIntervalModel = nullptr;
    ReduceSpeedIntervalDelegate* mpIntervalDelegate = nullptr;
    ReduceSpeedVehiTypeTableModel* mpVehiTypeModel = nullptr;
    ReduceSpeedVehiTypeDelegate* mpVehiTypeDelegate = nullptr;
    LaneSignalLampTableModel* mpLaneModel = nullptr;
    LaneSignalLampItemDelegate* mpLaneDelegate = nullptr;
    ReduceSpeedInterval* mpCurrInterval = nullptr;
    QByteArray mGeometry;
    int mnCurrRow = 0;
    ReduceSpeedArea* mpBackupArea = nullptr;   // owned until handed to an undo step
};
