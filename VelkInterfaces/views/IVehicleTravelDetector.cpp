#include "VelkInterfaces/views/IVehicleTravelDetector.h"

#include "VelkInterfaces/views/DetectorDefaults.h"

IVehicleTravelDetector::~IVehicleTravelDetector() = default;

long IVehicleTravelDetector::id()
{
    return 0;
}

QString IVehicleTravelDetector::detectorName()
{
    return QString();
}

bool IVehicleTravelDetector::isStartDetector()
{
    return false;
}

bool IVehicleTravelDetector::isOnLink_startDetector()
{
    return false;
}

bool IVehicleTravelDetector::isOnLink_endDetector()
{
    return false;
}

ILink* IVehicleTravelDetector::link_startDetector()
{
    return nullptr;
}

ILaneConnector* IVehicleTravelDetector::laneConnector_startDetector()
{
    return nullptr;
}

ILink* IVehicleTravelDetector::link_endDetector()
{
    return nullptr;
}

ILaneConnector* IVehicleTravelDetector::laneConnector_endDetector()
{
    return nullptr;
}

double IVehicleTravelDetector::distance_startDetector(UnitOfMeasure /*unit*/)
{
    return DetectorDefaults::kUnknownDistance;
}

double IVehicleTravelDetector::distance_endDetector(UnitOfMeasure /*unit*/)
{
    return DetectorDefaults::kUnknownDistance;
}

QPointF IVehicleTravelDetector::point_startDetector(UnitOfMeasure /*unit*/)
{
    return QPointF(0.0, 0.0);
}

QPointF IVehicleTravelDetector::point_endDetector(UnitOfMeasure /*unit*/)
{
    return QPointF(0.0, 0.0);
}

long IVehicleTravelDetector::fromTime()
{
    return DetectorDefaults::kFromTime;
}

long IVehicleTravelDetector::toTime()
{
    return DetectorDefaults::kToTime;
}

long IVehicleTravelDetector::aggregateInterval()
{
    return DetectorDefaults::kAggregateInterval;
}

void IVehicleTravelDetector::setName(QString /*name*/)
{}

void IVehicleTravelDetector::setDistance_startDetector(double /*dist*/, UnitOfMeasure /*unit*/)
{}

void IVehicleTravelDetector::setDistance_endDetector(double /*dist*/, UnitOfMeasure /*unit*/)
{}

void IVehicleTravelDetector::setFromTime(long /*seconds*/)
{}

void IVehicleTravelDetector::setToTime(long /*seconds*/)
{}

void IVehicleTravelDetector::setAggregateInterval(int /*seconds*/)
{}

QPolygonF IVehicleTravelDetector::polygon_startDetector()
{
    return QPolygonF();
}

QPolygonF IVehicleTravelDetector::polygon_endDetector()
{
    return QPolygonF();
}

double IVehicleTravelDetector::angle()
{
    return 0.0;
}
