#include "VelkInterfaces/views/IDispatchPoint.h"

IDispatchPoint::~IDispatchPoint() = default;

long IDispatchPoint::id()
{
    return 0;
}

QString IDispatchPoint::name()
{
    return QString();
}

ILink* IDispatchPoint::link()
{
    return nullptr;
}

void IDispatchPoint::setDynaModified(bool /*modified*/)
{}

long IDispatchPoint::addDispatchInterval(long /*vehiCompCode*/, int /*interval*/, int /*vehiCount*/)
{
    return 0;
}

bool IDispatchPoint::updateDispatchInterval(long /*intervalId*/, int /*vehiCount*/, long /*vehiCompCode*/)
{
    return false;
}

void IDispatchPoint::removeDispatchIntervals()
{}

QList<Online::DispatchInterval> IDispatchPoint::dispatchIntervals()
{
    return {};
}

QPolygonF IDispatchPoint::polygon()
{
    return QPolygonF();
}
