#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/records/_LaneLimitChange.h"
#include "VelkInterfaces/views/ILaneObject.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QPolygonF>

class ILink;
class ILaneConnector;

// View of a lane (implemented by its scene item). number() counts from 0, right to left.
class VELKINTERFACES_EXPORT ILane : public ILaneObject
{
public:
    ILane() = default;
    ~ILane() override;

    virtual QPolygonF polygon() = 0;
    virtual ILink* link() = 0;
    virtual double width(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual int number() = 0;
    virtual QString actionType() = 0;
    virtual void setLaneType(QString type) = 0;
    virtual bool emergencyLane() = 0;
    virtual void setEmergencyLane(bool emergency) = 0;
    virtual _LaneLimitChange addLimitChange(const _LaneLimitChange& change) = 0;
    virtual bool updateLimitChange(const _LaneLimitChange& change) = 0;
    virtual bool delLimitChange(long id) = 0;
    virtual QList<_LaneLimitChange> limitChanges() = 0;
    virtual QVector<QList<QPointF>> getLimitChangeBreakPointVec() = 0;
    virtual QList<ILaneConnector*> fromLaneConnectors() = 0;
    virtual QList<ILaneConnector*> toLaneConnectors() = 0;
};
