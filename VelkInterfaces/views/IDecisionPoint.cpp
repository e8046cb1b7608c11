#include "VelkInterfaces/views/IDecisionPoint.h"

IDecisionPoint::~IDecisionPoint() = default;

long IDecisionPoint::id()
{
    return 0;
}

QString IDecisionPoint::name()
{
    return QString();
}

ILink* IDecisionPoint::link()
{
    return nullptr;
}

double IDecisionPoint::distance(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

QList<IRouting*> IDecisionPoint::routings()
{
    return {};
}

QList<_RoutingFLowRatio> IDecisionPoint::routingFLowRatios()
{
    return {};
}

double IDecisionPoint::randomRatio()
{
    return 1.0;
}

void IDecisionPoint::setDynaModified(bool /*modified*/)
{}

QPolygonF IDecisionPoint::polygon()
{
    return QPolygonF();
}
