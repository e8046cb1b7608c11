#include "VelkInterfaces/views/IPedestrianFanShapeRegion.h"

IPedestrianFanShapeRegion::IPedestrianFanShapeRegion(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{
}

IPedestrianFanShapeRegion::~IPedestrianFanShapeRegion() = default;
