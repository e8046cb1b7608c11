#include "VelkInterfaces/views/IPedestrianCrossWalkRegion.h"

IPedestrianCrossWalkRegion::IPedestrianCrossWalkRegion(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{
}

IPedestrianCrossWalkRegion::~IPedestrianCrossWalkRegion() = default;
