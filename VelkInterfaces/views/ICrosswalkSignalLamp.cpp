#include "VelkInterfaces/views/ICrosswalkSignalLamp.h"

ICrosswalkSignalLamp::ICrosswalkSignalLamp(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{
}

ICrosswalkSignalLamp::~ICrosswalkSignalLamp() = default;
