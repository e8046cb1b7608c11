#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class Logger;
class QMainWindow;
class QSqlDatabase;

// Writes a network loaded from a version-1 file into a new file of the
// current layout beside it ("roads.db" -> "roads_ver2.velk") and moves the
// open connection there. The loading sequence runs it when the storage
// version is 1. The new file is built under a temporary name and renamed
// into place in one step once every write succeeded; on any failure the
// temporary file is removed, the connection is opened on the old file again
// (storage version 1), the user is told and run() answers false. The
// upgrade writes nothing into the old file.
class VELK_WIN_EXPORT VersionOneUpgrade
{
public:
    // Writes every item and record of the loaded network into db (the main
    // window's network saving routine); false when something was not written.
    using SaveNetwork = std::function<bool(QSqlDatabase& db, long netId)>;
    // Makes an empty network file of the current layout at the path.
    using CreateFile = std::function<bool(const QString& path)>;

    // mainWindow (may be null) parents the boxes and has its title renamed.
    VersionOneUpgrade(QMainWindow* mainWindow, SaveNetwork saveNetwork);

    // Replaces the default file maker (the empty-network template of version 5).
    void setCreateFile(CreateFile createFile) { mCreateFile = std::move(createFile); }

    // The name of the upgraded file for an old file name.
    static QString upgradedFileName(QString oldName);

    // Runs the upgrade on db, open on the version-1 file holding network
    // gNet. On success windowPath names the new file (the database name of
    // gDB when empty), the registry value "dbFilePath" and the main window's
    // title follow it, and the storage version is 2 (3 for a server driver).
    bool run(QSqlDatabase& db, QString& windowPath);

    // What went wrong in the last run, empty after a success.
    const QString& errorText() const { return mErrorText; }

private:
    // Puts db back on the old file and tells the user; always false.
    bool fail(QSqlDatabase& db, const QString& oldPath, const QString& tempPath, int textNo);
    // Writes the parameters, display settings and log into the new database;
    // false at the first write that failed.
    bool writeSettingsAndLog(QSqlDatabase& db, long netId, const QList<Logger>& oldLog);

    QMainWindow* mpMainWindow = nullptr;
    SaveNetwork mSaveNetwork;
    CreateFile mCreateFile;
    QString mErrorText;
};
