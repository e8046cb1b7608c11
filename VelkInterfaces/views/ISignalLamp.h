#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILaneObject;
class ISignalPlan;
class ISignalPhase;

// View of a signal lamp on a lane or lane connector.
class VELKINTERFACES_EXPORT ISignalLamp
{
public:
    ISignalLamp() = default;
    virtual ~ISignalLamp();

    virtual long id();
    virtual void setSignalPhase(ISignalPhase* phase);
    virtual void setPhaseNumber(int number);
    virtual void setLampColor(QString color);
    virtual QString color();
    virtual QString name();
    virtual void setName(QString name);
    virtual void setDistToStart(double dist, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual ISignalPlan* signalPlan();
    virtual ISignalPhase* signalPhase();
    virtual QList<ISignalPhase*> lsignalPhases();
    virtual ILaneObject* laneObject();
    virtual QPolygonF polygon();
    virtual double angle();
};
