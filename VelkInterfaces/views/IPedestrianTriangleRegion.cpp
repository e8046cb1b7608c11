#include "VelkInterfaces/views/IPedestrianTriangleRegion.h"

IPedestrianTriangleRegion::IPedestrianTriangleRegion(QGraphicsItem* parent)
    : QGraphicsPolygonItem(parent)
{
}

IPedestrianTriangleRegion::~IPedestrianTriangleRegion() = default;
