#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// How a command line and the configuration name the network to open; shared
// by the main window and the console runner so both read them alike.
namespace NetPathArgument {

// The network path that the first argument after the program path carries:
// a plain path, or "netFilePath:<path>". Anything made of several parts
// separated by "&" carries none.
struct PathArgument
{
    QString plain;   // raw argument, decoded with the locale's codec
    QString named;
    bool hasPlain = false;
    bool hasNamed = false;
};

VELK_WIN_EXPORT PathArgument pathArgument(char** argv, int argc);
VELK_WIN_EXPORT QString slashed(QString strPath);
// True when the value is a path naming an existing file.
VELK_WIN_EXPORT bool namesExistingFile(const QJsonValue& value);
// Storage driver and server settings ("__dbdriver" and the others).
VELK_WIN_EXPORT void takeStorageSettings(const QJsonObject& config);
VELK_WIN_EXPORT bool isSqliteDriver();
// The network file of a start without an embedding host: the argument, else
// "__netfilepath" when it names a file; empty for a server database.
VELK_WIN_EXPORT QString networkFileOf(char** argv, int argc, const QJsonObject& config);

} // namespace NetPathArgument
