#include "VelkInterfaces/views/IVehicleQueueCounter.h"

#include "VelkInterfaces/views/DetectorDefaults.h"

IVehicleQueueCounter::~IVehicleQueueCounter() = default;

long IVehicleQueueCounter::id()
{
    return 0;
}

QString IVehicleQueueCounter::counterName()
{
    return QString();
}

bool IVehicleQueueCounter::onLink()
{
    return false;
}

ILink* IVehicleQueueCounter::link()
{
    return nullptr;
}

IConnector* IVehicleQueueCounter::connector()
{
    return nullptr;
}

ILane* IVehicleQueueCounter::lane()
{
    return nullptr;
}

ILaneConnector* IVehicleQueueCounter::laneConnector()
{
    return nullptr;
}

double IVehicleQueueCounter::distToStart(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

QPointF IVehicleQueueCounter::point(UnitOfMeasure /*unit*/)
{
    return QPointF(0.0, 0.0);
}

long IVehicleQueueCounter::fromTime()
{
    return DetectorDefaults::kFromTime;
}

long IVehicleQueueCounter::toTime()
{
    return DetectorDefaults::kToTime;
}

long IVehicleQueueCounter::aggregateInterval()
{
    return DetectorDefaults::kAggregateInterval;
}

void IVehicleQueueCounter::setName(QString /*name*/)
{}

void IVehicleQueueCounter::setDistToStart(double /*dist*/, UnitOfMeasure /*unit*/)
{}

void IVehicleQueueCounter::setFromTime(long /*seconds*/)
{}

void IVehicleQueueCounter::setToTime(long /*seconds*/)
{}

void IVehicleQueueCounter::setAggregateInterval(int /*seconds*/)
{}

QPolygonF IVehicleQueueCounter::polygon()
{
    return QPolygonF();
}

double IVehicleQueueCounter::angle()
{
    return 0.0;
}
