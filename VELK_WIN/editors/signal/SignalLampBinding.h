#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

class SignalPhase;

// How the signal editors tie phases to the lamps of the scene. Lane lamps go
// through the network interface's addSignalPhaseToLamp and
// removeSignalPhaseFromLamp; cross-walk lamps through the interface's
// cross-walk operation, their removal directly on the record; a phase the
// interface does not know is bound on the record by the same rule. A lamp's first
// phase never stays on a phase that left its list.
namespace SignalLampBinding {

// Binds the phase to the lane lamp with the id, and independently to the
// cross-walk lamp with the id. The phase's applied-lamp text is left to the caller.
VELK_WIN_EXPORT void bindPhaseToLampId(SignalPhase* pPhase, int lampId);
// Takes the phase off the lane lamp with the id, else off the cross-walk lamp with the id.
VELK_WIN_EXPORT void unbindPhaseFromLampId(SignalPhase* pPhase, int lampId);
// Takes the phase off every live lane lamp of the scene; with withCrossWalks
// also off every cross-walk lamp.
VELK_WIN_EXPORT void detachPhaseFromLamps(SignalPhase* pPhase, bool withCrossWalks);

} // namespace SignalLampBinding
