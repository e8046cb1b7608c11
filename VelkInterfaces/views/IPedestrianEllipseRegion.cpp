#include "VelkInterfaces/views/IPedestrianEllipseRegion.h"

IPedestrianEllipseRegion::IPedestrianEllipseRegion(QGraphicsItem* parent)
    : QGraphicsEllipseItem(parent)
{
}

IPedestrianEllipseRegion::~IPedestrianEllipseRegion() = default;
