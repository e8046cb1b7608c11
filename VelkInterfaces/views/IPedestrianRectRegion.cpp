#include "VelkInterfaces/views/IPedestrianRectRegion.h"

IPedestrianRectRegion::IPedestrianRectRegion(QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
{
}

IPedestrianRectRegion::~IPedestrianRectRegion() = default;
