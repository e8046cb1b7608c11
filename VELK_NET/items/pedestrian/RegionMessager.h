#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QObject>

class IGraphicsRegionItem;

// Announces the end of a pedestrian region: windows and the pedestrian model
// connect to it and drop their references. Made and deleted by the region.
class VELK_NET_EXPORT RegionMessager : public QObject
{
    Q_OBJECT
public:
    explicit RegionMessager(IGraphicsRegionItem* region);
    // Emits sigRegionToBeDestroyed with the region.
    ~RegionMessager() override;

    IGraphicsRegionItem* region() const { return mpRegion; }

signals:
    void sigRegionToBeDestroyed(IGraphicsRegionItem* region);

private:
    IGraphicsRegionItem* mpRegion;
};
