// Services that do not touch the live network: a new empty network file from
// the templates of the storage library, and screen recording with ffmpeg.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/log/AppVersionManager.h"
#include "VELK_NET/common/netTextTable.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

namespace {

constexpr int kTextRecording = 74;
constexpr int kTextRecordingFinished = 75;
constexpr int kRecorderStopWaitMs = 30000;
constexpr int kRecorderStartWaitMs = 5000;
constexpr qint64 kCopyBlock = 1024;

// ":/Resources/EmptyNet/EmptyNet/EmptyNet_V" + the form for the version,
// the language and the database version.
QString templatePath(long dbVersion)
{
    QString form = QStringLiteral("2.1.1");
    const QJsonValue language = gJsonConfig.value(QStringLiteral("__language"));
    if (!language.isUndefined() && language.toString() != QLatin1String("zh_CN"))
        form = QStringLiteral("3.0.0");
    if (dbVersion > 5)
        form = QStringLiteral("6.0.0");
    const AppVersion version = AppVersionManager().currVersion();
    if (version.msMajorVersion.toInt() == 4) {
        form = (version.msMinorVersion.toInt() == 1 ? QStringLiteral("4.1_V") : QStringLiteral("4_V")) + form;
    } else if (dbVersion > 5) {
        // A later release takes the fullest multi-network template: the small
        // one lacks the extension tables, which the upgrade would then make
        // keyed by id alone, so their records could not be written per network.
        form = QStringLiteral("4.1_V6.0.0");
    }
    return QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V") + form;
}

// The target made canonical: its folder must exist; the file name is kept.
QString canonicalTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return QString();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

// The part of the screen the main window covers, in even pixel sizes (the
// encoder's colour format needs them); screen 0 without a main window.
QRect recordedArea()
{
    QRect area;
    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    if (QMainWindow* window = gui ? gui->mainWindow() : nullptr)
        area = window->frameGeometry();
    if (area.isEmpty() && !QGuiApplication::screens().isEmpty())
        area = QGuiApplication::screens().first()->geometry();
    area.setWidth(area.width() - area.width() % 2);
    area.setHeight(area.height() - area.height() % 2);
    return area;
}

} // namespace

bool NetInterfaceBaseImpl::createEmptyNetFile(QString path, long version)
{
    const QString target = canonicalTarget(path);
    if (target.isEmpty())
        return false;
    QFile source(templatePath(version));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The new file replaces an existing one only once it is complete; the
    // folder's permissions are left as they are.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    while (true) {
        const QByteArray block = source.read(kCopyBlock);
        if (block.isEmpty())
            break;
        if (file.write(block) != block.size()) {
            file.cancelWriting();
            break;
        }
    }
    if (!file.commit())
        return false;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

QString NetInterfaceBaseImpl::Recordvideo(QString folder)
{
    if (!mpRecordProcess || mpRecordProcess->state() != QProcess::NotRunning)
        return QString();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (program.isEmpty())
        return QString();
    const QRect area = recordedArea();
    if (area.isEmpty())
        return QString();
    const QString fileName =
        QStringLiteral("video_%1.mkv").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString output = QDir::toNativeSeparators(folder + QLatin1Char('/') + fileName);
    const QString display = qEnvironmentVariable("DISPLAY", QStringLiteral(":0"));
    const QStringList arguments{QStringLiteral("-f"), QStringLiteral("x11grab"),
                                QStringLiteral("-framerate"), QStringLiteral("144"),
                                QStringLiteral("-video_size"),
                                QStringLiteral("%1x%2").arg(area.width()).arg(area.height()),
                                QStringLiteral("-i"),
                                QStringLiteral("%1+%2,%3").arg(display).arg(area.x()).arg(area.y()),
                                QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                                QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                                QStringLiteral("-b:v"), QStringLiteral("150M"),
                                QStringLiteral("-g"), QStringLiteral("30"),
                                output};
    mpRecordProcess->start(program, arguments, QIODevice::ReadWrite);
    if (!mpRecordProcess->waitForStarted(kRecorderStartWaitMs))
        return QString();
    return netTextTable()[kTextRecording];
}

QString NetInterfaceBaseImpl::stopScreenRecording()
{
    if (mpRecordProcess && mpRecordProcess->state() != QProcess::NotRunning) {
        mpRecordProcess->write("q");
        mpRecordProcess->waitForFinished(kRecorderStopWaitMs);
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
    return netTextTable()[kTextRecordingFinished];
}
