#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_DB/records/config/LayerDbInfo.h"

#include <QtCore/QList>

class IGraphicsRegionItem;

// One layer of pedestrian regions: its stored row and the regions lying on it
// (not owned).
struct VELK_NET_EXPORT LayerInfo : public LayerDbInfo
{
    LayerInfo() = default;
    explicit LayerInfo(const LayerDbInfo& info) : LayerDbInfo(info) {}

    QList<IGraphicsRegionItem*> mlRegion;
};
