#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>
#include <QtGui/QVector2D>
#include <QtGui/QVector3D>

class IPedestrianRegion;
class IPedestrianQueue;

// View of one pedestrian of a run; positions in metres, owned by the pedestrian model.
class VELKINTERFACES_EXPORT IPedestrian
{
public:
    IPedestrian() = default;
    virtual ~IPedestrian();

    virtual int getId() = 0;
    virtual double getRadius() = 0;
    virtual double getWeight() = 0;
    virtual QString getColorName() = 0;
    virtual QPointF getPos() = 0;
    virtual double getAngle() = 0;
    virtual QVector2D getDirection() = 0;
    virtual double getElevation() = 0;
    virtual QVector2D getVelocity() = 0;
    virtual double getDesiredSpeed() = 0;
    virtual double getMaxSpeed() = 0;
    virtual QVector2D getAcce() = 0;
    virtual double getMaxAcce() = 0;
    virtual QVector3D getDirectionEuler() = 0;
    virtual QVector3D getVelocityEuler() = 0;
    virtual QVector2D getWallDirection() = 0;
    virtual IPedestrianRegion* getRegion() = 0;
    virtual int getTypeCode() = 0;
    virtual void setPath(QPainterPath path) = 0;
    virtual void setNextPosition(QPointF pos, QPointF target) = 0;
    virtual void setGoal(QPointF goal) = 0;
    virtual double distanceToGoal() = 0;
    virtual int getQueueStatus() = 0;
    virtual void setQueueStatus(int status) = 0;
    virtual IPedestrianQueue* getQueue() = 0;
    virtual void setQueue(IPedestrianQueue* queue) = 0;
    virtual void stop() = 0;
};
