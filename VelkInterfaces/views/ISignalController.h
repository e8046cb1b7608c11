#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ISignalPlan;

// View of a signal controller and its plans.
class VELKINTERFACES_EXPORT ISignalController
{
public:
    ISignalController() = default;
    virtual ~ISignalController();

    virtual long id();
    virtual QString name();
    virtual void setName(const QString& name);
    virtual void addPlan(ISignalPlan* plan);
    virtual void removePlan(ISignalPlan* plan);
    virtual QList<ISignalPlan*> plans();
    virtual bool isValid();
};
