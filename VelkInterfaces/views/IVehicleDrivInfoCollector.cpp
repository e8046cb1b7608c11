#include "VelkInterfaces/views/IVehicleDrivInfoCollector.h"

#include "VelkInterfaces/views/DetectorDefaults.h"

IVehicleDrivInfoCollector::~IVehicleDrivInfoCollector() = default;

long IVehicleDrivInfoCollector::id()
{
    return 0;
}

QString IVehicleDrivInfoCollector::collName()
{
    return QString();
}

bool IVehicleDrivInfoCollector::onLink()
{
    return false;
}

ILink* IVehicleDrivInfoCollector::link()
{
    return nullptr;
}

IConnector* IVehicleDrivInfoCollector::connector()
{
    return nullptr;
}

ILane* IVehicleDrivInfoCollector::lane()
{
    return nullptr;
}

ILaneConnector* IVehicleDrivInfoCollector::laneConnector()
{
    return nullptr;
}

double IVehicleDrivInfoCollector::distToStart(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

QPointF IVehicleDrivInfoCollector::point(UnitOfMeasure /*unit*/)
{
    return QPointF(0.0, 0.0);
}

long IVehicleDrivInfoCollector::fromTime()
{
    return DetectorDefaults::kFromTime;
}

long IVehicleDrivInfoCollector::toTime()
{
    return DetectorDefaults::kToTime;
}

long IVehicleDrivInfoCollector::aggregateInterval()
{
    return DetectorDefaults::kAggregateInterval;
}

void IVehicleDrivInfoCollector::setName(QString /*name*/)
{}

void IVehicleDrivInfoCollector::setDistToStart(double /*dist*/, UnitOfMeasure /*unit*/)
{}

void IVehicleDrivInfoCollector::setFromTime(long /*seconds*/)
{}

void IVehicleDrivInfoCollector::setToTime(long /*seconds*/)
{}

void IVehicleDrivInfoCollector::setAggregateInterval(int /*seconds*/)
{}

QPolygonF IVehicleDrivInfoCollector::polygon()
{
    return QPolygonF();
}

double IVehicleDrivInfoCollector::angle()
{
    return 0.0;
}
