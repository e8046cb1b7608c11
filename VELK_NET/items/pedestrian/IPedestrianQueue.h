#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>
#include <QtGui/QPainterPath>

class IPedestrian;

// A line of pedestrians along a path, as the pedestrian model holds the queue
// a pedestrian stands in. Positions in metres.
class VELK_NET_EXPORT IPedestrianQueue
{
public:
    IPedestrianQueue() = default;
    virtual ~IPedestrianQueue();

    virtual void moveQueue(double dt) = 0;
    virtual void addPedestrian(IPedestrian* pedestrian) = 0;
    virtual QPointF getEnqueuePos() const = 0;
    virtual QPointF getStartPos() const = 0;
    virtual QPointF getEndPos() const = 0;
    virtual QPointF getMiddlePos() const = 0;
    virtual void setQueuePath(const QPainterPath& path) = 0;
};
