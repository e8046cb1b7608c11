#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QSet>

class GSignalLamp;
class SignalControl;
namespace Online {
struct SignalContralParam;
}

// The run's actuated controllers (one per plan that a vehicle detector is
// bound to) and plug-in controllers (one per plan a plug-in times). Owns the
// controllers; copies copy each controller. The run loop leaves every lamp of
// either lamp list to this object. Runs on the manager thread only.
class VELK_SIMU_EXPORT SignalContralSimulator
{
public:
    SignalContralSimulator() = default;
    ~SignalContralSimulator();
    SignalContralSimulator(const SignalContralSimulator& other);
    SignalContralSimulator& operator=(const SignalContralSimulator& other);

    void createSignalContralByDetector();
    void createSignalContralByDynaInfo(QList<Online::SignalContralParam>& params);
    // One step of every controller, actuated ones first.
    void calcSignalLampColor(long now);
    void clearSignalContral();

    // Whether the run loop's fixed-time pass must leave this lamp alone.
    bool controlsLamp(GSignalLamp* lamp) const;

    QList<SignalControl*> mlActuated;     // owned
    QList<SignalControl*> mlDyna;         // owned
    QList<GSignalLamp*> mlActuatedLamp;   // not owned
    QList<GSignalLamp*> mlDynaLamp;       // not owned

private:
    void rebuildLampSet();
    QSet<GSignalLamp*> mhControlledLamp;  // both lamp lists, for the per-lamp test
};
