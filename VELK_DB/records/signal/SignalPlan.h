#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/views/ISignalPlan.h"

#include <QtCore/QList>
#include <QtCore/QString>

class SignalController;
class SignalPhase;

// A timing plan of a signal controller (table SignalPlan): valid from
// startTime to endTime (s of simulated time, both included), its cycles offset
// by the phase difference. The plan does not own its phases: whoever removes a
// phase deletes it. Copying is disabled (QObject).
//
// Columns whose name is also an accessor of the view are held with an "m"
// prefix: name -> mName, startTime -> mStartTime, endTime -> mEndTime.
class VELK_DB_EXPORT SignalPlan : public ISignalPlan
{
public:
    // The values are taken as they are, without the setters' checks.
    SignalPlan(int id, QString name, int cycle, int phaseDifference, int startTime, int endTime);
    ~SignalPlan() override;

    long id() override;
    QString name() override;
    void setName(QString name) override;
    // The owning controller's name; empty when the plan has no controller.
    QString trafficName() override;

    int cycleTime() override;
    // Both take only a value above 0.
    void setCycle(int seconds);
    void setCycleTime(int seconds) override;

    int startTime() const;
    long fromTime() override;
    // Both take only a value in [0, endTime).
    void setStartTime(int seconds);
    void setFromTime(long seconds) override;

    int endTime() const;
    long toTime() override;
    // Both take only a value above startTime.
    void setEndTime(int seconds);
    void setToTime(long seconds) override;

    int phaseDifference() override;
    void setPhaseDifference(long seconds) override;

    // Appends the phase unless a listed phase has the same id.
    void addPhase(SignalPhase* phase);
    // Removes the first entry that is this phase; the phase is not deleted.
    void removePhase(SignalPhase* phase);
    QList<ISignalPhase*> phases() override;
    QList<SignalPhase*> getPhases() const;
    bool isValid() const;

    int TrafficLightId = 0;
    SignalController* controller = nullptr;   // not owned
    int SignalPlanId = 0;
    QString mName;
    int cycle = 0;              // s, as edited; lamp colours use each phase's own sum
    int mStartTime = 0;         // s of simulated time
    int mEndTime = 0;           // s of simulated time
    int phasedifference = 0;    // s after startTime at which the cycles begin
    QList<SignalPhase*> phaseList;   // not owned; in the order added
    // Id of the signal group of an older file this plan was built from; not stored.
    int originGroupId = -1;
};
