#include "VelkInterfaces/views/ISignalPlan.h"

ISignalPlan::ISignalPlan(QObject* parent)
    : QObject(parent)
{
}

ISignalPlan::~ISignalPlan() = default;

long ISignalPlan::id()
{
    return 0;
}

QString ISignalPlan::name()
{
    return QString();
}

QString ISignalPlan::trafficName()
{
    return QString();
}

int ISignalPlan::cycleTime()
{
    return 0;
}

long ISignalPlan::fromTime()
{
    return 0;
}

long ISignalPlan::toTime()
{
    return 0;
}

int ISignalPlan::phaseDifference()
{
    return 0;
}

QList<ISignalPhase*> ISignalPlan::phases()
{
    return {};
}

void ISignalPlan::setName(QString /*name*/)
{}

void ISignalPlan::setCycleTime(int /*seconds*/)
{}

void ISignalPlan::setFromTime(long /*seconds*/)
{}

void ISignalPlan::setToTime(long /*seconds*/)
{}

void ISignalPlan::setPhaseDifference(long /*seconds*/)
{}
