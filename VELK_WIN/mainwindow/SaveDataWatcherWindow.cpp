#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/CallDbResult.h"
#include "VELK_DB/storage/DBTools.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtGui/QIcon>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>
#include <unistd.h>

SaveDataWatcherWindow* gpSaveDataWatcherWindow = nullptr;

namespace SaveDataWatcherText {

constexpr int kFormWidth = 430;
constexpr int kFormHeight = 125;
constexpr int kWindowHeight = 123;
constexpr int kTitle = 433;
constexpr int kErrorTitle = 434;
constexpr int kNoticeTitle = 435;
constexpr int kConsistencyError = 436;
constexpr int kReopenToRecover = 437;
constexpr int kNewFileCaption = 449;
constexpr int kCannotOverwrite = 451;
constexpr int kSaveAsFailed = 452;
constexpr int kCopyWord = 455;
constexpr char kFilter[] = "QUOREL Files (*.velk)";
constexpr char kIcon[] = ":/Resources/images/images/VELK-icons_00.gif";
constexpr qint64 kCopyBlock = 1 << 20;

} // namespace SaveDataWatcherText

SaveDataWatcherWindow::SaveDataWatcherWindow(VELK* mainWindow)
    : QMainWindow(mainWindow)
    , mpMainWindow(mainWindow)
{
    using namespace SaveDataWatcherText;
    auto* pForm = new QWidget(this);
    pForm->setObjectName(QStringLiteral("FormProgress"));
    pForm->resize(kFormWidth, kFormHeight);
    auto* pLayout = new QVBoxLayout(pForm);
    mpTitleLabel = new QLabel(pForm);
    mpTitleLabel->setObjectName(QStringLiteral("lblTitle"));
    mpMessageLabel = new QLabel(pForm);
    mpMessageLabel->setObjectName(QStringLiteral("lblMessage"));
    mpProgressBar = new QProgressBar(pForm);
    mpProgressBar->setObjectName(QStringLiteral("progressBar"));
    pLayout->addWidget(mpTitleLabel);
    pLayout->addWidget(mpMessageLabel);
    pLayout->addWidget(mpProgressBar);
    setCentralWidget(pForm);

    // A scaling factor of 0 would give an unusable size.
    const double dScale = gScreenScaling > 0.0 ? gScreenScaling : 1.0;
    resize(int(kFormWidth / dScale), int(kWindowHeight / dScale));
    setWindowTitle(uiTextTable()[kTitle]);
    setWindowIcon(QIcon(QLatin1String(kIcon)));
    setAttribute(Qt::WA_ShowModal);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                     Qt::WindowCloseButtonHint));
    connect(this, &SaveDataWatcherWindow::closeWindow, this, &QWidget::close);
    gpSaveDataWatcherWindow = this;
}

SaveDataWatcherWindow::~SaveDataWatcherWindow()
{
    if (gpSaveDataWatcherWindow == this)
        gpSaveDataWatcherWindow = nullptr;
}

void SaveDataWatcherWindow::moveToCentre()
{
    using namespace SaveDataWatcherText;
    if (mpMainWindow)
        move((mpMainWindow->width() - kFormWidth) / 2, (mpMainWindow->height() - kWindowHeight) / 2);
}

bool SaveDataWatcherWindow::saveNet(bool bShow)
{
    moveToCentre();
    if (bShow)
        show();
    QCoreApplication::processEvents();
    // A multi-network file is written once, under the open network's id:
    // writing a second copy under a new id on every save would grow the file
    // by one network per save.
    return writeNet(gDB, gNet.netId, false);
}

bool SaveDataWatcherWindow::saveNetAs(QString targetPath, bool bShow)
{
    moveToCentre();
    if (bShow)
        show();
    return writeNetAs(gDB, gNet.netId, targetPath);
}

void SaveDataWatcherWindow::saveData()
{
    writeNet(gDB, gNet.netId, false);
}

bool SaveDataWatcherWindow::writeNet(QSqlDatabase& db, long netId, bool bNoCopyPrompt)
{
    WriteState state;
    prepare(db, netId, state, WriteMode::Save);
    writeRecords(db, netId, state, WriteMode::Save);
    if (!state.ok)
        return failWrite(db, state.failedStep, true);
    if (!DBTools::updateIds(db, false))
        return failWrite(db, QStringLiteral("updateIds"), true);
    // The save is the transaction: a commit that fails is rolled back and
    // reported as a failed save.
    if (!db.commit())
        return failWrite(db, QStringLiteral("sqlDb.commit"), true);
    // Compaction runs after the data is committed; its failure loses nothing
    // and does not turn the save into a failure.
    if (DBTools::selectDbVersion(db) < 6 && !DBTools::vacuumDb(db))
        qWarning().noquote() << "vacuumDb failed after a committed save of" << db.databaseName();
    if (!DBTools::validateDatabase(db))
        return failWrite(db, QString(), false);

    if (db.isOpen() && !bNoCopyPrompt && db.databaseName().right(3) == QLatin1String("tmp"))
        offerCopyOfTemporary(db);
    emit closeWindow();
    return true;
}

bool SaveDataWatcherWindow::writeNetAs(QSqlDatabase& db, long netId, QString targetPath)
{
    using namespace SaveDataWatcherText;
    if (!db.isOpen() || targetPath.isEmpty()) {
        UiPrompt::critical(mpMainWindow, uiTextTable()[kNoticeTitle], uiTextTable()[kSaveAsFailed]);
        emit closeWindow();
        return false;
    }
    // The file that is open keeps its earlier content: a copy of it taken
    // before the write goes back in its place once the target is open.
    const QString strCurrent = db.databaseName();
    const QFileInfo current(strCurrent);
    const QString strSafety =
        QStringLiteral("%1/%2-savedataastemp.velk").arg(current.absolutePath(), current.baseName());
    if (!copyFileSafely(strCurrent, strSafety, true)) {
        // Without that copy the open file could not be given back its content.
        UiPrompt::critical(mpMainWindow, uiTextTable()[kNoticeTitle], uiTextTable()[kSaveAsFailed]);
        emit closeWindow();
        return false;
    }

    WriteState state;
    prepare(db, netId, state, WriteMode::SaveAs);
    writeRecords(db, netId, state, WriteMode::SaveAs);
    if (!state.ok)
        return failWrite(db, state.failedStep, true);
    if (!DBTools::updateIds(db, false))
        return failWrite(db, QStringLiteral("updateIds"), true);
    if (!db.commit())
        return failWrite(db, QStringLiteral("sqlDb.commit"), true);
    if (!DBTools::validateDatabase(db))
        return failWrite(db, QString(), false);

    QString strTarget = targetPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(strTarget).suffix().isEmpty())
        strTarget += QStringLiteral(".velk");
    strTarget = nextFreeCopyPath(strTarget);
    if (copyFileSafely(strCurrent, strTarget, false)) {
        // Only once the target is the open network does the safety copy take
        // the old file's place, in one rename.
        if (mpMainWindow && mpMainWindow->loadNetFileSilently(strTarget) &&
            gDB.databaseName() != strCurrent) {
            if (std::rename(QFile::encodeName(strSafety).constData(), QFile::encodeName(strCurrent).constData()) != 0)
                qWarning().noquote() << "could not restore" << strCurrent << "from" << strSafety;
        }
    } else if (QFileInfo::exists(strTarget)) {
        UiPrompt::warning(mpMainWindow, uiTextTable()[kNoticeTitle], uiTextTable()[kCannotOverwrite]);
    } else {
        UiPrompt::critical(mpMainWindow, uiTextTable()[kNoticeTitle], uiTextTable()[kSaveAsFailed]);
    }
    emit closeWindow();
    return true;
}

bool SaveDataWatcherWindow::writeNetUnderNewId(QSqlDatabase& db, long netId)
{
    long nId = netId;
    if (netId < 0) {
        QSqlQuery query(db);
        // No row means the network table cannot be read: writing under a
        // guessed id could replace another network, so the write fails.
        if (!query.exec(QStringLiteral("select max(NetId) from Net")) || !query.next()) {
            qWarning().noquote() << "no network id could be taken from" << db.databaseName();
            return false;
        }
        nId = long(query.value(0).toLongLong() + 1);
    }
    if (!writeNet(db, nId, true))
        return false;
    if (db.driverName() == QLatin1String("QPSQL"))
        DBTools::initSequence(db, QString());
    return true;
}

bool SaveDataWatcherWindow::failWrite(QSqlDatabase& db, const QString& failedStep, bool bRollBack)
{
    if (bRollBack)
        db.rollback();
    reportSaveFailure(failedStep);
    DBTools::logError(db);
    emit closeWindow();
    return false;
}

void SaveDataWatcherWindow::reportSaveFailure(QString failedStep)
{
    using namespace SaveDataWatcherText;
    if (!UiPrompt::popupsAllowed())
        return;
    QString strText;
    if (!failedStep.isEmpty())
        strText = QStringLiteral("Failed operation: %1\n").arg(failedStep);
    for (const CallDbResult& result : DBTools::mlCallDbResult) {
        if (!strText.isEmpty() && !strText.endsWith(QLatin1Char('\n')))
            strText += QStringLiteral("\r\n");
        strText += result.errorText;
    }
    UiPrompt::custom(this, uiTextTable()[kErrorTitle], strText, QMessageBox::Yes);
    const bool bTemporary = gDB.isOpen() && gDB.databaseName().endsWith(QLatin1String("tmp"));
    UiPrompt::custom(this, uiTextTable()[kNoticeTitle],
                     uiTextTable()[bTemporary ? kConsistencyError : kReopenToRecover], QMessageBox::Yes);
}

QString SaveDataWatcherWindow::nextFreeCopyPath(QString path)
{
    using namespace SaveDataWatcherText;
    const QFileInfo info(path);
    if (!info.exists())
        return path;
    for (int n = 1;; ++n) {
        const QString strCandidate = QStringLiteral("%1/%2-").arg(info.absolutePath(), info.baseName()) +
                                     uiTextTable()[kCopyWord] +
                                     QStringLiteral("%1.%2").arg(n).arg(info.completeSuffix());
        if (!QFileInfo::exists(strCandidate))
            return strCandidate;
    }
}

void SaveDataWatcherWindow::offerCopyOfTemporary(QSqlDatabase& db)
{
    using namespace SaveDataWatcherText;
    QString strTarget = UiPrompt::saveFileName(this, uiTextTable()[kNewFileCaption], FileHelper::dataDir(),
                                               QLatin1String(kFilter));
    if (strTarget.isEmpty())
        return;
    strTarget.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(strTarget).suffix().isEmpty())
        strTarget += QStringLiteral(".velk");
    if (copyFileSafely(db.databaseName(), strTarget, false)) {
        if (mpMainWindow)
            mpMainWindow->loadNetFileSilently(strTarget);
    } else if (QFileInfo::exists(strTarget)) {
        UiPrompt::warning(this, uiTextTable()[kNoticeTitle], uiTextTable()[kCannotOverwrite]);
    } else {
        UiPrompt::critical(this, uiTextTable()[kNoticeTitle], uiTextTable()[kSaveAsFailed]);
    }
}

void SaveDataWatcherWindow::makeOwnerWritable(const QString& path)
{
    QFile::Permissions permissions = QFile::permissions(path);
    permissions |= QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    permissions &= ~QFile::Permissions(QFile::WriteOther);
    QFile::setPermissions(path, permissions);
}

QString SaveDataWatcherWindow::copyToTemporary(const QString& source, const QString& folder)
{
    using namespace SaveDataWatcherText;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return QString();
    // Created owner read-write only; a crash leaves a hidden partial file, never a wrong target.
    QTemporaryFile output(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX.part").arg(QFileInfo(source).fileName())));
    output.setAutoRemove(false);
    if (!output.open())
        return QString();
    bool bOk = true;
    while (bOk) {
        const QByteArray block = input.read(kCopyBlock);
        if (block.isEmpty())
            break;
        bOk = output.write(block) == block.size();
    }
    bOk = bOk && input.error() == QFileDevice::NoError && output.flush() && ::fsync(output.handle()) == 0;
    const QString strTemporary = output.fileName();
    output.close();
    if (!bOk) {
        QFile::remove(strTemporary);
        return QString();
    }
    // The copy keeps what the source allowed others to read, never their write.
    QFile::setPermissions(strTemporary, QFile::permissions(source));
    makeOwnerWritable(strTemporary);
    return strTemporary;
}

bool SaveDataWatcherWindow::publishCopy(const QString& temporary, const QString& target, bool bReplace)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    bool bOk = false;
    if (bReplace) {
        bOk = std::rename(from.constData(), to.constData()) == 0;
    } else {
        // A hard link fails when the target exists, so nothing is overwritten
        // even when the target appears meanwhile.
        bOk = ::link(from.constData(), to.constData()) == 0;
    }
    QFile::remove(temporary);
    return bOk;
}

bool SaveDataWatcherWindow::copyFileSafely(const QString& source, const QString& target, bool bReplace)
{
    if (!bReplace && QFileInfo::exists(target))
        return false;
    const QString strTemporary = copyToTemporary(source, QFileInfo(target).absolutePath());
    return !strTemporary.isEmpty() && publishCopy(strTemporary, target, bReplace);
}
