#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/views/GuideArrowType.h"

#include <QtGui/QPolygonF>

class ILane;

// View of a guide arrow painted on a lane.
class VELKINTERFACES_EXPORT IGuidArrow
{
public:
    IGuidArrow() = default;
    virtual ~IGuidArrow();

    virtual long id();
    virtual ILane* lane();
    virtual double length(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual double distToTerminal(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual Online::GuideArrowType arrowType();
    virtual QPolygonF polygon();
};
