#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

class QWidget;

// Window factories resolved by name at run time by the launcher and by hosts.
// The caller owns the window they return.
extern "C" {
VELK_WIN_EXPORT QWidget* classFactory(bool bShowMaximized);
VELK_WIN_EXPORT QWidget* classFactoryWithArgv(char** argv, int argc);
VELK_WIN_EXPORT const char* name();
}
