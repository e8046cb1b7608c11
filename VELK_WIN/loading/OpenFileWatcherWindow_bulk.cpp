// Creation of the bulk kinds a whole kind at a time, in chunks of ids, each
// chunk through a database connection of its own: chunk objects run one after
// the other on the GUI thread, or tasks run at the same time on the global
// thread pool while the GUI thread files their items.

#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/CreateGItemThread.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtCore/QFutureWatcher>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <algorithm>

namespace {

// What one pool task hands back: its items, or why its clone did not open.
struct BulkChunkResult
{
    QList<QGraphicsItem*> items;
    bool opened = true;
    QString error;
};

} // namespace

QString OpenFileWatcherWindow::cloneName(int chunk)
{
    return QStringLiteral("clone_%1").arg(chunk, 0, 10, QLatin1Char(' '));
}

QList<QGraphicsItem*> OpenFileWatcherWindow::createItems(QSqlDatabase& db, int kind, const QList<long>& ids)
{
    QList<QGraphicsItem*> items;
    QThread* sceneThread = gpScene ? gpScene->thread() : nullptr;
    const bool elsewhere = sceneThread && sceneThread != QThread::currentThread();
    for (long id : ids) {
        QGraphicsItem* item = nullptr;
        switch (kind) {
        case GLink::kType:
            item = createGLinkSafe(db, mNetId, id);
            break;
        case GConnector::kType:
            item = createGConnectorSafe(db, mNetId, id);
            break;
        case GDecisionPoint::kType:
            item = createGDecisionPointSafe(db, mNetId, id);
            break;
        case GDeparturePoint::kType:
            item = createGDeparturePointSafe(db, mNetId, id);
            break;
        case GVehicleDrivInfoCollector::kType:
            item = createGVehicleDrivInfoCollecterSafe(db, mNetId, id);
            break;
        case GVehicleQueueCounter::kType:
            item = createGVehicleQueueCounterSafe(db, mNetId, id);
            break;
        case GVehicleTravelDetector::kType:
            item = createGVehicleTravelDetectorSafe(db, mNetId, id);
            break;
        case GReduceSpeedArea::kType:
            item = createGReduceSpeedAreaSafe(db, mNetId, id);
            break;
        case GBusStation::kType:
            item = createGBusStationSafe(db, mNetId, id);
            break;
        case GBusLine::kType:
            item = createGBusLineSafe(db, mNetId, id);
            break;
        case GGuideArrow::kType:
            item = createGGuideArrowSafe(db, mNetId, id);
            break;
        default:
            break;
        }
        if (!item)
            continue;
        // Objects made here go to the scene's thread before anyone there
        // touches them; only this thread may give them away.
        if (elsewhere) {
            CreateGItemThread::moveItemToThread(item, sceneThread);
            if (item->type() == GVehicleTravelDetector::kType)
                CreateGItemThread::moveItemToThread(static_cast<GVehicleTravelDetector*>(item)->mpPartner,
                                                    sceneThread);
            if (item->type() == GDecisionPoint::kType) {
                for (GRouting* routing : qAsConst(static_cast<GDecisionPoint*>(item)->mlGRouting))
                    CreateGItemThread::moveItemToThread(routing, sceneThread);
            }
        }
        items.append(item);
    }
    return items;
}

void OpenFileWatcherWindow::admitSafeItem(QGraphicsItem* item)
{
    if (!gpScene || !item)
        return;
    if (item->type() == GReduceSpeedArea::kType) {
        auto* area = static_cast<GReduceSpeedArea*>(item);
        if (!area->mpLaneObject || !area->mpStartVertex || !area->mpEndVertex) {
            area->setParentItem(nullptr);
            gpScene->removeItem(area);
            gpScene->mlUnplacedGReduceSpeedArea.append(area);
            return;
        }
    }
    item->setVisible(true);
    gpScene->addItem(item);
    if (item->type() == GVehicleTravelDetector::kType) {
        // Both items of a detector are filed, as the plain creator files them.
        if (GVehicleTravelDetector* partner = static_cast<GVehicleTravelDetector*>(item)->mpPartner) {
            partner->setVisible(true);
            gpScene->addItem(partner);
            gpScene->addItemToList(item);
            gpScene->addItemToList(partner);
            return;
        }
    }
    if (item->type() == GDecisionPoint::kType) {
        auto* point = static_cast<GDecisionPoint*>(item);
        if (point->mpGLink)
            point->setParentItem(point->mpGLink);
        for (GRouting* routing : qAsConst(point->mlGRouting)) {
            if (routing)
                gpScene->mlGRouting.append(routing);
        }
    }
    gpScene->addItemToList(item);
}

bool OpenFileWatcherWindow::createItemsMultiThread(QSqlDatabase& db, int kind, QList<long> ids)
{
    const int n = ids.size();
    if (n <= 0)
        return true;
    // Items of these kinds take their link or lane as parent item while they
    // are made, which writes the parent's children (and the scene it is in):
    // made on this thread, one after the other, in the same order.
    if (kind == GGuideArrow::kType || kind == GBusStation::kType || kind == GDeparturePoint::kType
        || kind == GReduceSpeedArea::kType) {
        const QList<QGraphicsItem*> items = createItems(db, kind, ids);
        for (QGraphicsItem* item : items)
            admitSafeItem(item);
        showProgress(n, n);
        return true;
    }
    const int groups = std::max(1, std::min(n, 3 * QThreadPool::globalInstance()->maxThreadCount()));
    const int chunkSize = (n + groups - 1) / groups;
    QList<QList<long>> chunks;
    for (int i = 0; i < n; ++i) {
        if (i % chunkSize == 0)
            chunks.append(QList<long>());
        chunks.last().append(ids.at(i));
    }

    // Each task clones, opens, uses and removes its connection itself: a
    // connection serves only the thread that opened it.
    const QString source = db.connectionName();
    QList<QFuture<BulkChunkResult>> futures;
    for (int j = 0; j < chunks.size(); ++j) {
        const QList<long> chunk = chunks.at(j);
        futures.append(QtConcurrent::run([this, source, j, kind, chunk]() {
            BulkChunkResult result;
            const QString name = cloneName(j);
            {
                QSqlDatabase clone = QSqlDatabase::cloneDatabase(source, name);
                result.opened = clone.open();
                if (result.opened)
                    result.items = createItems(clone, kind, chunk);
                else
                    result.error = clone.lastError().text();
                clone.close();
            }
            QSqlDatabase::removeDatabase(name);
            return result;
        }));
    }

    // Filed in chunk order and item order, so registries fill the same way on every run.
    bool allOpened = true;
    int created = 0;
    for (QFuture<BulkChunkResult>& future : futures) {
        future.waitForFinished();
        const BulkChunkResult result = future.result();
        if (!result.opened) {
            allOpened = false;
            mLastErrorText = result.error;
        }
        for (QGraphicsItem* item : result.items)
            admitSafeItem(item);
        created += result.items.size();
        showProgress(created, n);
    }
    return allOpened;
}

bool OpenFileWatcherWindow::createItemsByThread(QSqlDatabase& db, int kind, int chunkSize, QList<long> ids)
{
    const int n = ids.size();
    chunkSize = std::max(1, chunkSize);
    createThreadForCreateItems(chunkSize, n);
    const int m = mlThreads.size();

    bool allOpened = true;
    QList<QSqlDatabase*> clones;
    for (int i = 0; i < m; ++i) {
        auto* clone = new QSqlDatabase(QSqlDatabase::cloneDatabase(db, cloneName(i)));
        if (!clone->open()) {
            allOpened = false;
            mLastErrorText = clone->lastError().text();
        }
        clones.append(clone);
    }
    for (int i = 0; i < m; ++i) {
        const QList<long> chunk = ids.mid(i * chunkSize, chunkSize);
        // An empty chunk, or one without a connection, stays idle.
        if (chunk.isEmpty() || !clones.at(i)->isOpen())
            continue;
        CreateGItemThread* thread = mlThreads.at(i);
        thread->init(this, clones.at(i), mNetId, kind, chunk, true);
        thread->mpThread->start(QThread::InheritPriority);
        connect(this, &OpenFileWatcherWindow::forThreadCreateGItems, thread, &CreateGItemThread::runs);
    }
    emit forThreadCreateGItems();
    waitForThreadsQuit(n);

    for (QSqlDatabase* clone : qAsConst(clones)) {
        const QString name = clone->connectionName();
        clone->close();
        delete clone;
        QSqlDatabase::removeDatabase(name);
    }
    releaseThreadForCreateItems();
    return allOpened;
}

void OpenFileWatcherWindow::createThreadForCreateItems(int count)
{
    for (int i = 0; i < count; ++i) {
        auto* thread = new CreateGItemThread;
        thread->mstrName = QString::number(mlThreads.size());
        mlThreads.append(thread);
    }
}

void OpenFileWatcherWindow::createThreadForCreateItems(int chunkSize, int total)
{
    createThreadForCreateItems((total - 1) / std::max(1, chunkSize) + 1);
}

QList<QGraphicsItem*> OpenFileWatcherWindow::waitForThreadsQuit(int total)
{
    if (mlThreads.isEmpty())
        return QList<QGraphicsItem*>();
    for (;;) {
        QList<QGraphicsItem*> items;
        QThread* running = nullptr;
        for (CreateGItemThread* thread : qAsConst(mlThreads)) {
            items += thread->items();
            if (!running && thread->mpThread->isRunning())
                running = thread->mpThread;
        }
        showProgress(items.size(), total);
        if (!running)
            return items;
        // At most 100 ms, less when that thread stops sooner.
        running->wait(100);
    }
}

void OpenFileWatcherWindow::disConnectForThreads()
{
    for (CreateGItemThread* thread : qAsConst(mlThreads)) {
        QObject::disconnect(thread, nullptr, nullptr, nullptr);
        QObject::disconnect(this, nullptr, thread, nullptr);
    }
}

void OpenFileWatcherWindow::releaseThreadForCreateItems()
{
    const QList<CreateGItemThread*> threads = mlThreads;
    for (CreateGItemThread* thread : threads) {
        mlThreads.removeOne(thread);
        QObject::disconnect(thread, nullptr, nullptr, nullptr);
        QObject::disconnect(this, nullptr, thread, nullptr);
        // A QThread is never deleted while it runs.
        thread->mpThread->quit();
        thread->mpThread->wait();
        delete thread;
    }
}

void OpenFileWatcherWindow::addItemToScene(QGraphicsItem* pItem)
{
    if (gpScene && pItem)
        gpScene->addItem(pItem);
}

void OpenFileWatcherWindow::addItemsToScene()
{
    auto* watcher = dynamic_cast<QFutureWatcher<QList<QGraphicsItem*>>*>(sender());
    if (!watcher || !gpScene || watcher->future().resultCount() < 1)
        return;
    const QList<QGraphicsItem*> items = watcher->future().resultAt(0);
    for (QGraphicsItem* item : items)
        gpScene->addItem(item);
}
