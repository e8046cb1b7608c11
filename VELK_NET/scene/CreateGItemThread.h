#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>

class IRoadNetLoader;
class QGraphicsItem;
class QSqlDatabase;
class QThread;

// Creates the scene items of one chunk of stored records through the network
// loader, with a database connection of its own, and puts them into the live
// scene. It owns a thread that its owner starts and waits for; the run asks
// that thread to quit. Items end with the scene's thread affinity and enter
// the Qt scene on the scene's thread, wherever the run executes.
class VELK_NET_EXPORT CreateGItemThread : public QObject
{
    Q_OBJECT
public:
    CreateGItemThread();
    ~CreateGItemThread() override;

    // A creation run over ids of kind itemType (a copy of ids is kept).
    void init(IRoadNetLoader* loader, QSqlDatabase* db, long netId, int itemType, QList<long> ids,
              bool addToScene);
    // A connector-area run on one link item.
    void init(int itemType, QGraphicsItem* item, bool addToScene);

    // Gives an item made on the calling thread, with its child items, to
    // `target` (QObject items only; others have no thread). Call it on the
    // thread that made the item.
    static void moveItemToThread(QGraphicsItem* item, QThread* target);

    // The items of the last run so far, in creation order.
    QList<QGraphicsItem*> items() const;

    QThread* mpThread = nullptr;
    QString mstrName;
    QList<QGraphicsItem*> mlItems;
    int mnItemType = 0;
    QList<long> mlIds;
    QGraphicsItem* mpItem = nullptr;
    IRoadNetLoader* mpLoader = nullptr;
    QSqlDatabase* mpDatabase = nullptr;
    long mnNetId = 0;
    bool mbAddToScene = true;

public slots:
    void runs();

private:
    QGraphicsItem* create(long id);
    void admit(QGraphicsItem* item);
    mutable QMutex mItemsLock;
};
