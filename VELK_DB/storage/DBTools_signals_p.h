#pragma once

// Helpers shared by the single-network and the multi-network signal storage;
// not exported.

#include <QtCore/QList>
#include <QtCore/QString>

class SignalPhase;

namespace SignalStorage {

// The ids of the phases in list order, joined by "," without blanks.
QString joinPhaseIds(const QList<SignalPhase*>& phases);
// Adds the lamp id to the phase's lamp-id text.
void appendLampId(SignalPhase* phase, long lampId);
// The controller id of the phase's plan, 0 without a plan.
int planControllerId(SignalPhase* phase);
// A name as it is stored: a null text becomes an empty one, since a name
// column refuses NULL and a record made through the interface may have none.
QString storedName(const QString& name);

} // namespace SignalStorage
