#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QColor>

// Common base of the walkable pedestrian regions (held as a virtual base).
class VELKINTERFACES_EXPORT IPedestrianPathRegionBase
{
public:
    IPedestrianPathRegionBase() = default;
    virtual ~IPedestrianPathRegionBase();

    virtual long getId() const = 0;
    virtual QString getName() const = 0;
    virtual void setName(QString name) = 0;
    virtual QColor getRegionColor() const = 0;
    virtual void setRegionColor(QColor color) = 0;
    virtual QPointF getPosition(UnitOfMeasure unit = UnitOfMeasure::Default) const = 0;
    virtual void setPosition(QPointF position, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual int getGType() const = 0;
    virtual bool isEvaluationRegion() const = 0;
    virtual void setEvaluationRegion(bool evaluation) = 0;
};
