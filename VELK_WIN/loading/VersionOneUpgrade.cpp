#include "VELK_WIN/loading/VersionOneUpgrade.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Logger.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/UserRegistry.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QMainWindow>

#include <cstdio>

namespace VersionOneUpgradeText {

constexpr int kNoticeTitle = 348;
constexpr int kNoticeText = 349;
constexpr int kErrorTitle = 351;
constexpr int kCreateFailed = 474;
constexpr int kSaveFailed = 482;
constexpr long kTemplateVersion = 5;
const char kUpgradeOperation[] = "updateToDBVer2";

// Closes db and drops every named connection, so the file can be reopened,
// renamed or removed.
void closeAllConnections(QSqlDatabase& db)
{
    db.close();
    db = QSqlDatabase();
    for (const QString& name : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(name);
}

// Storage version of the upgraded network: 2 for a file, 3 on a server.
int upgradedVersion()
{
    return DBTools::mDbDriver == QLatin1String("QSQLITE") ? 2 : 3;
}

// The last storage error, empty without one.
QString lastStorageError()
{
    return DBTools::mlCallDbResult.isEmpty() ? QString() : DBTools::mlCallDbResult.last().errorText;
}

bool defaultCreateFile(const QString& path)
{
    if (NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr)
        return net->createEmptyNetFile(path, kTemplateVersion);
    return NetInterfaceBaseImpl().createEmptyNetFile(path, kTemplateVersion);
}

} // namespace VersionOneUpgradeText

VersionOneUpgrade::VersionOneUpgrade(QMainWindow* mainWindow, SaveNetwork saveNetwork)
    : mpMainWindow(mainWindow)
    , mSaveNetwork(std::move(saveNetwork))
    , mCreateFile(&VersionOneUpgradeText::defaultCreateFile)
{
}

QString VersionOneUpgrade::upgradedFileName(QString oldName)
{
    oldName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(oldName).suffix().isEmpty())
        oldName += QStringLiteral(".velk");
    return oldName.left(oldName.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("_ver2.velk");
}

bool VersionOneUpgrade::run(QSqlDatabase& db, QString& windowPath)
{
    using namespace VersionOneUpgradeText;
    mErrorText.clear();
    const QString oldPath = db.databaseName();
    const QString newPath = upgradedFileName(oldPath);

    UiPrompt::information(mpMainWindow, uiTextTable()[kNoticeTitle], uiTextTable()[kNoticeText].arg(oldPath, newPath));

    // A unique name beside the target: the rename at the end stays on one file system.
    QString tempPath;
    {
        QTemporaryFile reserve(newPath + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (reserve.open())
            tempPath = reserve.fileName();
    }
    if (tempPath.isEmpty() || !mCreateFile || !mCreateFile(tempPath)) {
        mErrorText = QStringLiteral("cannot create %1").arg(newPath);
        if (!tempPath.isEmpty())
            QFile::remove(tempPath);
        return fail(db, QString(), QString(), kCreateFailed);
    }

    const long netId = gNet.id();
    QList<Logger> oldLog;
    DBTools::selectLogger(db, netId, oldLog);

    closeAllConnections(db);
    if (!DBTools::openDatabase(db, tempPath, false)) {
        mErrorText = QStringLiteral("cannot open the new file: %1").arg(lastStorageError());
        return fail(db, oldPath, tempPath, kCreateFailed);
    }
    DBTools::setDbVersion(upgradedVersion());

    if (!mSaveNetwork || !mSaveNetwork(db, netId)) {
        mErrorText = QStringLiteral("the network was not written: %1").arg(lastStorageError());
        return fail(db, oldPath, tempPath, kSaveFailed);
    }
    if (!writeSettingsAndLog(db, netId, oldLog))
        return fail(db, oldPath, tempPath, kSaveFailed);

    closeAllConnections(db);
    // One step: the target either is the complete new file or is as it was.
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(newPath).constData()) != 0) {
        mErrorText = QStringLiteral("cannot rename %1 to %2").arg(tempPath, newPath);
        return fail(db, oldPath, tempPath, kSaveFailed);
    }
    if (!DBTools::openDatabase(db, newPath, false)) {
        mErrorText = QStringLiteral("cannot open %1: %2").arg(newPath, lastStorageError());
        return fail(db, oldPath, QString(), kSaveFailed);
    }
    DBTools::setDbVersion(upgradedVersion());
    UserRegistry::open()->setValue(QStringLiteral("dbFilePath"), newPath);

    windowPath = newPath;
    if (windowPath.isEmpty())
        windowPath = gDB.databaseName();
    if (mpMainWindow) {
        const QString title = mpMainWindow->windowTitle();
        const int separator = title.indexOf(QStringLiteral("--"));
        if (separator > 0)
            mpMainWindow->setWindowTitle(QStringLiteral("%1--%2").arg(title.left(separator), windowPath));
    }
    return true;
}

bool VersionOneUpgrade::writeSettingsAndLog(QSqlDatabase& db, long netId, const QList<Logger>& oldLog)
{
    const struct
    {
        const char* what;
        std::function<bool()> write;
    } steps[] = {
        {"car-following parameters (motor vehicles)",
         [&] { return DBTools::saveDriveFollowedModelParam(db, netId, gDriveFollowedModelParam1, true); }},
        {"car-following parameters (other vehicles)",
         [&] { return DBTools::saveDriveFollowedModelParam(db, netId, gDriveFollowedModelParam2, true); }},
        {"OVM parameters",
         [&] { return DBTools::saveDriveFollowedModelParamOVM(db, netId, gDriveFollowedModelOVMParam1, true); }},
        {"Wiedemann 74 parameters",
         [&] {
             return DBTools::saveDriveFollowedModelParamWiedemann74(db, netId, gDriveFollowedModelWiedemann74Param1,
                                                                    true);
         }},
        {"Wiedemann 99 parameters",
         [&] {
             return DBTools::saveDriveFollowedModelParamWiedemann99(db, netId, gDriveFollowedModelWiedemann99Param1,
                                                                    true);
         }},
        {"lane-change parameters",
         [&] { return DBTools::saveDriveLaneChangedModelParam(db, netId, gDriveLaneChangedModelParam, true); }},
        {"run settings", [&] { return DBTools::saveSimuConfiguration(db, netId, gSimuConfig, true); }},
        {"view settings",
         [&] {
             if (!gpScene || !gpView)
                 return true;
             const GBackgroundMap* map = gpScene->backgroundMap();
             const QPointF centre = gpView->mapToScene(gpView->viewport()->rect().center());
             return DBTools::saveNetDisplayConfig(db, netId, map ? map->pos() : QPointF(), centre,
                                                  gpView->scaleValue(), true);
         }},
        {"background map switch", [&] { return DBTools::updateConfigIfShowBackgroundMap(db, true); }},
        {"grid switch", [&] { return DBTools::updateConfigIfShowGrid(db, true); }},
        {"change log",
         [&] {
             for (const Logger& entry : oldLog) {
                 if (!DBTools::logInfo(db, netId, entry))
                     return false;
             }
             return DBTools::logInfo(db, netId, QLatin1String(VersionOneUpgradeText::kUpgradeOperation),
                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")), 0);
         }},
    };
    for (const auto& step : steps) {
        if (!step.write()) {
            mErrorText = QStringLiteral("%1 not written: %2")
                             .arg(QLatin1String(step.what), VersionOneUpgradeText::lastStorageError());
            return false;
        }
    }
    return true;
}

bool VersionOneUpgrade::fail(QSqlDatabase& db, const QString& oldPath, const QString& tempPath, int textNo)
{
    using namespace VersionOneUpgradeText;
    if (!oldPath.isEmpty()) {
        closeAllConnections(db);
        if (!tempPath.isEmpty())
            QFile::remove(tempPath);
        // The network stays loaded from the old file, as before the upgrade.
        if (!DBTools::openDatabase(db, oldPath, false))
            mErrorText += QStringLiteral("; %1 did not reopen").arg(oldPath);
        DBTools::setDbVersion(1);
    }
    QString text = uiTextTable()[textNo];
    if (!mErrorText.isEmpty())
        text += QStringLiteral("( %1 )").arg(mErrorText);
    UiPrompt::custom(mpMainWindow, uiTextTable()[kErrorTitle], text, QMessageBox::Yes);
    return false;
}
