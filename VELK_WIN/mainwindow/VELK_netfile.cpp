#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/loading/ServerDatabaseOpen.h"
#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"

#include "VELK_DB/records/config/Logger.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtWidgets/QAction>

#include <algorithm>
#include <cstdio>

namespace VELKNetFile {

constexpr int kSaveAsCaption = 450;
constexpr int kCopyWord = 455;
constexpr int kNoticeTitle = 475;
constexpr int kDynamicData = 510;
constexpr int kCannotOpenDb = 512;
constexpr int kCannotSave = 513;
constexpr int kAlreadyVer6 = 537;
constexpr int kNoNetworkData = 538;
constexpr int kExportHint = 539;
constexpr int kExported = 540;
constexpr int kMostBackupsBefore = 9;
constexpr int kFirstVer6 = 6;
constexpr char kFilter[] = "QUOREL Files (*.velk)";
constexpr char kLogStamp[] = "yyyyMMddHHmmss";
constexpr char kBackupStamp[] = "yyyyMMddhhmmss";
constexpr char kExportConnection[] = "QPSQL";

// The example target settings shown with the export: ":" and one JSON entry per line.
QString exportHint(bool bWithNetId)
{
    QString strHint = QStringLiteral(":");
    strHint += QStringLiteral("\n\"__todbhost\":\"127.0.0.1\"");
    strHint += QStringLiteral("\n\"__todbport\":5432");
    strHint += QStringLiteral("\n\"__todbdriver\":\"QPSQL\"");
    strHint += QStringLiteral("\n\"__todbname\":\"xxx\"");
    strHint += QStringLiteral("\n\"__todbuser\":\"xxx\"");
    strHint += QStringLiteral("\n\"__todbpassword\":\"xxx\"");
    if (bWithNetId)
        strHint += QStringLiteral("\n\"__netid\":xxx");
    return strHint;
}

} // namespace VELKNetFile

QString VELK::logTime()
{
    return QDateTime::currentDateTime().toString(QLatin1String(VELKNetFile::kLogStamp));
}

long VELK::installationId()
{
    return long(qHash(QSysInfo::machineUniqueId()) & 0x7fffffff);
}

VehicleDrivingManagerTask* VELK::runManager()
{
    SimuInterface* pSimu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return pSimu ? dynamic_cast<VehicleDrivingManagerTask*>(pSimu->vehicleDrivingManagerTask()) : nullptr;
}

QStringList VELK::backupsOf(const QString& strNetFile)
{
    const QString strBase = QFileInfo(strNetFile).baseName();
    // Only this file's own backups: "a.velk" must not claim those of "ba.velk".
    const QRegularExpression pattern(QStringLiteral("^%1_[0-9]{14}\\.(?i:backup)$")
                                         .arg(QRegularExpression::escape(strBase)));
    QFileInfoList entries = QDir(FileHelper::backupDir()).entryInfoList(QDir::Files);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const QFileInfo& entry) { return !pattern.match(entry.fileName()).hasMatch(); }),
                  entries.end());
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if (a.lastModified() != b.lastModified())
            return a.lastModified() < b.lastModified();
        return a.fileName() < b.fileName();
    });
    QStringList paths;
    for (const QFileInfo& entry : entries)
        paths << entry.absoluteFilePath();
    return paths;
}

void VELK::keepBackup()
{
    using namespace VELKNetFile;
    const QString strNetFile = gsDbPath.isEmpty() ? gDB.databaseName() : gsDbPath;
    const QString strFolder = FileHelper::backupDir();
    QDir().mkpath(strFolder);
    QStringList backups = backupsOf(strNetFile);
    while (backups.size() > kMostBackupsBefore)
        QFile::remove(backups.takeFirst());

    const QString strTarget = QStringLiteral("%1/%2_%3.backup")
                                  .arg(strFolder, QFileInfo(strNetFile).baseName(),
                                       QDateTime::currentDateTime().toString(QLatin1String(kBackupStamp)));
    // The copy is scrambled before it gets its name, so no plain backup is ever seen.
    const QString strTemporary = SaveDataWatcherWindow::copyToTemporary(strNetFile, strFolder);
    if (strTemporary.isEmpty())
        return;
    DBTools::encryptFile(gDB, strTemporary);
    SaveDataWatcherWindow::publishCopy(strTemporary, strTarget, true);
}

bool VELK::logSave()
{
    using namespace VELKNetFile;
    const QString strWhen = logTime();
    const auto writeRow = [&] {
        if (gpVelkPlugin)
            return DBTools::logInfoWithPlugin(gDB, gNet.netId, QStringLiteral("log"), strWhen, installationId(),
                                              gpVelkPlugin->name(), gpVelkPlugin->version(), gpVelkPlugin->uuid(),
                                              gpVelkPlugin->pluginFileName(), QString());
        return DBTools::logInfo(gDB, gNet.netId, QStringLiteral("log"), strWhen, installationId());
    };
    if (writeRow() || DBTools::mDbDriver != QLatin1String("QSQLITE"))
        return true;
    // A file whose head is still scrambled: toggled once, then tried again.
    DBTools::encryptDecryptFileByKey1(gDB, gDB.databaseName(), 0);
    if (writeRow())
        return true;
    UiPrompt::warning(this, uiTextTable()[kNoticeTitle], uiTextTable()[kCannotSave]);
    return false;
}

bool VELK::saveNetData(bool bSaveAs, bool bShow)
{
    using namespace VELKNetFile;
    if (VehicleDrivingManagerTask* pManager = runManager()) {
        if (pManager->isDynaSetted()) {
            UiPrompt::warning(this, uiTextTable()[kNoticeTitle], uiTextTable()[kDynamicData]);
            return false;
        }
    }
    const QCursor remembered = mpView ? mpView->cursor() : QCursor();
    const auto restoreCursor = [&] {
        if (mpView)
            mpView->setCursor(remembered);
    };
    const bool bFile = DBTools::mDbDriver == QLatin1String("QSQLITE");
    if (!gDB.isOpen()) {
        DBTools::openDatabase(gDB, gDB.databaseName(), false);
        if (!gDB.isOpen()) {
            if (bFile) {
                emit forNewFile();
                return false;
            }
            if (!DBTools::openDatabase(gDB, QString(), false))
                UiPrompt::warning(this, uiTextTable()[kNoticeTitle],
                                  uiTextTable()[kCannotOpenDb].arg(DBTools::mDbName));
        }
    }
    const QString strName = gDB.databaseName();
    const bool bTemporary = strName.indexOf(QLatin1String(".tmp")) > 0;
    if (!bTemporary) {
        if (!logSave()) {
            restoreCursor();
            return false;
        }
        if (mpView)
            mpView->setCursor(Qt::WaitCursor);
        if (bFile)
            keepBackup();
        updateConfigRecentOpen();
    }

    bool bSaved = false;
    if (bSaveAs || bTemporary) {
        if (bTemporary && mpView)
            mpView->setCursor(Qt::WaitCursor);
        const QString strFolder = bTemporary ? FileHelper::dataDir() : QFileInfo(strName).absolutePath();
        const QString strDefault = gDB.isOpen() ? QStringLiteral("%1/%2-").arg(strFolder, QFileInfo(strName).baseName()) +
                                                      uiTextTable()[kCopyWord] + QStringLiteral(".velk")
                                                : FileHelper::dataDir();
        const QString strTarget =
            UiPrompt::saveFileName(this, uiTextTable()[kSaveAsCaption], strDefault, QLatin1String(kFilter));
        bSaved = !strTarget.isEmpty() && gpSaveDataWatcherWindow && gpSaveDataWatcherWindow->saveNetAs(strTarget, bShow);
        if (bSaved)
            afterChangeNetFile(true);
    } else if (gpSaveDataWatcherWindow) {
        bSaved = gpSaveDataWatcherWindow->saveNet(bShow);
    }
    restoreCursor();
    emit forSavedNetFile();
    return bSaved;
}

void VELK::saveAs()
{
    if (DBTools::mDbDriver == QLatin1String("QSQLITE"))
        saveNetData(true, true);
}

void VELK::doSaveNetData()
{
    if (ui.actionSave->isEnabled() && !ui.actionSave->isChecked())
        saveNetData(false, true);
}

void VELK::processBeforeUpdateToDB6()
{
    if (!gpScene)
        return;
    for (CustomerGraphicsObject* item : gpScene->mlCustomerItem) {
        if (!item || item->type() != GReconstruction::kType)
            continue;
        auto* pReconstruction = static_cast<GReconstruction*>(item);
        // Only a borrowing that was in place is given back after the write.
        const bool bBorrowed = pReconstruction->isLanesBorrowed();
        pReconstruction->revert(false);
        pReconstruction->mbRevertedForSave = bBorrowed;
    }
}

void VELK::updateToDB6()
{
    using namespace VELKNetFile;
    if (DBTools::dbVer() >= kFirstVer6) {
        UiPrompt::warning(this, uiTextTable()[kNoticeTitle], uiTextTable()[kAlreadyVer6].arg(DBTools::dbVer()));
        return;
    }
    processBeforeUpdateToDB6();
    const QString strOld = gDB.databaseName();
    QString strNew = strOld;
    strNew.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(strNew).suffix().isEmpty())
        strNew += QStringLiteral(".velk");
    strNew = strNew.left(strNew.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("_ver6.velk");
    // The new file is filled under a temporary name and gets its name only when complete.
    // Hidden, so that a conversion cut off leaves nothing that looks like a
    // network; the next conversion writes over it.
    const QFileInfo newInfo(strNew);
    const QString strPartial =
        newInfo.absolutePath() + QStringLiteral("/.") + newInfo.fileName() + QStringLiteral(".converting");
    if (!createNetFileWithResource(strPartial, kFirstVer6, true))
        return;

    QList<Logger> logs;
    DBTools::selectLogger(gDB, gNet.netId, logs);
    const auto closeAll = [] {
        gDB.close();
        gDB = QSqlDatabase();
        for (const QString& strConnection : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(strConnection);
    };
    const auto giveUp = [&] {
        // The old file is unchanged: it stays the open network.
        closeAll();
        QFile::remove(strPartial);
        DBTools::openDatabase(gDB, strOld, true);
    };
    closeAll();
    if (!DBTools::openDatabase(gDB, strPartial, true) || !gpSaveDataWatcherWindow ||
        !gpSaveDataWatcherWindow->writeNet(gDB, gNet.netId, false)) {
        giveUp();
        return;
    }
    const long nNetId = gNet.netId;
    DBTools::saveDriveFollowedModelParam(gDB, nNetId, gDriveFollowedModelParam1, true);
    DBTools::saveDriveFollowedModelParam(gDB, nNetId, gDriveFollowedModelParam2, true);
    DBTools::saveDriveFollowedModelParamOVM(gDB, nNetId, gDriveFollowedModelOVMParam1, true);
    DBTools::saveDriveFollowedModelParamWiedemann74(gDB, nNetId, gDriveFollowedModelWiedemann74Param1, true);
    DBTools::saveDriveFollowedModelParamWiedemann99(gDB, nNetId, gDriveFollowedModelWiedemann99Param1, true);
    DBTools::saveDriveLaneChangedModelParam(gDB, nNetId, gDriveLaneChangedModelParam, true);
    DBTools::saveSimuConfiguration(gDB, nNetId, gSimuConfig, true);
    DBTools::updateConfigIfShowBackgroundMap(gDB, true);
    DBTools::updateConfigIfShowGrid(gDB, true);
    for (const Logger& row : logs)
        DBTools::logInfo(gDB, nNetId, row);
    DBTools::logInfo(gDB, nNetId, QStringLiteral("updateToDBVer6"), logTime(), installationId());

    closeAll();
    if (std::rename(QFile::encodeName(strPartial).constData(), QFile::encodeName(strNew).constData()) != 0) {
        giveUp();
        return;
    }
    DBTools::openDatabase(gDB, strNew, true);
    gsDbPath = strNew;
    writeDataToReg(QStringLiteral("dbFilePath"), strNew);
    const QString strTitle = windowTitle();
    const int nDashes = strTitle.indexOf(QLatin1String("--"));
    if (nDashes > 0)
        setWindowTitle(QStringLiteral("%1--%2").arg(strTitle.left(nDashes), strNew));
    afterChangeNetFile(true);
}

void VELK::expToPostgreSql()
{
    using namespace VELKNetFile;
    if (!gpScene || gpScene->mlGLink.size() == 0) {
        UiPrompt::warning(this, uiTextTable()[kNoticeTitle], uiTextTable()[kNoNetworkData]);
        return;
    }
    UiPrompt::information(this, uiTextTable()[kNoticeTitle], uiTextTable()[kExportHint] + exportHint(false));

    const QJsonObject config = FileHelper::readConfigFile();
    const QString strDriver = config.value(QStringLiteral("__todbdriver")).toString();
    const QString strPassword = config.value(QStringLiteral("__todbpassword")).toString();
    // A second export replaces the connection of the first.
    gDBForBackup = QSqlDatabase();
    if (QSqlDatabase::contains(QLatin1String(kExportConnection)))
        QSqlDatabase::removeDatabase(QLatin1String(kExportConnection));
    gDBForBackup = QSqlDatabase::addDatabase(strDriver, QLatin1String(kExportConnection));
    gDBForBackup.setHostName(config.value(QStringLiteral("__todbhost")).toString());
    gDBForBackup.setPort(config.value(QStringLiteral("__todbport")).toInt(5432));
    gDBForBackup.setDatabaseName(config.value(QStringLiteral("__todbname")).toString());
    gDBForBackup.setUserName(config.value(QStringLiteral("__todbuser")).toString());
    gDBForBackup.setPassword(strPassword);
    if (!gDBForBackup.open()) {
        // The driver's text may repeat what it was given; the password never reaches the log.
        qDebug().noquote() << ServerDatabaseOpen::withoutSecret(gDBForBackup.lastError().text(), strPassword);
        return;
    }
    if (gDBForBackup.lastError().isValid() || !gpSaveDataWatcherWindow)
        return;
    if (gpSaveDataWatcherWindow->writeNetUnderNewId(gDBForBackup, -1))
        UiPrompt::information(this, uiTextTable()[kNoticeTitle], uiTextTable()[kExported] + exportHint(true));
}
