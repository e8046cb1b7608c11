#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// The console runner's side: the launcher drives a run without windows
// through it. Implemented by the outside console runner, whose factory result
// the launcher keeps in gpControlCentre. The bodies here do nothing.
class VELKINTERFACES_EXPORT IControlCentre : public QObject
{
    Q_OBJECT

public:
    IControlCentre();
    ~IControlCentre() override;

    virtual void startSimu();
    virtual void pauseSimu();
    virtual void stopSimu(bool bStopDS);
    virtual void setStopSimuFlags();
    virtual void loadPlugins(QString strFolder);
    virtual void loadPlugin(QString strPath);
    virtual void openFile();
    virtual void cleanInStopSimu();

public slots:
    virtual void doStartSimu();
    // Without the argument the distributed part is stopped too.
    virtual void doStopSimu(bool stopDS = true);
    virtual void doStopSimuAfterClean(bool stopDS = true);

signals:
    void startedSimu();
    void pausedSimu();
    void stoppedSimu();
};
