#include "VelkInterfaces/model/IModelNet.h"

IModelNet::IModelNet() = default;

IModelNet::IModelNet(const IModelNet&) {}

IModelNet& IModelNet::operator=(const IModelNet&)
{
    return *this;
}

IModelNet::~IModelNet() = default;

void IModelNet::afterLoadNet() {}

bool IModelNet::removeItemFromScene(QGraphicsItem*)
{
    return false;
}

void IModelNet::deleteCustomerData() {}

bool IModelNet::paintLaneObject(ILaneObject*, QPainter*)
{
    return false;
}
