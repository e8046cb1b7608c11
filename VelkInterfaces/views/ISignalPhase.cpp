#include "VelkInterfaces/views/ISignalPhase.h"

ISignalPhase::~ISignalPhase() = default;

long ISignalPhase::id()
{
    return 0;
}

QString ISignalPhase::phaseName()
{
    return QString();
}

QList<Online::ColorInterval> ISignalPhase::listColor()
{
    return {};
}

void ISignalPhase::setColorList(QList<Online::ColorInterval> /*colors*/)
{}

int ISignalPhase::cycleTime()
{
    return 0;
}

Online::SignalPhaseColor ISignalPhase::phaseColor()
{
    return Online::SignalPhaseColor();
}

ISignalPlan* ISignalPhase::signalPlan()
{
    return nullptr;
}

QList<ISignalLamp*> ISignalPhase::signalLamps()
{
    return {};
}

QString ISignalPhase::signalLampIds()
{
    return QString();
}

void ISignalPhase::setPhaseName(QString /*name*/)
{}
