#include "VelkInterfaces/views/IPedestrianPathPoint.h"

IPedestrianPathPoint::IPedestrianPathPoint(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{
}

IPedestrianPathPoint::~IPedestrianPathPoint() = default;
