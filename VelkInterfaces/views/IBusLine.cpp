#include "VelkInterfaces/views/IBusLine.h"

IBusLine::~IBusLine() = default;

long IBusLine::id()
{
    return 0;
}

QString IBusLine::name()
{
    return QString();
}

double IBusLine::length(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

int IBusLine::dispatchFreq()
{
    return 0;
}

int IBusLine::dispatchStartTime()
{
    return 0;
}

int IBusLine::dispatchEndTime()
{
    return 0;
}

double IBusLine::desirSpeed(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

int IBusLine::passCountAtStartTime()
{
    return 0;
}

QList<ILink*> IBusLine::links()
{
    return {};
}

QList<IBusStation*> IBusLine::stations()
{
    return {};
}

QList<IBusStationLine*> IBusLine::stationLines()
{
    return {};
}

void IBusLine::setName(QString /*name*/)
{}

void IBusLine::setDispatchFreq(int /*seconds*/)
{}

void IBusLine::setDispatchStartTime(int /*seconds*/)
{}

void IBusLine::setDispatchEndTime(int /*seconds*/)
{}

void IBusLine::setDesirSpeed(double /*speed*/, UnitOfMeasure /*unit*/)
{}

void IBusLine::setPassCountAtStartTime(int /*count*/)
{}
