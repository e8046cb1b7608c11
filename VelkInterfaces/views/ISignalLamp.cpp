#include "VelkInterfaces/views/ISignalLamp.h"

ISignalLamp::~ISignalLamp() = default;

long ISignalLamp::id()
{
    return 0;
}

void ISignalLamp::setSignalPhase(ISignalPhase* /*phase*/)
{}

void ISignalLamp::setPhaseNumber(int /*number*/)
{}

void ISignalLamp::setLampColor(QString /*color*/)
{}

QString ISignalLamp::color()
{
    return QStringLiteral("gray");
}

QString ISignalLamp::name()
{
    return QString();
}

void ISignalLamp::setName(QString /*name*/)
{}

void ISignalLamp::setDistToStart(double /*dist*/, UnitOfMeasure /*unit*/)
{}

ISignalPlan* ISignalLamp::signalPlan()
{
    return nullptr;
}

ISignalPhase* ISignalLamp::signalPhase()
{
    return nullptr;
}

QList<ISignalPhase*> ISignalLamp::lsignalPhases()
{
    return {};
}

ILaneObject* ISignalLamp::laneObject()
{
    return nullptr;
}

QPolygonF ISignalLamp::polygon()
{
    return QPolygonF();
}

double ISignalLamp::angle()
{
    return 0.0;
}
