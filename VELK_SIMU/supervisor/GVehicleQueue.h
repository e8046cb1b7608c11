#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QReadWriteLock>

class GVehicle;

namespace MemCache {
template <typename T>
struct MemNode;
}

// Every vehicle node a run has taken from the pool and not yet given back,
// oldest first, chained through the nodes' own links. The lock guards the
// counters and the links of the nodes in the list; readers take it only to
// read the head and then walk the links (nodes stay allocated during a run).
struct VELK_SIMU_EXPORT GVehicleQueue
{
    int mnCount = 0;
    MemCache::MemNode<GVehicle>* mpHead = nullptr;
    MemCache::MemNode<GVehicle>* mpTail = nullptr;
    QReadWriteLock mLock{QReadWriteLock::NonRecursive};
    int mnReleased = 0;
};
