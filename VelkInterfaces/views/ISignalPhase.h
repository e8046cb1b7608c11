#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ISignalPlan;
class ISignalLamp;

// View of a signal phase.
class VELKINTERFACES_EXPORT ISignalPhase
{
public:
    ISignalPhase() = default;
    virtual ~ISignalPhase();

    virtual long id();
    virtual QString phaseName();
    virtual QList<Online::ColorInterval> listColor();
    virtual void setColorList(QList<Online::ColorInterval> colors);
    virtual int cycleTime();
    virtual Online::SignalPhaseColor phaseColor();
    virtual ISignalPlan* signalPlan();
    virtual QList<ISignalLamp*> signalLamps();
    virtual QString signalLampIds();
    virtual void setPhaseName(QString name);
};
