#include "VelkInterfaces/views/IPedestrianPolygonRegion.h"

IPedestrianPolygonRegion::IPedestrianPolygonRegion(QGraphicsItem* parent)
    : QGraphicsPolygonItem(parent)
{
}

IPedestrianPolygonRegion::~IPedestrianPolygonRegion() = default;
