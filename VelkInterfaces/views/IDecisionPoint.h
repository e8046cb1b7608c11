#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/records/_RoutingFLowRatio.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILink;
class IRouting;

// View of a decision point, where vehicles choose a route.
class VELKINTERFACES_EXPORT IDecisionPoint
{
public:
    IDecisionPoint() = default;
    virtual ~IDecisionPoint();

    virtual long id();
    virtual QString name();
    virtual ILink* link();
    virtual double distance(UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual QList<IRouting*> routings();
    virtual QList<_RoutingFLowRatio> routingFLowRatios();
    virtual double randomRatio();
    virtual void setDynaModified(bool modified);
    virtual QPolygonF polygon();
};
