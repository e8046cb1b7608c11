#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QMainWindow>

class QLabel;
class QTextEdit;
class QToolButton;
class RunInfo;

// A read-only snapshot of the current run: simulated and pause time, vehicle
// counts, worker threads and a free text, all taken from the run-information
// record the main window hands over; it never reads the engine itself. The
// main window owns the one instance.
class VELK_WIN_EXPORT SimulateBaseInfo : public QMainWindow
{
    Q_OBJECT

public:
    explicit SimulateBaseInfo(QWidget* parent = nullptr);
    ~SimulateBaseInfo() override;

    // Fills the window from the record and shows it.
    void openWindow(RunInfo info);

    // "%1分%2秒" for a duration in milliseconds, whole minutes and seconds.
    static QString minutesAndSeconds(qint64 msecs);

public slots:
    void closeWindow();

private:
    void buildForm();

    QLabel* mpLblStartDateTime = nullptr;
    QLabel* mpLblPauseTimeLength = nullptr;
    QLabel* mpLblSimulateTimeLength = nullptr;
    QLabel* mpLblVehiCount = nullptr;
    QLabel* mpLblVehiCountRunning = nullptr;
    QLabel* mpLblThreadCount = nullptr;
    QTextEdit* mpTeInfo = nullptr;
    QToolButton* mpBtnClose = nullptr;
};
