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

// Releases the loaded network (scene items, then records), closes db and
// every named connection and has the storage layer store the file head back.
// Nothing happens when db is not open.
VELK_WIN_EXPORT void closeLoadedNetwork(QSqlDatabase& db);

// "打开数据库时发生错误", followed by the last storage error in parentheses
// when one was recorded.
VELK_WIN_EXPORT QString openFailureText();

// Closes what was open, loads network netId with load and, when it did not
// load, tells the user (the system's own box, no parent). True when loaded.
VELK_WIN_EXPORT bool openServerNetwork(QSqlDatabase& db, long netId, const LoadNetwork& load);

} // namespace ServerDatabaseOpen
