#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"
#include "VelkInterfaces/views/IPedestrianRegion.h"
#include "VelkInterfaces/views/IObstacleRegion.h"
#include "VelkInterfaces/views/IPassengerRegion.h"

#include <QtWidgets/QGraphicsPolygonItem>

// View of a pedestrian polygon area; the item itself lies in the scene.
class VELKINTERFACES_EXPORT IPedestrianPolygonRegion
    : public QGraphicsPolygonItem
    , public virtual IPedestrianPathRegionBase
    , public virtual IPedestrianRegion
    , public virtual IObstacleRegion
    , public virtual IPassengerRegion
{
public:
    explicit IPedestrianPolygonRegion(QGraphicsItem* parent = nullptr);
    ~IPedestrianPolygonRegion() override;

};
