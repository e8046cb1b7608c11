#include "VelkInterfaces/views/IBusStationLine.h"

IBusStationLine::~IBusStationLine() = default;

long IBusStationLine::id()
{
    return 0;
}

long IBusStationLine::stationId()
{
    return 0;
}

long IBusStationLine::lineId()
{
    return 0;
}

int IBusStationLine::busParkingTime()
{
    return 0;
}

double IBusStationLine::getOutPercent()
{
    return 0.0;
}

double IBusStationLine::getOnTimePerPerson()
{
    return 0.0;
}

double IBusStationLine::getOutTimePerPerson()
{
    return 0.0;
}

void IBusStationLine::setBusParkingTime(int /*seconds*/)
{}

void IBusStationLine::setGetOutPercent(double /*percent*/)
{}

void IBusStationLine::setGetOnTimePerPerson(double /*seconds*/)
{}

void IBusStationLine::setGetOutTimePerPerson(double /*seconds*/)
{}
