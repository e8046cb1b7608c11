#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"
#include "VelkInterfaces/views/IPedestrianRegion.h"
#include "VelkInterfaces/views/IObstacleRegion.h"
#include "VelkInterfaces/views/IPassengerRegion.h"

#include <QtWidgets/QGraphicsPathItem>

// View of a fan-shaped pedestrian area (an annular sector around the item
// origin); radii in scene units, angles in degrees counter-clockwise from the item's x axis.
class VELKINTERFACES_EXPORT IPedestrianFanShapeRegion
    : public QGraphicsPathItem
    , public virtual IPedestrianPathRegionBase
    , public virtual IPedestrianRegion
    , public virtual IObstacleRegion
    , public virtual IPassengerRegion
{
public:
    explicit IPedestrianFanShapeRegion(QGraphicsItem* parent = nullptr);
    ~IPedestrianFanShapeRegion() override;

    virtual double getInnerRadius() const = 0;
    virtual double getOuterRadius() const = 0;
    virtual double getStartAngle() const = 0;
    virtual double getSweepAngle() const = 0;
};
