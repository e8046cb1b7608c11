#pragma once

// Building main windows in a test: a clean process state before each window,
// an argument vector from a list, and access to the window's private parts.

#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/storage/DBTools.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/FileHelper.h"

#include "tst_shell_fixture.h"

#include <QtCore/QByteArrayList>

#include <memory>

class VELKTestAccess
{
public:
    static QList<GMapTool*>& mapTools(VELK& window) { return window.mlMapTools; }
    static bool isReleased(const VELK& window) { return window.mbReleased; }
    static QMap<QString, QAction*>& recentActions(VELK& window) { return window.mRecentNetActions; }
    static void updateConfigRecentOpen(VELK& window) { window.updateConfigRecentOpen(); }
    static void saveConfigRecentOpen(VELK& window) { window.saveConfigRecentOpen(); }
    static void messageToolButton(VELK& window, QObject* sender) { window.messageToolButton(sender); }
    static void createSidePanel(VELK& window) { window.createSidePanel(); }
    static QDockWidget* sidePanel(const VELK& window) { return window.mpSidePanelDock; }
    static void releaseAll(VELK& window) { window.releaseAll(); }
    static QString& processLog(VELK& window) { return window.mProcessLog; }
    // Skips the start-up work of the first show (it opens a network of its own).
    static void markShown(VELK& window) { window.mbShown = true; }
    static qint64& lastAutoSaveTime(VELK& window) { return window.mLastAutoSaveTime; }
    static int& lastAutoSaveOperCount(VELK& window) { return window.mLastAutoSaveOperCount; }
};

namespace ShellTest {

// An argument vector that lives as long as the object.
class Arguments
{
public:
    explicit Arguments(const QStringList& arguments)
    {
        for (const QString& strArgument : arguments)
            mStorage << strArgument.toLocal8Bit();
        for (QByteArray& bytes : mStorage)
            mPointers.push_back(bytes.data());
        mPointers.push_back(nullptr);
    }
    char** argv() { return mStorage.isEmpty() ? nullptr : mPointers.data(); }
    int argc() const { return mStorage.isEmpty() ? 1 : mStorage.size(); }

private:
    QByteArrayList mStorage;
    std::vector<char*> mPointers;
};

inline QString appConfigPath()
{
    return FileHelper::appDir() + QStringLiteral("config.json");
}

// The process as a fresh start finds it: no configuration, no registry
// values, no root interface, the storage layer's defaults.
inline void resetProcess()
{
    gJsonConfig = QJsonObject();
    gpVelkInterface = nullptr;
    gpVelkPlugin = nullptr;
    MessageSeam::setHandler({});
    clearRegistry();
    QFile::remove(appConfigPath());
    DBTools::mDbDriver = QStringLiteral("QSQLITE");
    DBTools::mDbHost = QStringLiteral("localhost");
    DBTools::mDbPort = 5432;
    DBTools::mDbName.clear();
    DBTools::mDbUser.clear();
    DBTools::mDbPassword.clear();
}

inline void writeConfig(const QJsonObject& object)
{
    writeFile(appConfigPath(), QJsonDocument(object).toJson());
}

inline QJsonObject readConfig()
{
    return QJsonDocument::fromJson(readFile(appConfigPath())).object();
}

inline std::unique_ptr<VELK> makeWindow(const QStringList& arguments = QStringList(), bool bEmbedded = false,
                                        const QJsonObject& config = QJsonObject())
{
    Arguments args(arguments);
    return std::make_unique<VELK>(args.argv(), args.argc(), nullptr, Qt::WindowFlags(), bEmbedded, config);
}

} // namespace ShellTest
