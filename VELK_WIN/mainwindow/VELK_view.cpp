// The small commands on the network view and the panels around it: rectangle
// selection, select-all of one kind, the background picture, the signal-group
// entry, the string setters and the start-up work of the first show.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QAction>

#include <cstdio>

namespace VELKViewCommands {

constexpr int kViewNoticeTitle = 475;
constexpr int kViewSaveNetCaption = 481;
constexpr int kViewSaveNetFailed = 482;
constexpr int kViewOpenPictureCaption = 496;
constexpr int kViewPictureFilter = 508;
constexpr int kViewPictureFilters = 509;
constexpr qint64 kViewPictureChunk = 1024;
constexpr int kViewFirstOpenDelayMs = 10;

// Reads the whole file in chunks; empty when it cannot be opened.
QByteArray readInChunks(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes;
    QByteArray chunk;
    while (!(chunk = file.read(kViewPictureChunk)).isEmpty())
        bytes += chunk;
    file.close();
    return bytes;
}

} // namespace VELKViewCommands

void VELK::reapplyPressedPointRoutes()
{
    if (GDecisionPoint* point = GDecisionPoint::spGDecisionPoint) {
        const bool selected = point->isSelected();
        for (GRouting* routing : QList<GRouting*>(point->mlGRouting))
            routing->selectGLinkAndGConnector(selected);
    }
}

void VELK::selectRanctangleMode()
{
    reapplyPressedPointRoutes();
    checkToolButtons(false);
    if (mpView) {
        mpView->setCursor(Qt::CrossCursor);
        mpView->setDragMode(QGraphicsView::RubberBandDrag);
        mpView->setRubberBandSelectionMode(Qt::ContainsItemShape);
    }
    ui.actionSelectRectangle->setChecked(true);
    messageToolButton(sender());
}

void VELK::listSelected(QList<QGraphicsItem*> items)
{
    if (items.isEmpty())
        return;
    doItemSelected(items);
    emit forItemsSelected(items, 0);
}

namespace VELKViewCommands {

// Steps 1 to 3 of every select-all command: the tool put down, the selection
// cleared, each object of the kind (selected when bSelect) in a list.
template <typename T>
QList<QGraphicsItem*> selectEvery(const QList<T*>& objects, bool bSelect)
{
    if (gpView && gpView->mapTool())
        gpView->mapTool()->deactivate();
    if (gpScene)
        gpScene->clearSelection();
    QList<QGraphicsItem*> items;
    for (T* object : objects) {
        if (bSelect)
            object->setSelected(true);
        items.append(object);
    }
    return items;
}

} // namespace VELKViewCommands

void VELK::selectAllGLinkMode()
{
    if (gpScene)
        listSelected(VELKViewCommands::selectEvery(gpScene->mlGLink.toList(), true));
    messageToolButton(sender());
}

void VELK::selectAllGConnectorMode()
{
    if (gpScene)
        listSelected(VELKViewCommands::selectEvery(gpScene->mlGConnector.toList(), true));
    messageToolButton(sender());
}

void VELK::selectAllGDeciPointMode()
{
    // Decision points are only listed, not selected in the scene.
    if (gpScene)
        listSelected(VELKViewCommands::selectEvery(gpScene->mlGDecisionPoint.toList(), false));
    messageToolButton(sender());
}

void VELK::selectAllGBusStationMode()
{
    if (gpScene)
        listSelected(VELKViewCommands::selectEvery(QList<GBusStation*>(gpScene->mlGBusStation), true));
    messageToolButton(sender());
}

void VELK::selectAllGBusLineMode()
{
    if (gpScene) {
        listSelected(VELKViewCommands::selectEvery(QList<GBusLine*>(gpScene->mlGBusLine), true));
        for (GLink* link : gpScene->mlGLink.toList())
            link->withGBusLine();
        for (GConnector* connector : gpScene->mlGConnector.toList())
            connector->withGBusLine();
    }
    messageToolButton(sender());
}

void VELK::selectBackgroundMap()
{
    using namespace VELKViewCommands;
    QString strSelected = uiTextTable()[kViewPictureFilter];
    const QString strPath = UiPrompt::openFileName(this, uiTextTable()[kViewOpenPictureCaption], FileHelper::appDir(),
                                                   uiTextTable()[kViewPictureFilters], &strSelected);
    if (strPath.isEmpty() || !gpScene || !gpScene->backgroundMap())
        return;
    QPixmap picture;
    if (!picture.load(strPath)) {
        // The suffix may lie: the content decides the format.
        const QByteArray bytes = readInChunks(strPath);
        if (bytes.isEmpty() || !picture.loadFromData(bytes))
            return;
    }
    GBackgroundMap* pMap = gpScene->backgroundMap();
    QWriteLocker lock(&pMap->imageLock());
    pMap->setPixmap(picture);
}

void VELK::showStatusMessage(QString message)
{
    showStatusMessage(message, 0);
}

void VELK::signalGroupManage()
{
    using namespace VELKViewCommands;
    if (gDB.isOpen() && (!gsDbPath.isEmpty() || DBTools::mDbDriver != QLatin1String("QSQLITE")))
        return;
    if (createNetFile(uiTextTable()[kViewSaveNetCaption])) {
        saveNetData(false, true);
        return;
    }
    UiPrompt::custom(this, uiTextTable()[kViewNoticeTitle], uiTextTable()[kViewSaveNetFailed], QMessageBox::Yes);
}

void VELK::setAppVersionName(QString name)
{
    mAppVersionName = name;
}

void VELK::setAppVersionDate(QString date)
{
    mAppVersionDate = date;
}

void VELK::setBaseUri(QString uri)
{
    mBaseUri = uri;
}

void VELK::showEvent(QShowEvent* event)
{
    Q_UNUSED(event);
    // Minimising and restoring never repeats the start-up.
    if (mbShown)
        return;
    // An embedding host's factory does the model hook-up itself.
    if (!mbEmbedded) {
        if (gpVelkInterface)
            gpVelkInterface->initData();
        afterActiveSoftware();
    }
    if (!gpVelkPlugin && !mbEmbedded) {
        std::printf("loadPlugins %s\n", "......");
        std::fflush(stdout);
        loadPlugins();
    }
    if (DBTools::mDbDriver == QLatin1String("QSQLITE")) {
        QTimer::singleShot(VELKViewCommands::kViewFirstOpenDelayMs, this, [this] {
            if (!mNetFilePath.isEmpty())
                openFileByPath();
            else
                createTmpNetFile();
        });
    } else if (DBTools::mDbDriver == QLatin1String("QPSQL")) {
        long netId = -1;
        openPostgreSql(netId);
    }
    mbShown = true;
    doVelkPluginChanged();
}

void VELK::doCenterOnXY(double x, double y, double scale)
{
    if (!mpView || !gpScene || !gpScene->backgroundMap())
        return;
    const QRectF rect = gpScene->backgroundMap()->pixmapRect();
    mpView->setCenterPoint(QPointF(x - rect.width() / 2.0, y - rect.height() / 2.0));
    mpView->centerOn(mpView->centerPoint());
    if (scale > 0.0)
        mpView->scaleBy(scale);
}

void VELK::doCheckToolButtons(bool b)
{
    checkToolButtons(b);
}

void VELK::doScrollContents(qint64& value)
{
    mScrollContents = value;
}
