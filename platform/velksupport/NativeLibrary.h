#pragma once

#include "velksupport/velksupport_export.h"

#include <QtCore/QString>

// The one place where a Windows library name of the design becomes its Linux
// file: "VELK_WIN.dll" is "libVELK_WIN.so", looked for in the program folder.
namespace NativeLibrary {

// "X.dll" (any case of the suffix) -> "libX.so"; a name that already ends in
// ".so" or has a "lib" prefix and no suffix is completed, not doubled.
// A folder part of the name is kept.
VELKSUPPORT_EXPORT QString fileName(const QString& strWindowsName);

// strFolder + "/" + fileName(strWindowsName); strFolder may end with "/".
VELKSUPPORT_EXPORT QString pathInFolder(const QString& strFolder, const QString& strWindowsName);

// pathInFolder(FileHelper::appDir(), strWindowsName)
VELKSUPPORT_EXPORT QString pathInAppDir(const QString& strWindowsName);

} // namespace NativeLibrary
