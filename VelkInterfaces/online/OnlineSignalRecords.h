#pragma once

// Plain records that carry signal timing across the programming interface:
// the colour intervals of a phase, the colour state of a phase during a run and
// the timing a plug-in or the online service imposes on a running controller.

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace Online {

// One colour of a phase's cycle; the sum of a phase's interval lengths is its cycle.
struct VELKINTERFACES_EXPORT ColorInterval
{
    ColorInterval() = default;
    ColorInterval(const QString& color, int interval) : color(color), interval(interval) {}

    // Lamp colour name as the signal records use it; "gray" means dark.
    QString color = QStringLiteral("gray");
    int interval = 0; // s
};

// The colour state of one phase at the current simulation time.
struct VELKINTERFACES_EXPORT SignalPhaseColor
{
    int signalGroupId = 0; // the phase's signal plan
    int phaseId = 0;
    int phaseNumber = 0;
    QString color; // simple colour name
    int intervalSetMs = 0;
    int intervalElapsedMs = 0;
};

// New timing for one signal plan, handed to a running simulation.
struct VELKINTERFACES_EXPORT SignalContralParam
{
    // Green time of a phase that has no entry in greenTimes.
    static constexpr int DefaultGreenTime = 10; // s

    int signalPlanId = 0;
    QString name; // free text, not read by the run
    // Carried with the record; not read by the run.
    int fromTime = 1;
    int toTime = 3600;
    int cycleTime = 60;
    // For a running controller: the phase at whose next green the timing takes
    // effect. Zero or less (or a controller being created) applies it at once.
    int phaseNumber = 1;
    // Carried into the controller's state; not used further.
    int controlState = 0;
    int yellowTime = 3; // s of amber after each green; 0 goes straight to red
    int redTime = 2;    // s of red clearance before the next phase's green
    // Entry i is the green time of the phase numbered i + 1.
    QList<int> greenTimes;

    // Green time of the phase with this number (counted from 1); a phase
    // without an entry gets DefaultGreenTime.
    int greenTimeOfPhase(int phaseNumber) const;
    // Whether the timing replaces the current one immediately rather than at
    // the next green of phaseNumber.
    bool appliesAtOnce(bool controllerRunning) const { return !controllerRunning || phaseNumber <= 0; }
};

// Signal timings tagged with the name of their source.
struct VELKINTERFACES_EXPORT SignalContralWithSource
{
    SignalContralWithSource() = default;
    SignalContralWithSource(const QString& source, const QList<SignalContralParam>& list)
        : source(source), signalContrals(list)
    {
    }

    QString source;
    QList<SignalContralParam> signalContrals;

    void setSignalContrals(QList<SignalContralParam> list) { signalContrals = std::move(list); }
};

} // namespace Online
