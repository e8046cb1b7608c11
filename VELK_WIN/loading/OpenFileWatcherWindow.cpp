// The loading window itself: its progress form and the entries that close the
// network open before and hand a network file to the loading sequence.

#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include "VELK_WIN/loading/ServerDatabaseOpen.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/CreateGItemThread.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/mainwindow/VELK.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kOpenWindowWidth = 430;
constexpr int kOpenWindowHeight = 123;
constexpr int kOpenTextTitle = 329;
constexpr int kOpenTextFileError = 350;
constexpr int kOpenTextErrorTitle = 351;
constexpr int kOpenTextCreating = 332;

QFrame* openWindowFrame(QWidget* parent, const char* name, QFrame::Shape shape, const char* layoutName,
                        QWidget* content)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Raised);
    auto* layout = new QHBoxLayout(frame);
    layout->setObjectName(QLatin1String(layoutName));
    content->setParent(frame);
    layout->addWidget(content);
    return frame;
}

} // namespace

OpenFileWatcherWindow::OpenFileWatcherWindow(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags()
                   & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowMaximizeButtonHint));

    // The progress form.
    setObjectName(QStringLiteral("FormProgress"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QCoreApplication::translate("FormProgress", "读路网"));
    mpLblTitle = new QLabel(QStringLiteral("标题"));
    mpLblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("黑体"));
    titleFont.setPointSize(10);
    mpLblTitle->setFont(titleFont);
    mpLblTitle->setStyleSheet(QStringLiteral("font: 75 10pt \"黑体\";"));
    mpLblMessage = new QLabel;
    mpLblMessage->setObjectName(QStringLiteral("lblMessage"));
    mpProgressBar = new QProgressBar;
    mpProgressBar->setObjectName(QStringLiteral("progressBar"));
    mpProgressBar->setValue(24);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->addWidget(openWindowFrame(this, "frame", QFrame::Panel, "horizontalLayout_2", mpLblTitle));
    layout->addWidget(openWindowFrame(this, "frame_2", QFrame::StyledPanel, "horizontalLayout_3", mpLblMessage));
    layout->addWidget(openWindowFrame(this, "frame_3", QFrame::Box, "horizontalLayout", mpProgressBar));
    QMetaObject::connectSlotsByName(this);

    const double scaling = gScreenScaling > 0.0 ? gScreenScaling : 1.0;
    resize(int(kOpenWindowWidth / scaling), int(kOpenWindowHeight / scaling));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setWindowTitle(uiTextTable()[kOpenTextTitle]);
    mpVelk = qobject_cast<VELK*>(parent);
    connect(this, &OpenFileWatcherWindow::signalCloseWindow, this, &QDialog::close);
}

OpenFileWatcherWindow::~OpenFileWatcherWindow()
{
    releaseThreadForCreateItems();
}

// ---- progress -----------------------------------------------------------------------------

void OpenFileWatcherWindow::setTitleText(int row)
{
    mpLblTitle->setText(uiTextTable()[row]);
}

void OpenFileWatcherWindow::setMessageText(const QString& text)
{
    mpLblMessage->setText(text);
}

void OpenFileWatcherWindow::setProgressRange(int minimum, int maximum)
{
    mpProgressBar->setRange(minimum, maximum);
}

void OpenFileWatcherWindow::setProgressValue(int value)
{
    mpProgressBar->setValue(value);
}

void OpenFileWatcherWindow::showProgress(int created, int total)
{
    setMessageText(QString(uiTextTable()[kOpenTextCreating]).replace(QLatin1String("%0"), QString::number(created))
                       .replace(QLatin1String("%1"), QString::number(total)));
    setProgressValue(created);
}

QString OpenFileWatcherWindow::storageErrorText() const
{
    return DBTools::mlCallDbResult.isEmpty() ? QString() : DBTools::mlCallDbResult.last().errorText;
}

// ---- entries -------------------------------------------------------------------------------

void OpenFileWatcherWindow::resetScene()
{
    if (!gpScene)
        return;
    QSet<BusStation*> stations;
    for (GBusStation* station : gpScene->mlGBusStation + gpScene->mlParkedGBusStation)
        stations.insert(station->mpBusStation);
    QSet<ReduceSpeedArea*> areas;
    for (GReduceSpeedArea* area :
         gpScene->mlGReduceSpeedArea + gpScene->mlParkedGReduceSpeedArea + gpScene->mlUnplacedGReduceSpeedArea)
        areas.insert(area->mpReduceSpeedArea);
    QSet<VehicleDetector*> detectors;
    for (GVehicleDetector* detector : gpScene->mlGVehicleDetector + gpScene->mlParkedGVehicleDetector)
        detectors.insert(detector->mpVehicleDetector);
    gpScene->init();
    qDeleteAll(stations);
    qDeleteAll(areas);
    qDeleteAll(detectors);
}

void OpenFileWatcherWindow::closePrevious(QSqlDatabase& db)
{
    if (!db.isOpen())
        return;
    resetScene();
    ServerDatabaseOpen::closeDatabase(db);
}

bool OpenFileWatcherWindow::loadWithScrambleAttempts(const QString& path)
{
    // The key variants applied and not undone: a file that opens only after
    // toggles is stored with them again when it is closed.
    QList<int> applied;
    auto load = [this, &path, &applied]() {
        const bool opened = openFile(gDB, -1);
        if (opened)
            DBTools::noteScrambledAtRest(path, applied);
        return opened;
    };
    auto toggle = [&path, &applied](int version) {
        const int variant = version > 0 ? version : DBTools::dbVer();
        const bool toggled = DBTools::encryptDecryptFileByKey1(gDB, path, version);
        if (toggled && !applied.removeOne(variant))
            applied.append(variant);
        return toggled;
    };
    // Every failed attempt leaves the file head as it was.
    if (load())
        return true;
    if (!toggle(0))
        return false;
    if (load())
        return true;
    toggle(0);
    if (DBTools::dbVer() != 2)
        return false;
    toggle(1);
    if (load())
        return true;
    if (toggle(0)) {
        if (load())
            return true;
        toggle(0);
    }
    toggle(1);
    return false;
}

bool OpenFileWatcherWindow::openWindow(QString path, long netId, bool bCenter)
{
    if (bCenter)
        centreOnMainWindow();
    mPath = path;
    mNetId = netId;
    mLastErrorText.clear();
    const bool server = path.isEmpty() && DBTools::mDbDriver == QLatin1String("QPSQL");
    if (path.isEmpty() && !server)
        return false;
    show();
    mbLoaded = false;
    if (server)
        QTimer::singleShot(100, this, &OpenFileWatcherWindow::openPostgreSql);
    else
        QTimer::singleShot(100, this, &OpenFileWatcherWindow::openFileByKey);
    exec();
    return mbLoaded;
}

void OpenFileWatcherWindow::centreOnMainWindow()
{
    if (gpVelkInterface && gpVelkInterface->guiInterface()) {
        GuiInterface* gui = gpVelkInterface->guiInterface();
        move(int((gui->winWidth() - kOpenWindowWidth) * 0.5), int((gui->winHeight() - kOpenWindowHeight) * 0.5));
    }
}

void OpenFileWatcherWindow::openPostgreSql()
{
    mEntryName = QStringLiteral("openPostgreSql");
    mLastErrorText.clear();
    mbLoaded = ServerDatabaseOpen::openServerNetwork(
        gDB, mNetId, [this](QSqlDatabase& db, long netId) { return openFile(db, int(netId)); });
    if (mbLoaded)
        emit forLoadedNetFile();
    else
        mLastErrorText = ServerDatabaseOpen::openFailureText();
    hide();
    emit signalCloseWindow();
}

bool OpenFileWatcherWindow::openWindowForRecover(QSqlDatabase& db, long netId, bool bCenter)
{
    if (netId < 0)
        return false;
    if (bCenter)
        centreOnMainWindow();
    mNetId = netId;
    if (DBTools::mDbDriver == QLatin1String("QSQLITE")) {
        mEntryName = QStringLiteral("openWindowForRecover");
        mbLoaded = openFile(db, int(netId));
        emit signalCloseWindow();
        return mbLoaded;
    }
    if (DBTools::mDbDriver == QLatin1String("QPSQL")) {
        openPostgreSql();
        return true;
    }
    emit signalCloseWindow();
    return false;
}

void OpenFileWatcherWindow::openFileByKey()
{
    mEntryName = QStringLiteral("openFileByKey");
    mbLoaded = false;
    mLastErrorText.clear();
    closePrevious(gDB);
    if (QFileInfo(mPath).isFile()) {
        mbLoaded = loadWithScrambleAttempts(mPath);
        if (mbLoaded) {
            emit forLoadedNetFile();
        } else {
            QString text = uiTextTable()[kOpenTextFileError];
            const QString storageError = storageErrorText();
            if (!storageError.isEmpty())
                text += QStringLiteral("( %1 )").arg(storageError);
            mLastErrorText = text;
            MessageSeam::Message message;
            message.title = uiTextTable()[kOpenTextErrorTitle];
            message.text = text;
            message.icon = QMessageBox::Critical;
            message.buttons = QMessageBox::Yes;
            MessageSeam::exec(message);
        }
    } else {
        // No file: nothing loaded, nothing shown; the caller learns it from the answer.
        mLastErrorText = QStringLiteral("network file not found: %1").arg(mPath);
    }
    hide();
    emit signalCloseWindow();
}

bool OpenFileWatcherWindow::openFileByPath(QSqlDatabase& db, QString path, long netId)
{
    mEntryName = QStringLiteral("openFileByPath");
    mPath = path;
    mNetId = netId;
    mLastErrorText.clear();
    if (db.isOpen()) {
        closePrevious(db);
        if (mpVelk)
            mpVelk->setWindowTitle(mpVelk->appVersion().msVersionName);
    }
    // The file head may be scrambled at rest, as closing leaves it.
    const bool loaded = &db == &gDB ? loadWithScrambleAttempts(path) : openFile(db, -1);
    if (!loaded) {
        const QString storageError = storageErrorText();
        mLastErrorText = uiTextTable()[kOpenTextFileError]
                         + (storageError.isEmpty() ? QString() : QStringLiteral("( %1 )").arg(storageError));
        qWarning().noquote() << mLastErrorText;
    }
    emit signalCloseWindow();
    return loaded;
}
