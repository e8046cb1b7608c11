#include "VELK_WIN/maptools/bus/GMapToolEditBusLine.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/maptools/MapToolSupport.h"

#include <QtCore/QWriteLocker>
#include <QtGui/QMouseEvent>

GMapToolEditBusLine* gpGMapToolEditBusLine = nullptr;

namespace {

constexpr int kBusLineUndoName = 49;     // "公交线路编辑"
constexpr int kBusLineErrorTitle = 149;  // "错误信息"
constexpr int kBusLineNoId = 150;        // "在获取公交线路ID时发生错误！"

// Every link and connector redraws whether a bus line runs on it.
void busLineRefreshMarks()
{
    for (GLink* link : gpScene->mlGLink)
        link->withGBusLine();
    for (GConnector* connector : gpScene->mlGConnector)
        connector->withGBusLine();
}

void busLineRepaint()
{
    if (gpView)
        gpScene->update(gpView->sceneRect());
}

} // namespace

void GMapToolEditBusLine::forgetLine()
{
    mpCurrentLine = nullptr;
    mlLink.clear();
}

void GMapToolEditBusLine::dropVanished()
{
    if (mpCurrentLine && !gpScene->mlGBusLine.contains(mpCurrentLine))
        forgetLine();
    for (int i = mlLink.size() - 1; i >= 0; --i) {
        if (!gpScene->mlGLink.contains(mlLink.at(i)))
            mlLink.removeAt(i);
    }
}

void GMapToolEditBusLine::activate()
{
    if (gpScene) {
        gpScene->clearSelection();
        for (GBusLine* line : qAsConst(gpScene->mlGBusLine))
            line->setSelected(true);
        forgetLine();
        busLineRefreshMarks();
    } else {
        forgetLine();
    }
    GMapTool::activate();
}

void GMapToolEditBusLine::deactivate()
{
    if (gpScene) {
        for (GBusLine* line : qAsConst(gpScene->mlGBusLine))
            line->setSelected(false);
    }
    forgetLine();
    GMapTool::deactivate();
}

void GMapToolEditBusLine::mousePressEvent(QMouseEvent* event)
{
    QWriteLocker locker(&mLock);
    if (!gpScene)
        return;
    dropVanished();
    mPressPoint = MapToolSupport::scenePos(event);
    gpScene->clearSelection();
    if (event->button() != Qt::LeftButton)
        return;
    GBusLine* found = gpScene->identifyGBusLine(mPressPoint);
    if (found != mpCurrentLine) {
        mpCurrentLine = found;
        mlLink.clear();
        if (found && found->mpBusLine) {
            for (int id : qAsConst(found->mpBusLine->roadIds)) {
                if (GLink* link = gpScene->findGLinkByLinkID(id, true))
                    mlLink.append(link);
            }
        }
    }
    mbNewLineMode = found == nullptr;
    if (mpCurrentLine)
        mpCurrentLine->setSelected(true);
    if (gpView)
        gpView->setCurrentItem(mpCurrentLine);
}

void GMapToolEditBusLine::mouseReleaseEvent(QMouseEvent* event)
{
    QWriteLocker locker(&mLock);
    if (event->button() != Qt::RightButton || !gpScene)
        return;
    dropVanished();
    GLink* link = gpScene->identifyGLink(MapToolSupport::scenePos(event));
    if (!link)
        return;
    if (!mlLink.contains(link)) {
        if (mpCurrentLine)
            extendLine(link);
        else if (!startLine(link))
            return;
    }
    if (mbNewLineMode && mpCurrentLine)
        emit signalNewBusLine(mpCurrentLine);
}

void GMapToolEditBusLine::extendLine(GLink* link)
{
    BusLine* record = mpCurrentLine->mpBusLine;
    if (!record)
        return;
    gpScene->appendOper(new OneOper(uiTextTable()[kBusLineUndoName],
                                    new ModifiedItem{new BusLine(*record), kType, long(record->busLineID), QPointF(),
                                                     ModifiedItem::kDataChanged}));
    if (mlLink.isEmpty()) {
        mlLink.append(link);
    } else {
        QList<OneRouting> routes;
        GRouting::calcuShortestRouting(mlLink.last(), link, routes);
        // Out of reach: the line stays as it was.
        if (!routes.isEmpty()) {
            QList<GLink*> path = routes.first().mlGLink;
            if (!path.isEmpty() && path.first() == mlLink.last())
                path.removeFirst();
            mlLink.append(path);
        }
    }
    record->links.clear();
    record->roadIds.clear();
    for (GLink* onLine : qAsConst(mlLink)) {
        record->links.append(onLine->mpLink);
        record->roadIds.append(int(onLine->id()));
    }
    mpCurrentLine->buildPath(gpScene);
    gpScene->removeItem(mpCurrentLine);
    gpScene->addItem(mpCurrentLine);
    busLineRefreshMarks();
    busLineRepaint();
}

bool GMapToolEditBusLine::startLine(GLink* link)
{
    long id = 0;
    if (!MapToolSupport::takeId(QStringLiteral("BusLine"), id)) {
        const QString* texts = uiTextTable();
        UiPrompt::custom(nullptr, texts[kBusLineErrorTitle], texts[kBusLineNoId], QMessageBox::Yes);
        return false;
    }
    mlLink = {link};
    auto* record = new BusLine;
    record->busLineID = int(id);
    record->name = QString::number(id);
    record->links.append(link->mpLink);
    record->roadIds.append(int(link->id()));
    auto* line = new GBusLine(record, gpScene);
    line->buildPath(gpScene);
    line->setVisible(true);
    line->setSelected(true);
    gpScene->addItem(line);
    gpScene->mlGBusLine.append(line);
    mpCurrentLine = line;
    busLineRepaint();
    gpScene->appendOper(
        new OneOper(uiTextTable()[kBusLineUndoName], new ModifiedItem{nullptr, kType, id, QPointF(), ModifiedItem::kCreated}));
    return true;
}
