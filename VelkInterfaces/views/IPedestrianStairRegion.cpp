#include "VelkInterfaces/views/IPedestrianStairRegion.h"

IPedestrianStairRegion::IPedestrianStairRegion(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{
}

IPedestrianStairRegion::~IPedestrianStairRegion() = default;
