#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class ISignalPhase;

// View of a signal plan: one timing of a controller over a period of the day.
class VELKINTERFACES_EXPORT ISignalPlan : public QObject
{
    Q_OBJECT

public:
    explicit ISignalPlan(QObject* parent = nullptr);
    ~ISignalPlan() override;

    virtual long id();
    virtual QString name();
    virtual QString trafficName();
    virtual int cycleTime();
    virtual long fromTime();
    virtual long toTime();
    virtual int phaseDifference();
    virtual QList<ISignalPhase*> phases();
    virtual void setName(QString name);
    virtual void setCycleTime(int seconds);
    virtual void setFromTime(long seconds);
    virtual void setToTime(long seconds);
    virtual void setPhaseDifference(long seconds);
};
