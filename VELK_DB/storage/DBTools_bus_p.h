#pragma once

// Bus stations and lines, shared by the single-network and the multi-network
// storage; the rows reached are those of NetRows. Not exported.

#include "VELK_DB/storage/DBTools_net_p.h"

class BusLine;
class BusStation;
class QSqlDatabase;

namespace BusStorage {

// One statement, its check recorded in DBTools::mlCallDbResult.
bool writeStation(QSqlDatabase& db, const BusStation* station, const NetStorage::NetRows& rows);
// The line row, its station lines with their passenger arrivals, then its
// roads; the first failed statement ends the writing (false).
bool writeLine(QSqlDatabase& db, const BusLine* line, const NetStorage::NetRows& rows);
// A new station (its link null when the loaded network lacks it), or null.
BusStation* readStation(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);
// A new line with its roads of the loaded network, the station lines of the
// stations on them (each once, in route order) and their arrivals; null
// without a row or without any road of the loaded network.
BusLine* readLine(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);

} // namespace BusStorage
