#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ISignalPhase;

// View of a signal group of the older storage form; it plays the role of a plan.
class VELKINTERFACES_EXPORT ISignalGroup
{
public:
    ISignalGroup() = default;
    virtual ~ISignalGroup();

    virtual long id();
    virtual QString groupName();
    virtual int periodTime();
    virtual long fromTime();
    virtual long toTime();
    virtual QList<ISignalPhase*> phases();
    virtual void setName(QString name);
    virtual void setPeriodTime(int seconds);
    virtual void setFromTime(long seconds);
    virtual void setToTime(long seconds);
};
