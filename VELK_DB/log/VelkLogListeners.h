#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/log/VelkLogger.h"

#include <functional>

class QString;

// Receivers of the records the process logger writes, beside its files: a
// window that shows the log registers here. A listener is called on the
// thread that logs, while the registry's lock is held; it must only queue the
// record (for instance onto the GUI thread) and must not log itself.
namespace VelkLogListeners {

using Listener = std::function<void(VelkLogLevel level, const QString& module, const QString& message)>;

// Answers a handle for removeListener; 0 for an empty listener.
VELK_DB_EXPORT int addListener(Listener listener);
// After it returns the listener is never called again.
VELK_DB_EXPORT void removeListener(int handle);
// Hands one record to every listener; a throwing listener costs only its record.
VELK_DB_EXPORT void notify(VelkLogLevel level, const QString& module, const QString& message);

} // namespace VelkLogListeners
