#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class BusStation;
class BusStationLine;
class BusStationPassCountDelegate;
class BusStationPassCountModel;
class GBusLine;
class GBusStation;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;

// Edits one bus station: name, length and type, and for each line already
// serving it the stop parameters and passenger arrivals (the line's
// station-line record). Made once by the main window, published as
// gpBusStationEditor. Switching lines commits the previous line's data; OK
// also writes the station and records one undo step (the station's record
// only). A new station (from the station tool) survives only OK: any other
// close deletes it with its record and gives its id back.
class VELK_WIN_EXPORT BusStationEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit BusStationEditor(QWidget* parent = nullptr);
    ~BusStationEditor() override;

    void openWindow(GBusStation* station, bool isNew);
    void setLblTitleText(QString text);
    void setLblPassengerUpOffText(QString text);

    GBusStation* currentStation() const;
    GBusLine* currentLine() const;
    BusStationPassCountModel* passCountModel() const { return mpModel; }

private slots:
    void onSelectBusLine();
    void addPassCount();
    void removePassCount();
    void save();
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void init();
    void emptyUi();
    void fillUi();
    void fillObject();
    void fillStationLine(BusStationLine* record);
    // Replaces the record's arrivals by the table's rows with the ids given
    // (one per row, reserved beforehand).
    void fillPassCount(BusStationLine* record, const QList<long>& ids);
    void enabledStationLine(bool enabled);
    // This station's record of the line; null when the line has none.
    BusStationLine* stationLineOf(GBusLine* line) const;
    // Writes the form into the line's record; false (after a message, with
    // nothing changed) when the arrivals cannot all get an id.
    bool commitLine(GBusLine* line);

    QLabel* lblTitle = nullptr;
    QLabel* lblID = nullptr;
    QLineEdit* leLength = nullptr;
    QLineEdit* leName = nullptr;
    QComboBox* cbxType = nullptr;
    QTableWidget* twBusLine = nullptr;
    QTableView* tvPassCount = nullptr;
    QToolButton* btnAddPassCount = nullptr;
    QToolButton* btnRemovePassCount = nullptr;
    QLabel* lblPassengerUpOff = nullptr;
    QLineEdit* leStoppedTime = nullptr;
    QLineEdit* leLeavingPercent = nullptr;
    QLineEdit* leGetOnTimePerson = nullptr;
    QLineEdit* leGetOutTimePerson = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    // Guarded: the station or line may be removed between uses.
    QPointer<GBusStation> mpStation;
    QPointer<GBusLine> mpCurrentLine;
    bool mbNew = false;
    bool mbCancelled = false;
    BusStation* mpBackup = nullptr;   // owned until handed to an undo step
    BusStationPassCountModel* mpModel = nullptr;
    BusStationPassCountDelegate* mpDelegate = nullptr;
    QByteArray mGeometry;
};

VELK_WIN_EXPORT extern BusStationEditor* gpBusStationEditor;
