#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QPointF>
#include <QtWidgets/QGraphicsPathItem>

// View of a start, middle, end or decision point of pedestrian paths.
class VELKINTERFACES_EXPORT IPedestrianPathPoint : public QGraphicsPathItem
{
public:
    explicit IPedestrianPathPoint(QGraphicsItem* parent = nullptr);
    ~IPedestrianPathPoint() override;

    virtual long getId() const = 0;
    virtual QPointF getScenePos(UnitOfMeasure unit = UnitOfMeasure::Default) const = 0;
    virtual double getRadius() const = 0;
    virtual bool verifyNewPosition() = 0;
};
