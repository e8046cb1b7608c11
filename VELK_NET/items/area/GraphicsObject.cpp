#include "VELK_NET/items/area/GraphicsObject.h"

GraphicsObject::GraphicsObject(QGraphicsObject* pParent)
    : QGraphicsObject(pParent)
{
}

GraphicsObject::~GraphicsObject() = default;
