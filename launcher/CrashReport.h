#pragma once

// The launcher's crash reporting: a report (cause and stack trace of the
// faulting thread) on the error stream for SIGABRT, SIGFPE, SIGILL, SIGSEGV
// and SIGBUS, at most one per process, then the signal is raised again with
// its default action. Installed once by the entry, before any launcher exists;
// the user interface may later take SIGABRT and the fault signals over for its
// crash files.
void installCrashReporting();

// Visible in the dynamic symbol table so a report names it as frame 0.
__attribute__((visibility("default"))) void crashSignalHandler(int nSignal);
