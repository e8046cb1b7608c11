#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

class QDateTime;
class QString;

// Crash files of the user interface: once installed, a fatal signal (abort,
// segmentation fault, bus error, floating-point or illegal-instruction fault)
// writes the crash report into "<folder>/crash_<yyyyMMdd_HHmmss>.dmp", owner
// read-write only, instead of the launcher's report on the error stream, and
// the process then ends as the signal would have ended it. One file per
// process. The files hold the report (cause and stack trace), never memory:
// a memory image would carry the database passwords of the configuration.
// With the full-dump flag the core-file limit is raised to its hard limit, so
// the system's own core dump (under the user's control) can follow.
// A failed allocation ends the process the same way. Installed once by the
// main window's constructor; never removed.
VELK_WIN_EXPORT void installCrashDump(const QString& strFolder, bool bFullDump);

// The crash file for a local time: folder + "/crash_" + "yyyyMMdd_HHmmss" + ".dmp".
VELK_WIN_EXPORT QString crashDumpFileName(const QString& strFolder, const QDateTime& time);
