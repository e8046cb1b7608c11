#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/LampStatus.h"
#include "VELK_NET/common/MemPool.h"

#include <QtCore/QPointF>

constexpr int kRecordPoolBlock = 1000;

using LampStatusMemPool = MemCache::MemPool<LampStatus, kRecordPoolBlock>;
using PointMemPool = MemCache::MemPool<QPointF, kRecordPoolBlock>;

// Road signal lamps' per-step states.
VELK_NET_EXPORT extern LampStatusMemPool gLampStatusMemPool;
// Cross-walk signal lamps' per-step states.
VELK_NET_EXPORT extern LampStatusMemPool gLampStatusMemPool_;
// Lanes' centre-point chains.
VELK_NET_EXPORT extern PointMemPool gPointMemPool;
