#pragma once

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"

// Empties the storage layer's loading caches, freeing what they hold. In these
// tests no decision point or link owns a cached record (the network loader
// hands them over only when it builds a scene).
// The routing caches alone: a second read of the routings would overwrite
// the first one's entries without freeing them.
inline void freeRoutingCaches()
{
    qDeleteAll(DBTools::mhRouting);
    DBTools::mhRouting.clear();
    for (const auto& byConnector : qAsConst(DBTools::mhRoutingLC)) {
        for (const QList<LCStruct*>& pairs : byConnector)
            qDeleteAll(pairs);
    }
    DBTools::mhRoutingLC.clear();
}

inline void freeLoadingCaches()
{
    freeRoutingCaches();
    for (const QList<Vertex*>& vertices : qAsConst(DBTools::mhLinkVertex))
        qDeleteAll(vertices);
    DBTools::mhLinkVertex.clear();
}

struct LoadingCacheGuard
{
    ~LoadingCacheGuard() { freeLoadingCaches(); }
};
