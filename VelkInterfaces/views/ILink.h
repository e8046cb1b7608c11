#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QVector3D>

class IConnector;
class ILane;

// View of a link (implemented by its scene item). Lanes are listed right to left.
class VELKINTERFACES_EXPORT ILink : public ISection
{
public:
    ILink() = default;
    ~ILink() override;

    virtual QJsonObject otherAttr() = 0;
    virtual double width(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double z(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual int laneCount() = 0;
    virtual double limitSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QString linkType() = 0;
    virtual void setLimitSpeed(double speed, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual void setType(QString type) = 0;
    virtual double minSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual void setMinSpeed(double speed, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<ILane*> lanes() = 0;
    virtual QList<IConnector*> fromConnectors() = 0;
    virtual QList<IConnector*> toConnectors() = 0;
    virtual QList<QPointF> centerBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QPointF> leftBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QPointF> rightBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QVector3D> centerBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QVector3D> leftBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QVector3D> rightBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual void setLaneTypes(QList<QString> types) = 0;
    virtual void setLaneOtherAtrrs(QList<QJsonObject> attrs) = 0;
    virtual double distToStartPoint(QPointF point, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual bool getPointAndIndexByDist(double dist, QPointF& point, int& index, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual bool getPointByDist(double dist, QPointF& point, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
};
