#pragma once

// Record-side helpers shared by the cross-section detectors: the scene
// objects a detector record names (roadID, laneNumber, toLaneNumber,
// isOnLink()) and the release of the run records a detector owns. Each
// helper takes the record pointer and treats null as "no record".

#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>

class IConnector;
class ILane;
class ILaneConnector;
class ILink;

namespace DetectorRecords {

template <class Record>
bool onLink(const Record* record)
{
    return record && record->isOnLink();
}

// The link of a record on a link; null on a connector or without a scene.
template <class Record>
ILink* link(const Record* record)
{
    if (!onLink(record) || !gpScene)
        return nullptr;
    return gpScene->findGLinkByLinkID(record->roadID, true);
}

// The connector of a record on a connector; null on a link or without a scene.
template <class Record>
IConnector* connector(const Record* record)
{
    if (!record || onLink(record) || !gpScene)
        return nullptr;
    return gpScene->findGConnectorByConnID(record->roadID);
}

template <class Record>
ILane* lane(const Record* record)
{
    return onLink(record) ? DetectorPlacement::interfaceLane(link(record), record->laneNumber) : nullptr;
}

template <class Record>
ILaneConnector* laneConnector(const Record* record)
{
    if (!record || onLink(record))
        return nullptr;
    return DetectorPlacement::interfaceLaneConnector(connector(record), record->laneNumber,
                                                     record->toLaneNumber);
}

// The lane connector a record on a connector names by its lane numbers: the
// one in use, else the newest kept for undo; null on a link or without a scene.
template <class Record>
GLaneConnector* standingLaneConnector(const Record* record)
{
    if (!record || onLink(record) || !gpScene)
        return nullptr;
    return DetectorPlacement::standingLaneConnector(gpScene->findGConnectorByConnID(record->roadID),
                                                    record->laneNumber, record->toLaneNumber);
}

// The record names the lanes the lane connector joins.
template <class Record>
void setLaneNumbers(Record* record, const GLaneConnector* laneConnector)
{
    if (!record)
        return;
    record->laneNumber = DetectorPlacement::serialOf(laneConnector->mpFromGLane);
    record->toLaneNumber = DetectorPlacement::serialOf(laneConnector->mpToGLane);
}

// Deletes every record of an owning registry once, even when it is filed
// under several keys, calling beforeDelete on it first, then empties the
// registry. The lock is taken per step, never while deleting.
template <class Key, class T, class BeforeDelete>
void deleteOwned(QMultiHash<Key, T*>& registry, QReadWriteLock& lock, BeforeDelete beforeDelete)
{
    QList<Key> keys;
    {
        QReadLocker locker(&lock);
        keys = registry.uniqueKeys();
    }
    QSet<T*> deleted;
    for (const Key& key : qAsConst(keys)) {
        QList<T*> values;
        {
            QReadLocker locker(&lock);
            values = registry.values(key);
        }
        for (T* value : qAsConst(values)) {
            if (value && !deleted.contains(value)) {
                deleted.insert(value);
                beforeDelete(value);
                delete value;
            }
        }
    }
    QWriteLocker locker(&lock);
    registry = QMultiHash<Key, T*>();
}

template <class Key, class T>
void deleteOwned(QMultiHash<Key, T*>& registry, QReadWriteLock& lock)
{
    deleteOwned(registry, lock, [](T*) {});
}

} // namespace DetectorRecords
