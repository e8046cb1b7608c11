#pragma once

#include "velksupport/velksupport_export.h"

#include <QtCore/QString>

#include <memory>

class QSettings;

// The user's registry key HKEY_CURRENT_USER\Software\QUOREL on Linux: an INI
// file in $XDG_CONFIG_HOME/QUOREL/ (~/.config/QUOREL/ by default). A subkey
// such as "SIMULATION" is a group of that file; value names are unchanged.
namespace UserRegistry {

// The INI file behind the key.
VELKSUPPORT_EXPORT QString filePath();

// Settings opened on the key, or on one of its subkeys (entered as a group).
// The caller owns the object; values are written when it is destroyed or synced.
VELKSUPPORT_EXPORT std::unique_ptr<QSettings> open(const QString& strSubKey = QString());

} // namespace UserRegistry
