#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/signal/LampColor.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/views/ISignalPhase.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class SignalPlan;

// One phase of a signal plan (table NweSignalPhase): its colour intervals in
// cycle order and the colour its lamps show at the last computed step. The
// phase owns its colour intervals, not its plan nor its lamps. Copying is
// disabled (QObject).
//
// Columns whose name is also an accessor of the view are held with an "m"
// prefix: id -> mId, cycleTime -> mCycleTime, signalPlan -> mSignalPlan.
class VELK_DB_EXPORT SignalPhase : public QObject, public ISignalPhase
{
    Q_OBJECT

public:
    explicit SignalPhase(QObject* parent = nullptr);
    ~SignalPhase() override;

    long id() override;
    QString phaseName() override;
    void setPhaseName(QString name) override;
    ISignalPlan* signalPlan() override;
    QString signalLampIds() override;

    QList<Online::ColorInterval> listColor() override;
    // Replaces the colour list, each colour in its stored word; restarts the
    // period at the current simulated time.
    void setColorList(QList<Online::ColorInterval> colors) override;
    // Sum of the interval lengths in s, cached while above 0.
    int cycleTime() override;

    // Sets lampColor for the simulated time simuTimeMs of the step batchNumber
    // of a run started at runStartMsecs (ms since the epoch). Grey outside the
    // plan's window, for an empty cycle and for a phase without a plan.
    void calcLampColor(long batchNumber, qint64 runStartMsecs, qint64 simuTimeMs);
    Online::SignalPhaseColor phaseColor() override;

    // The stored word of a colour ("r", "Red", the translated "红" ... give the
    // stored red word); other text comes back unchanged.
    static QString colorName(QString color);
    // The short code of a colour: "R", "Y", "G" or "gray"; other text unchanged.
    static QString simpleColorName(QString color);
    // The colour list as "<colour><length>" entries joined by ",".
    QString signalColorInStr() const;
    // Shifts the colour sequence later by seconds (earlier when negative),
    // modulo the cycle. A phase with an empty cycle is left unchanged.
    void moveColorListByPhaseDifference(int seconds);

    // The lamps of the network (lane lamps, then crosswalk lamps) that list this
    // phase, once per matching entry; empty without the network interface.
    QList<ISignalLamp*> signalLamps() override;

    int mId = 0;
    int serialNumber = 0;       // position in the plan, from 1; older files only
    QString name;
    QList<Online::ColorInterval> colorList;   // interval lengths in s
    QString lsignalLampsId;     // lamp ids joined by ","
    SignalPlan* mSignalPlan = nullptr;        // not owned
    LampColor lampColor;        // not stored
    int mCycleTime = 0;         // s; cache of cycleTime(), 0 when not known
    qint64 periodBeginTime = 0; // ms of simulated time when the list was last set or shifted
    int laneHourlyFlow = 300;   // veh/h/lane, input of signal-timing optimisation

private:
    // Current simulated ms from the simulation interface, 0 without one.
    static qint64 currentSimuTimeMs();
    int sumOfIntervals() const;
};
