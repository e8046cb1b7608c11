#include "VELK_NET/scene/CreateGItemThread.h"

#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/IRoadNetLoader.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>

namespace CreateGItemThreadMove {

void moveToSceneThread(QGraphicsItem* item, QThread* sceneThread)
{
    if (QGraphicsObject* object = item->toGraphicsObject()) {
        if (object->thread() == QThread::currentThread())
            object->moveToThread(sceneThread);
    }
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children)
        moveToSceneThread(child, sceneThread);
}

} // namespace CreateGItemThreadMove

using namespace CreateGItemThreadMove;

void CreateGItemThread::moveItemToThread(QGraphicsItem* item, QThread* target)
{
    if (item && target)
        moveToSceneThread(item, target);
}

CreateGItemThread::CreateGItemThread()
    : QObject(nullptr), mpThread(new QThread)
{
}

CreateGItemThread::~CreateGItemThread()
{
    delete mpThread;
    mpThread = nullptr;
}

void CreateGItemThread::init(IRoadNetLoader* loader, QSqlDatabase* db, long netId, int itemType, QList<long> ids,
                             bool addToScene)
{
    mpLoader = loader;
    mpDatabase = db;
    mnNetId = netId;
    mnItemType = itemType;
    mlIds = ids;
    mbAddToScene = addToScene;
    QMutexLocker lock(&mItemsLock);
    mlItems.clear();
}

void CreateGItemThread::init(int itemType, QGraphicsItem* item, bool addToScene)
{
    mnItemType = itemType;
    mpItem = item;
    mpLoader = nullptr;
    mlIds.clear();
    mbAddToScene = addToScene;
    QMutexLocker lock(&mItemsLock);
    mlItems.clear();
}

QList<QGraphicsItem*> CreateGItemThread::items() const
{
    QMutexLocker lock(&mItemsLock);
    return mlItems;
}

QGraphicsItem* CreateGItemThread::create(long id)
{
    QSqlDatabase& db = *mpDatabase;
    switch (mnItemType) {
    case GLink::kType:
        return mpLoader->createGLink(db, mnNetId, id, false);
    case GGuideArrow::kType:
        return mpLoader->createGGuideArrow(db, mnNetId, id, false);
    case GConnector::kType:
        return mpLoader->createGConnector(db, mnNetId, id, false);
    case GDecisionPoint::kType:
        return mpLoader->createGDecisionPoint(db, mnNetId, id, false);
    case GDeparturePoint::kType:
        return mpLoader->createGDeparturePoint(db, mnNetId, id, false);
    case GVehicleDrivInfoCollector::kType:
        return mpLoader->createGVehicleDrivInfoCollecter(db, mnNetId, id, false);
    case GVehicleQueueCounter::kType:
        return mpLoader->createGVehicleQueueCounter(db, mnNetId, id, false);
    case GVehicleTravelDetector::kType:
        return mpLoader->createGVehicleTravelDetector(db, mnNetId, id, false);
    case GReduceSpeedArea::kType:
        return mpLoader->createGReduceSpeedArea(db, mnNetId, id, false);
    case GBusStation::kType:
        return mpLoader->createGBusStation(db, mnNetId, id, false);
    case GBusLine::kType:
        return mpLoader->createGBusLine(db, mnNetId, id, false);
    default:
        return nullptr;
    }
}

void CreateGItemThread::admit(QGraphicsItem* item)
{
    GraphicsScene* scene = gpScene;
    QThread* sceneThread = scene ? scene->thread() : nullptr;
    // An item made off the scene's thread goes there before it is admitted,
    // with its child items (a link's lanes are objects of their own).
    if (sceneThread && sceneThread != QThread::currentThread())
        moveToSceneThread(item, sceneThread);
    if (!mbAddToScene || !scene)
        return;
    item->setVisible(true);
    if (QThread::currentThread() == sceneThread)
        scene->addItem(item);
    else
        QMetaObject::invokeMethod(scene, "doSafeAddItem", Qt::QueuedConnection, Q_ARG(QGraphicsItem*, item));
}

void CreateGItemThread::runs()
{
    if (mnItemType == GConnectorArea::kType) {
        if (mpItem && mpItem->type() == GLink::kType) {
            auto* link = static_cast<GLink*>(mpItem);
            link->adjustFromConnectorArea(false);
            {
                QMutexLocker lock(&mItemsLock);
                mlItems.append(mpItem);
            }
            link->adjustToConnectorArea(true);
        }
        return;
    }
    // A connection is used only on the thread that opened it.
    const bool usable = mpLoader && mpDatabase && mpDatabase->driver()
                        && mpDatabase->driver()->thread() == QThread::currentThread();
    if (!usable && mpLoader && !mlIds.isEmpty())
        qWarning() << "thread:" << mstrName << "database connection belongs to another thread; nothing created";
    const QList<long> ids = mlIds;
    for (long id : ids) {
        if (!usable)
            break;
        qInfo() << "thread:" << mstrName << " item id:" << id;
        QGraphicsItem* item = create(id);
        if (!item)
            continue;
        {
            QMutexLocker lock(&mItemsLock);
            mlItems.append(item);
        }
        admit(item);
        if (item->type() == GVehicleTravelDetector::kType) {
            if (GVehicleTravelDetector* partner = static_cast<GVehicleTravelDetector*>(item)->mpPartner)
                admit(partner);
        }
    }
    mpThread->quit();
}
