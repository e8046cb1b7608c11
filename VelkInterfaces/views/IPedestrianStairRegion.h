#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/StairType.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"

#include <QtCore/QPointF>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtWidgets/QGraphicsPathItem>

class IHelpModifyPedestrianRegionSizeDotItem;

// View of a stair region (escalator, staircase or conveyer) that connects two
// pedestrian layers. Points are in scene coordinates.
class VELKINTERFACES_EXPORT IPedestrianStairRegion
    : public QGraphicsPathItem
    , public virtual IPedestrianPathRegionBase
{
public:
    explicit IPedestrianStairRegion(QGraphicsItem* parent = nullptr);
    ~IPedestrianStairRegion() override;

    virtual double getWidth() const = 0;
    virtual void setWidth(double width) = 0;
    virtual QPointF getStartPoint() const = 0;
    virtual QPointF getEndPoint() const = 0;
    virtual double getStartConnectionAreaLength() const = 0;
    virtual double getEndConnectionAreaLength() const = 0;
    virtual QPointF getStartRegionCenterPoint() const = 0;
    virtual QPointF getEndRegionCenterPoint() const = 0;
    virtual QPainterPath getStartSceneRegion() const = 0;
    virtual QPainterPath getEndSceneRegion() const = 0;
    virtual QPainterPath getMainStairRegion() const = 0;
    virtual QPainterPath getFullStairRegion() const = 0;
    virtual QPolygonF getStartSceneRegionPolygon() const = 0;
    virtual QPolygonF getEndSceneRegionPolygon() const = 0;
    virtual QPolygonF getFullStairRegionPolygon() const = 0;
    virtual QPolygonF getMainStairPolygon() const = 0;
    virtual StairType getStairType() const = 0;
    virtual void setStairType(StairType type) = 0;
    virtual long getStartLayerId() const = 0;
    virtual void setStartLayerId(long layerId) = 0;
    virtual long getEndLayerId() const = 0;
    virtual void setEndLayerId(long layerId) = 0;
    virtual double getTransmissionSpeed() const = 0;
    virtual void setTransmissionSpeed(double speed) = 0;
    virtual double getHeadroom() const = 0;
    virtual void setHeadroom(double headroom) = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getStartControlPoint() const = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getEndControlPoint() const = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getLeftControlPoint() const = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getRightControlPoint() const = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getStartConnectionAreaControlPoint() const = 0;
    virtual IHelpModifyPedestrianRegionSizeDotItem* getEndConnectionAreaControlPoint() const = 0;
};
