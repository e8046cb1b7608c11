#pragma once

#include "velksupport/velksupport_export.h"

#include <QtCore/QJsonObject>

// The process configuration: the parsed "config.json". Empty until something
// fills it (FileHelper::loadConfigFile or the main window); read and written
// directly on the GUI thread, read only from other threads.
extern VELKSUPPORT_EXPORT QJsonObject gJsonConfig;
