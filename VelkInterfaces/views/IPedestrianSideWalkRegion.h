#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"
#include "VelkInterfaces/views/IPedestrianRegion.h"
#include "VelkInterfaces/views/IObstacleRegion.h"
#include "VelkInterfaces/views/IPassengerRegion.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtWidgets/QGraphicsPathItem>

class IHelpModifyPedestrianRegionSizeDotItem;

// View of a side walk: a band of constant width (metres) along a smooth centre line.
class VELKINTERFACES_EXPORT IPedestrianSideWalkRegion
    : public QGraphicsPathItem
    , public virtual IPedestrianPathRegionBase
    , public virtual IPedestrianRegion
    , public virtual IObstacleRegion
    , public virtual IPassengerRegion
{
public:
    explicit IPedestrianSideWalkRegion(QGraphicsItem* parent = nullptr);
    ~IPedestrianSideWalkRegion() override;

    virtual double getWidth() = 0;
    virtual void setWidth(double width) = 0;
    virtual QList<IHelpModifyPedestrianRegionSizeDotItem*> getVetexs() = 0;
    virtual QList<IHelpModifyPedestrianRegionSizeDotItem*> getControl1Vetexs() = 0;
    virtual QList<IHelpModifyPedestrianRegionSizeDotItem*> getControl2Vetexs() = 0;
    virtual QList<IHelpModifyPedestrianRegionSizeDotItem*> getCandidateVetexs() = 0;
    virtual void removeVetex(int index) = 0;
    virtual void insertVetex(QPointF point, int index) = 0;
};
