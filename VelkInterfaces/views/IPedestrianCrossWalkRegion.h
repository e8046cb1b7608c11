#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"
#include "VelkInterfaces/views/IPedestrianRegion.h"
#include "VelkInterfaces/views/IObstacleRegion.h"
#include "VelkInterfaces/views/IPassengerRegion.h"

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtGui/QPolygonF>
#include <QtGui/QVector2D>
#include <QtWidgets/QGraphicsPathItem>

class IHelpModifyPedestrianRegionSizeDotItem;
class ICrosswalkSignalLamp;

// View of a pedestrian crossing laid over a road; widths in metres, angles in degrees.
class VELKINTERFACES_EXPORT IPedestrianCrossWalkRegion
    : public QGraphicsPathItem
    , public virtual IPedestrianPathRegionBase
    , public virtual IPedestrianRegion
    , public virtual IObstacleRegion
    , public virtual IPassengerRegion
{
public:
    explicit IPedestrianCrossWalkRegion(QGraphicsItem* parent = nullptr);
    ~IPedestrianCrossWalkRegion() override;

    virtual double getWidth() = 0;
    virtual void setWidth(double width) = 0;
    virtual QLineF getSceneLine(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double getAngle() = 0;
    virtual void setAngle(double angle) = 0;
    virtual double getRedLightSpeedFactor() = 0;
    virtual void setRedLightSpeedFactor(double factor) = 0;
    virtual QVector2D getUnitDirectionFromStartToEnd() = 0;
    virtual QVector2D getLocalUnitDirectionFromStartToEnd() = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getStartControlPoint() = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getEndControlPoint() = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getLeftControlPoint() = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getRightControlPoint() = 0;
    virtual ICrosswalkSignalLamp* getPositiveDirectionSignalLamp() = 0;
    virtual ICrosswalkSignalLamp* getNegativeDirectionSignalLamp() = 0;
    virtual bool isPositiveTrafficLightAdded() = 0;
    virtual bool isReverseTrafficLightAdded() = 0;
    virtual QList<QPolygonF> getWhiteBlockPolygons() = 0;
};
