#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

class GConnector;
class GDecisionPoint;
class GLink;
class GReconstruction;
class QLabel;
class QProgressBar;
class QSqlDatabase;
class VELK;

// The save progress window and the writer of a whole network. A write
// deletes what the database holds for the network and inserts every record
// of the scene again, kind by kind, inside one transaction: it is committed
// whole or rolled back whole, and its result is the transaction's. The window
// shows which kind is being written; it never lets events through while the
// records are written. One per main window (gpSaveDataWatcherWindow).
class VELK_WIN_EXPORT SaveDataWatcherWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SaveDataWatcherWindow(VELK* mainWindow);
    ~SaveDataWatcherWindow() override;

    // Writes the open network into gDB under the id of gNet; true when committed.
    bool saveNet(bool bShow);
    // Saves into the open database, then makes targetPath (or the next free
    // "-副本N" name beside it) the open network; the file that was open keeps
    // its earlier content.
    bool saveNetAs(QString targetPath, bool bShow);
    // The network into db under netId: true when everything was written,
    // committed and the database validates. Without bNoCopyPrompt a saved
    // temporary network offers to copy itself to a real file.
    bool writeNet(QSqlDatabase& db, long netId, bool bNoCopyPrompt);
    bool writeNetAs(QSqlDatabase& db, long netId, QString targetPath);
    // The network as a new network of db (-1: the highest id plus 1).
    bool writeNetUnderNewId(QSqlDatabase& db, long netId);
    // The failed step and the storage layer's collected errors, in two boxes.
    void reportSaveFailure(QString failedStep);
    // path when free, else "<folder>/<base>-副本<n>.<suffix>" for the first free n.
    static QString nextFreeCopyPath(QString path);

    // Copies source to target through a temporary name beside the target and
    // one rename; an existing target is replaced only with bReplace. The copy
    // is owner read-write and never writable by others.
    static bool copyFileSafely(const QString& source, const QString& target, bool bReplace = false);
    // The first half of that: a complete copy under a hidden temporary name in
    // folder; empty on failure. publishCopy gives it its name (or removes it).
    static QString copyToTemporary(const QString& source, const QString& folder);
    static bool publishCopy(const QString& temporary, const QString& target, bool bReplace);
    // The source's permission bits with owner read and write added and
    // write for others removed.
    static void makeOwnerWritable(const QString& path);

    QLabel* titleLabel() const { return mpTitleLabel; }
    QLabel* messageLabel() const { return mpMessageLabel; }
    QProgressBar* progressBar() const { return mpProgressBar; }

public slots:
    void saveData();

signals:
    void closeWindow();

private:
    struct WriteState
    {
        bool ok = true;
        QString failedStep;
        // Reverted for this write (lanes stored without what they borrow).
        QList<GReconstruction*> reverted;
        // The scene's connectors by (from link, to link), each list in
        // registry order: the routings' steps look their connectors up here
        // instead of walking every connector per step.
        QHash<QPair<const GLink*, const GLink*>, QList<GConnector*>> connectorsByLinks;
    };
    enum class WriteMode
    {
        Save,
        SaveAs,
    };

    void moveToCentre();
    bool prepare(QSqlDatabase& db, long netId, WriteState& state, WriteMode mode);
    void writeRecords(QSqlDatabase& db, long netId, WriteState& state, WriteMode mode);
    // The lane pairs each routing of the point uses on the connectors of its paths.
    void writeRoutingLaneConnectors(QSqlDatabase& db, long netId, GDecisionPoint* point, WriteState& state,
                                    WriteMode mode);
    // Updates the title and the bar's range for a kind with a title.
    void beginKind(int nTitleText, int nCount);
    void stepKind(int nIndex, int nCount);
    void fail(WriteState& state, const char* step);
    // Rolls back, reports, logs and closes; always false.
    bool failWrite(QSqlDatabase& db, const QString& failedStep, bool bRollBack);
    void offerCopyOfTemporary(QSqlDatabase& db);

    VELK* mpMainWindow = nullptr;
    QLabel* mpTitleLabel = nullptr;
    QLabel* mpMessageLabel = nullptr;
    QProgressBar* mpProgressBar = nullptr;
};

// The application's save progress window (created by the main window).
VELK_WIN_EXPORT extern SaveDataWatcherWindow* gpSaveDataWatcherWindow;
