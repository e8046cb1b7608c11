#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QDockWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// One entry of the log dock. level: 0 debug, 1 info, 2 warning, 3 error, 4 critical.
struct LogEntry
{
    qint32 level = 1;
    QString message;
    QDateTime time;
    QString category;
};

// The log dock: a level filter, a keyword search, per-level counters, clearing
// and export. Entries wait in a pending queue that a 100 ms timer drains, so
// producers never touch the view. The widget owns its dock; the main window
// adds the dock to a dock area. Everything runs on the GUI thread; records of
// the process logger reach it through a listener that queues them there.
class VELK_WIN_EXPORT LogDockWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint32 kMaxKeptEntries = 5000;
    static constexpr qint32 kAllLevels = 5;

    explicit LogDockWidget(QWidget* parent = nullptr);
    ~LogDockWidget() override;

    QDockWidget* dock() const { return mpDock; }

    // Queues one entry (GUI thread only); the next tick takes it in.
    void appendLog(qint32 level, const QString& message, const QDateTime& time, const QString& category);

    // The kept entries, oldest first.
    const QList<LogEntry>& keptEntries() const { return mKeptEntries; }
    int pendingCount() const { return mPendingEntries.size(); }
    qint32 levelFilter() const { return mLevelFilter; }
    qint32 levelCount(int level) const;

signals:
    // Declared for listeners; the dock does not emit it.
    void logCountChanged(int total, int displayed);

public slots:
    void on_comboLogLevel_currentIndexChanged(int index);
    void on_editSearch_textChanged(const QString& text);
    void on_boxLogType_editTextChanged(const QString& typeStr);
    void on_checkAutoScroll_toggled(bool checked);
    void on_btnLogClear_clicked(bool checked = false);
    void on_btnExportLog_clicked();
    void processPendingLogs();
    void updateStatistics();
    // Kept for callers; the view is rebuilt by the timer when stale.
    void updateLogDisplay();

private:
    friend class LogDockWidgetDock;

    void buildForm();
    void rebuildView();
    bool passesFilter(const LogEntry& entry) const;

    QList<LogEntry> mKeptEntries;
    QList<LogEntry> mPendingEntries;
    qint32 mCounts[5] = {0, 0, 0, 0, 0};
    bool mbAutoScroll = true;
    qint32 mMaxKept = kMaxKeptEntries;
    qint32 mLevelFilter = kAllLevels;
    QString mSearchText;
    QTimer* mpTimer = nullptr;
    bool mbStale = false;
    QDockWidget* mpDock = nullptr;
    int mListenerHandle = 0;

    QComboBox* comboLogLevel = nullptr;
    QLineEdit* editSearch = nullptr;
    QCheckBox* checkAutoScroll = nullptr;
    QLabel* labelStatistics = nullptr;
    QPushButton* btnExportLog = nullptr;
    QPushButton* btnLogClear = nullptr;
    QListWidget* listLogConsole = nullptr;
    QLabel* labelTotalCount = nullptr;
    QLabel* labelDisplayCount = nullptr;
    QLabel* labelTimestamp = nullptr;
};
