#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"
#include "VelkInterfaces/views/IPedestrianRegion.h"
#include "VelkInterfaces/views/IObstacleRegion.h"
#include "VelkInterfaces/views/IPassengerRegion.h"

#include <QtWidgets/QGraphicsEllipseItem>

// View of a pedestrian ellipse area; the item itself lies in the scene.
class VELKINTERFACES_EXPORT IPedestrianEllipseRegion
    : public QGraphicsEllipseItem
    , public virtual IPedestrianPathRegionBase
    , public virtual IPedestrianRegion
    , public virtual IObstacleRegion
    , public virtual IPassengerRegion
{
public:
    explicit IPedestrianEllipseRegion(QGraphicsItem* parent = nullptr);
    ~IPedestrianEllipseRegion() override;

};
