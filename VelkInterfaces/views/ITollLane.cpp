#include "VelkInterfaces/views/ITollLane.h"

ITollLane::~ITollLane() = default;

long ITollLane::id() const
{
    return 0;
}

QString ITollLane::name()
{
    return QString();
}

double ITollLane::distance() const
{
    return 0.0;
}

void ITollLane::setName(const QString& /*name*/)
{}

void ITollLane::setWorkTime(long /*from*/, long /*to*/)
{}

Online::TollStation::DynaTollLane ITollLane::dynaTollLane()
{
    return Online::TollStation::DynaTollLane();
}

QList<ITollPoint*> ITollLane::tollPoints()
{
    return {};
}
