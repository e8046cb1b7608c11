#pragma once

// The four detector kinds, shared by the single-network and the
// multi-network storage; the rows reached are those of NetRows. Writers
// record failed statements in DBTools::mlCallDbResult. Not exported.

#include "VELK_DB/storage/DBTools_net_p.h"

class QSqlDatabase;
class VehicleDetector;
class VehicleDrivInfoCollector;
class VehicleQueueCounter;
class VehicleTravelDetector;

namespace DetectorStorage {

// The detector row and its vehicle-type rows (written also after a failure).
bool writeVehicleDetector(QSqlDatabase& db, const VehicleDetector& detector, const NetStorage::NetRows& rows);
bool writeQueueCounter(QSqlDatabase& db, const VehicleQueueCounter& counter, const NetStorage::NetRows& rows);
bool writeTravelDetector(QSqlDatabase& db, const VehicleTravelDetector& detector, const NetStorage::NetRows& rows);
bool writeCollector(QSqlDatabase& db, const VehicleDrivInfoCollector& collector, const NetStorage::NetRows& rows);
// Null without a row; its vehicle types from ghVehicleType.
VehicleDetector* readVehicleDetector(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);
// The class defaults without a row, never null.
VehicleQueueCounter* readQueueCounter(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);
// Null without a row.
VehicleTravelDetector* readTravelDetector(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);
// The class defaults without a row.
VehicleDrivInfoCollector readCollector(QSqlDatabase& db, long id, const NetStorage::NetRows& rows);

} // namespace DetectorStorage
