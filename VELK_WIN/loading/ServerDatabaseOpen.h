#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QString>

#include <functional>

class QSqlDatabase;

// What opening a network of a server database does around the loading
// sequence: the network loaded before is released and its connection closed,
// and a network that did not load is reported. The open-file window's
// server-database entry runs it with its loading sequence.
namespace ServerDatabaseOpen {

// The loading sequence on db for network netId; true when loaded.
using LoadNetwork = std::function<bool(QSqlDatabase& db, long netId)>;

// Releases the loaded network (scene items, then records), then closes db
// as closeDatabase does. Nothing happens when db is not open.
VELK_WIN_EXPORT void closeLoadedNetwork(QSqlDatabase& db);

// Closes db, lets go of its handle and removes every named connection; the
// head of a network file is stored back (a server database has none).
VELK_WIN_EXPORT void closeDatabase(QSqlDatabase& db);

// "打开数据库时发生错误", followed by the last storage error in parentheses
// when one was recorded; the configured password never appears in it.
VELK_WIN_EXPORT QString openFailureText();

// text with every occurrence of secret replaced by "***": a driver's error
// text may repeat what it was given (a user or database named like the password).
VELK_WIN_EXPORT QString withoutSecret(QString text, const QString& secret);

// Closes what was open, loads network netId with load and, when it did not
// load, tells the user (the system's own box, no parent). True when loaded.
VELK_WIN_EXPORT bool openServerNetwork(QSqlDatabase& db, long netId, const LoadNetwork& load);

} // namespace ServerDatabaseOpen
