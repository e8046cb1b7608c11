#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <functional>

// Keeps edits of objects that the engine's driving workers read (links,
// lanes, connectors, routings, vehicle compositions, the network scale) out
// of a running step. The network library does not know the engine: while a
// run is active the engine installs an executor that runs an edit between two
// steps, while every worker waits, and returns once it has run.
//
// Engine side: installBetweenStepsExecutor at run start (before the workers
// start), removeBetweenStepsExecutor after they have stopped. The executor
// is called on the editing (GUI) thread and must block until the edit ran,
// answering true, or answer false without running it (the run is ending).
class VELK_NET_EXPORT SimuEditGate
{
public:
    using Edit = std::function<void()>;
    using Executor = std::function<bool(const Edit& edit)>;

    static void installBetweenStepsExecutor(Executor executor);
    static void removeBetweenStepsExecutor();

    // Whether a run is active (the simulation interface's isRunning); false
    // without a root or simulation interface.
    static bool simulationRunning();

    // Runs the edit now when no run is active; during a run hands it to the
    // installed executor. False when it did not run: a run without an
    // executor, or the executor refused.
    static bool runEdit(const Edit& edit);
};
