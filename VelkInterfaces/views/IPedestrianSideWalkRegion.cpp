#include "VelkInterfaces/views/IPedestrianSideWalkRegion.h"

IPedestrianSideWalkRegion::IPedestrianSideWalkRegion(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{
}

IPedestrianSideWalkRegion::~IPedestrianSideWalkRegion() = default;
