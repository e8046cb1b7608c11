#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/ISignalLamp.h"

#include <QtWidgets/QGraphicsPathItem>

class IPedestrianCrossWalkRegion;

// The signal lamp of a pedestrian crossing; itself a scene item.
class VELKINTERFACES_EXPORT ICrosswalkSignalLamp : public ISignalLamp, public QGraphicsPathItem
{
public:
    explicit ICrosswalkSignalLamp(QGraphicsItem* parent = nullptr);
    ~ICrosswalkSignalLamp() override;

    virtual IPedestrianCrossWalkRegion* getICrossWalk() const = 0;
};
