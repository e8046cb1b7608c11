#include "VELK_DB/records/demand/DecisionPoint.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/OwnedRecords.h"
#include "VELK_DB/records/signal/RecordLists.h"
#include "VelkInterfaces/records/NotGiven.h"
#include "VelkInterfaces/records/_DecisionPoint.h"

#include <QtCore/QReadLocker>
#include <QtCore/QSet>
#include <QtCore/QWriteLocker>

#include <utility>

namespace {

// A new entry with its own lock and a new pair for every pair of source, under
// the same connector ids and in the same lookup order.
RoutingLCCacheEntry* copyEntry(RoutingLCCacheEntry* source)
{
    auto* copy = new RoutingLCCacheEntry;
    QList<int> connectorIds;
    {
        QReadLocker readLock(&source->lock);
        connectorIds = source->lcStructs.uniqueKeys();
    }
    for (int connectorId : qAsConst(connectorIds)) {
        QList<LCStruct*> pairs;
        {
            QReadLocker readLock(&source->lock);
            pairs = source->lcStructs.values(connectorId);
        }
        QWriteLocker writeLock(&copy->lock);
        // values() lists the latest insertion first: insert from the back to keep that order.
        for (auto it = pairs.crbegin(); it != pairs.crend(); ++it) {
            if (*it != nullptr)
                copy->lcStructs.insert(connectorId, new LCStruct(**it));
        }
    }
    return copy;
}

QHash<int, RoutingLCCacheEntry*> copyCache(const QHash<int, RoutingLCCacheEntry*>& cache)
{
    QHash<int, RoutingLCCacheEntry*> copies;
    for (auto it = cache.cbegin(); it != cache.cend(); ++it) {
        if (it.value() != nullptr)
            copies.insert(it.key(), copyEntry(it.value()));
    }
    return copies;
}

} // namespace

DecisionPoint::DecisionPoint(const DecisionPoint& other)
    : deciPointID(other.deciPointID)
    , deciPointName(other.deciPointName)
    , X(other.X)
    , Y(other.Y)
    , Z(other.Z)
    , vertexPos1(other.vertexPos1)
    , vertexPos2(other.vertexPos2)
    , routings(other.routings)
    , link(other.link)
    , flowRatioIntervals(copyEachOnce(other.flowRatioIntervals))
    , randomRatio(other.randomRatio)
    , routingLcCache(copyCache(other.routingLcCache))
{
}

DecisionPoint& DecisionPoint::operator=(const DecisionPoint& other)
{
    if (this == &other)
        return *this;
    // Copy first, then free what this point owned.
    QList<RoutingFlowByInterval*> intervals = copyEachOnce(other.flowRatioIntervals);
    QHash<int, RoutingLCCacheEntry*> cache = copyCache(other.routingLcCache);
    OwnedRecords::deleteEach(std::exchange(flowRatioIntervals, {}));
    releaseRoutingLCStruct();

    deciPointID = other.deciPointID;
    deciPointName = other.deciPointName;
    X = other.X;
    Y = other.Y;
    Z = other.Z;
    vertexPos1 = other.vertexPos1;
    vertexPos2 = other.vertexPos2;
    routings = other.routings;
    link = other.link;
    flowRatioIntervals = intervals;
    randomRatio = other.randomRatio;
    routingLcCache = cache;
    return *this;
}

DecisionPoint::~DecisionPoint()
{
    OwnedRecords::deleteEach(std::exchange(flowRatioIntervals, {}));
    releaseRoutingLCStruct();
}

DecisionPoint& DecisionPoint::operator=(const _DecisionPoint& given)
{
    if (given.deciPointID > 0)
        deciPointID = given.deciPointID;
    if (!given.deciPointName.isEmpty())
        deciPointName = given.deciPointName;
    if (NotGiven::isGiven(given.X))
        X = given.X;
    if (NotGiven::isGiven(given.Y))
        Y = given.Y;
    if (NotGiven::isGiven(given.Z))
        Z = given.Z;
    return *this;
}

void DecisionPoint::releaseRoutingLCStruct()
{
    // A pair inserted twice is freed once.
    QSet<LCStruct*> deleted;
    const QList<int> routeIds = routingLcCache.keys();
    for (int routeId : routeIds) {
        RoutingLCCacheEntry* entry = routingLcCache.take(routeId);
        if (entry == nullptr)
            continue;
        QList<int> connectorIds;
        {
            QReadLocker readLock(&entry->lock);
            connectorIds = entry->lcStructs.uniqueKeys();
        }
        for (int connectorId : qAsConst(connectorIds)) {
            QList<LCStruct*> pairs;
            {
                QWriteLocker writeLock(&entry->lock);
                pairs = entry->lcStructs.values(connectorId);
                entry->lcStructs.remove(connectorId);
            }
            // Freed outside the lock.
            for (LCStruct* pair : qAsConst(pairs)) {
                if (pair == nullptr || deleted.contains(pair))
                    continue;
                deleted.insert(pair);
                delete pair;
            }
        }
        delete entry;
    }
}
