#include "VelkInterfaces/views/IBusStation.h"

IBusStation::~IBusStation() = default;

long IBusStation::id()
{
    return 0;
}

QString IBusStation::name()
{
    return QString();
}

int IBusStation::laneNumber()
{
    return 0;
}

double IBusStation::distance(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

double IBusStation::x(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

double IBusStation::y(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

double IBusStation::length(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

int IBusStation::stationType()
{
    return 1;
}

ILink* IBusStation::link()
{
    return nullptr;
}

ILane* IBusStation::lane()
{
    return nullptr;
}

void IBusStation::setName(QString /*name*/)
{}

void IBusStation::setDistToStart(double /*dist*/, UnitOfMeasure /*unit*/)
{}

void IBusStation::setLength(double /*length*/, UnitOfMeasure /*unit*/)
{}

void IBusStation::setType(int /*type*/)
{}

QPolygonF IBusStation::polygon()
{
    return QPolygonF();
}

QLineF IBusStation::directionLine()
{
    return QLineF();
}
