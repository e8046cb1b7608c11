#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QVector3D>

class ISection;
class ILane;
class ILaneConnector;

// Common view of a lane and a lane connector.
class VELKINTERFACES_EXPORT ILaneObject
{
public:
    ILaneObject() = default;
    virtual ~ILaneObject();

    virtual int gtype() = 0;
    virtual bool isLane() = 0;
    virtual long id() = 0;
    virtual double length(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual ISection* section() = 0;
    virtual ILaneObject* fromLaneObject(long id) = 0;
    virtual ILaneObject* toLaneObject(long id) = 0;
    virtual QList<QPointF> centerBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QPointF> leftBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QPointF> rightBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QVector3D> centerBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QVector3D> leftBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QVector3D> rightBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QVector3D> leftBreak3DsPartly(QPointF from, QPointF to, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<QVector3D> rightBreak3DsPartly(QPointF from, QPointF to, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double distToStartPoint(QPointF point, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double distToStartPointWithSegmIndex(QPointF point, int segmIndex, bool segmIndexKnown, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual bool getPointAndIndexByDist(double dist, QPointF& point, int& index, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual bool getPointByDist(double dist, QPointF& point, UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual void setOtherAttr(QJsonObject attrs) = 0;
    virtual ILane* castToLane() = 0;
    virtual ILaneConnector* castToLaneConnector() = 0;
};
