#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"

#include <QtGui/QPolygonF>

// A walkable pedestrian region; getPolygon(true) gives the outline in scene coordinates.
class VELKINTERFACES_EXPORT IPedestrianRegion : public virtual IPedestrianPathRegionBase
{
public:
    IPedestrianRegion() = default;
    ~IPedestrianRegion() override;

    virtual double getExpectSpeedFactor() = 0;
    virtual void setExpectSpeedFactor(double factor) = 0;
    virtual double getElevation() = 0;
    virtual void setElevation(double elevation) = 0;
    virtual QPolygonF getPolygon(bool inScene) = 0;
    virtual long getLayerId() = 0;
    virtual void setLayerId(long layerId) = 0;
};
