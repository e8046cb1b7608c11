#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointF>
#include <QtCore/QString>

// The network's attributes; implemented by the network record.
class VELKINTERFACES_EXPORT IRoadNet
{
public:
    IRoadNet() = default;
    virtual ~IRoadNet();

    virtual long id();
    virtual QString netName();
    virtual QString url();
    virtual QString type();
    virtual QString bkgUrl();
    virtual QString explain();
    virtual QJsonObject otherAttrs();
    virtual QPointF centerPoint(UnitOfMeasure unit = UnitOfMeasure::Default);
};
