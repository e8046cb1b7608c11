#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"
#include "VelkInterfaces/views/IPedestrianRegion.h"
#include "VelkInterfaces/views/IObstacleRegion.h"
#include "VelkInterfaces/views/IPassengerRegion.h"

#include <QtWidgets/QGraphicsRectItem>

// View of a pedestrian rectangle area; the item itself lies in the scene.
class VELKINTERFACES_EXPORT IPedestrianRectRegion
    : public QGraphicsRectItem
    , public virtual IPedestrianPathRegionBase
    , public virtual IPedestrianRegion
    , public virtual IObstacleRegion
    , public virtual IPassengerRegion
{
public:
    explicit IPedestrianRectRegion(QGraphicsItem* parent = nullptr);
    ~IPedestrianRectRegion() override;

};
