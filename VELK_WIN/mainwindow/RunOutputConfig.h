#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

class SimulateConfiguration;

// The keys of "config.json" that choose the run's output files (vehicle
// traces, signal-lamp states) and the active extension models, as the main
// window reads them at start-up into the run configuration.
namespace RunOutputConfig {

// The six extension models that can be switched on and off.
VELK_WIN_EXPORT QSet<QString> switchableModels();

// The columns the trace option window offers, in order; the default trace
// header chooses them all.
VELK_WIN_EXPORT QStringList traceFields();
VELK_WIN_EXPORT QString defaultTraceHeader();
// The columns the lamp-state option window offers, in order, and the header
// that chooses them all (its default).
VELK_WIN_EXPORT QStringList lampStatusFields();
VELK_WIN_EXPORT QString defaultLampStatusHeader();

// A stored trace header with the names the trace window does not offer
// dropped; the default header when no name is left or neither the time nor
// the vehicle id column is among them.
VELK_WIN_EXPORT QString cleanTraceHeader(const QString& strStored);
// A stored lamp-state header, or the default when it lacks the lamp id.
VELK_WIN_EXPORT QString checkLampStatusHeader(const QString& strStored);
// "__models_actived": blanks removed, split at ",", empty names dropped.
VELK_WIN_EXPORT QSet<QString> parseActiveModels(const QString& strStored);
// The names joined by ", " in the set's order.
VELK_WIN_EXPORT QString joinActiveModels(const QSet<QString>& models);

// The output keys of a new "config.json", from the run configuration's
// current switches (the lamp-state switch only while lamp colours can be
// chosen) and the program folder.
VELK_WIN_EXPORT void addDefaults(QJsonObject& object, const SimulateConfiguration& simu, bool bLampColorEnabled,
                                 const QString& strProgramFolder);
// Applies the output keys of a parsed file to the run configuration.
VELK_WIN_EXPORT void apply(const QJsonObject& object, SimulateConfiguration& simu, bool bLampColorEnabled,
                           const QString& strProgramFolder);

} // namespace RunOutputConfig
