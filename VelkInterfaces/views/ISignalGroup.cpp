#include "VelkInterfaces/views/ISignalGroup.h"

ISignalGroup::~ISignalGroup() = default;

long ISignalGroup::id()
{
    return 0;
}

QString ISignalGroup::groupName()
{
    return QString();
}

int ISignalGroup::periodTime()
{
    return 0;
}

long ISignalGroup::fromTime()
{
    return 0;
}

long ISignalGroup::toTime()
{
    return 0;
}

QList<ISignalPhase*> ISignalGroup::phases()
{
    return {};
}

void ISignalGroup::setName(QString /*name*/)
{}

void ISignalGroup::setPeriodTime(int /*seconds*/)
{}

void ISignalGroup::setFromTime(long /*seconds*/)
{}

void ISignalGroup::setToTime(long /*seconds*/)
{}
