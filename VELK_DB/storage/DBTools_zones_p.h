#pragma once

// Reduced-speed areas and road-event zones, shared by the single-network and
// the multi-network storage; the rows reached are those of NetRows. Not
// exported.

#include "VELK_DB/storage/DBTools_net_p.h"

class AccidentZone;
class LimitedZone;
class QSqlDatabase;
class Reconstruction;
class ReduceSpeedArea;
class RoadWorkZone;

namespace ZoneStorage {

// The area row, then its intervals and their vehicle types, each replacing a
// row of the same key; every row is written also after a failure.
bool writeReduceSpeedArea(QSqlDatabase& db, const ReduceSpeedArea& area, const NetStorage::NetRows& rows);
// Each a new record with its children, or null without a row. The limited
// zone and the reconstruction are null for a release before 4.
ReduceSpeedArea* readReduceSpeedArea(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);
AccidentZone* readAccidentZone(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);
RoadWorkZone* readRoadWorkZone(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);
LimitedZone* readLimitedZone(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);
Reconstruction* readReconstruction(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);

} // namespace ZoneStorage
