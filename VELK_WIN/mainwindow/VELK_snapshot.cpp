// Snapshots of a distributed run: the cluster's running engine hands its
// state out as raw bytes, stored unchanged in a file per simulated time, and
// a chosen file is handed back to the cluster's receiving engine. Without the
// cluster both commands do nothing.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/storage/DBTools.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IVelkCluster.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace VELKSnapshot {

constexpr int kChooseSnapshotCaption = 31;
constexpr char kSnapshotFilter[] = "Snapshot (*.*)";
constexpr char kStartFormat[] = "yyyyMMddhhmmss";

SimuInterface* simuInterface()
{
    return gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
}

} // namespace VELKSnapshot

QString VELK::snapshotFilePath(qint64 startMSecs, const QString& strNetFile, long simuMSecs)
{
    const QString strStart =
        QDateTime::fromMSecsSinceEpoch(startMSecs).toString(QLatin1String(VELKSnapshot::kStartFormat));
    const QString strFolder = FileHelper::snapshotDir(strStart, QFileInfo(strNetFile).fileName(), QString());
    return strFolder + QStringLiteral("/snapshot") + QString::number(simuMSecs);
}

void VELK::createSnapshot()
{
    SimuInterface* pSimu = VELKSnapshot::simuInterface();
    if (!pSimu || !pSimu->isRunning() || !gpVelkCluster)
        return;
    IVelkSnapshotProvider* pProvider = gpVelkCluster->snapshotProvider();
    if (!pProvider)
        return;
    const std::string bytes = pProvider->takeSnapshot();
    const QString strPath =
        snapshotFilePath(pSimu->startMSecsSinceEpoch(), gDB.databaseName(), pSimu->simuTimeIntervalWithAcceMutiples());
    // Written whole: a crash mid-write leaves the previous file of that time.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << QStringLiteral("snapshot not written: %1").arg(strPath);
        return;
    }
    file.write(bytes.data(), qint64(bytes.size()));
    if (!file.commit()) {
        qWarning().noquote() << QStringLiteral("snapshot not written: %1").arg(strPath);
        return;
    }
    // The owner's alone: never readable or writable by others.
    QFile::setPermissions(strPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void VELK::loadSnapshot()
{
    if (!gpVelkCluster || !gpVelkCluster->snapshotLoader())
        return;
    const QString strPath =
        UiPrompt::openFileName(this, uiTextTable()[VELKSnapshot::kChooseSnapshotCaption], FileHelper::snapshotDir(),
                               QLatin1String(VELKSnapshot::kSnapshotFilter));
    if (strPath.isEmpty())
        return;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();

    SimuInterface* pSimu = VELKSnapshot::simuInterface();
    if (pSimu && pSimu->isRunning())
        stopMode();
    if (pSimu && pSimu->isRunning()) {
        if (pSimu->isPausing())
            runMode();
    } else {
        runMode();
    }
    // The run's start may have replaced the cluster's engines.
    if (IVelkSnapshotLoader* pLoader = gpVelkCluster ? gpVelkCluster->snapshotLoader() : nullptr)
        pLoader->loadSnapshot(bytes);
}
