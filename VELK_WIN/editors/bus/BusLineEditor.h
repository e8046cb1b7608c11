#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class BusLine;
class GBusLine;
class GBusStation;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// Edits one bus line: name, departure schedule, desired speed and its spread,
// initial passengers, and the stations it serves (a station-line record each).
// Made once by the main window, published as gpBusLineEditor, kept hidden
// between uses. Saving reserves every new station-line id before any record
// changes and records one undo step; Cancel leaves the records as they were.
class VELK_WIN_EXPORT BusLineEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit BusLineEditor(QWidget* parent = nullptr);
    ~BusLineEditor() override;

    // isNew: a line just made (by a tool); Cancel takes it out of the scene.
    void openWindow(GBusLine* line, bool isNew);
    void setLblTitle(QString text);

    GBusLine* currentLine() const;
    // The stations on the line's links at the last opening, in scene order.
    const QList<GBusStation*>& stationsOnLine() const { return mlStationOnLine; }

public slots:
    void listAllStation();
    void remoneOneStation();
    void save();
    void closeWindow();
    // Puts "1" in the interval field unless the text is a positive whole number.
    void doIntervalChanged(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void fillUi();
    void fillObject();
    void emptyUi();
    void selectAllStationOneLine();
    void appendStationRow(GBusStation* station);

    QLabel* lblTitle = nullptr;
    QLabel* lblID = nullptr;
    QLineEdit* leName = nullptr;
    QLabel* lblLength = nullptr;
    QLineEdit* leInterval = nullptr;
    QLineEdit* leStartTime = nullptr;
    QLineEdit* leEndTime = nullptr;
    QLineEdit* leStartPassCount = nullptr;
    QLineEdit* leDesirSpeed = nullptr;
    QLineEdit* leSpeedSD = nullptr;
    QTableWidget* twBusStation = nullptr;
    QToolButton* btnListAll = nullptr;
    QToolButton* btnRemoneOne = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    // Guarded: the line may be removed between uses.
    QPointer<GBusLine> mpLine;
    bool mbNew = false;
    QList<GBusStation*> mlStationOnLine;
    QList<GBusStation*> mlListedStation;
    BusLine* mpBackup = nullptr;   // owned until handed to an undo step
    QByteArray mGeometry;
};

VELK_WIN_EXPORT extern BusLineEditor* gpBusLineEditor;
