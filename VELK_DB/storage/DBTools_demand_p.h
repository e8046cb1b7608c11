#pragma once

// Traffic demand shared by the single-network and the multi-network storage:
// departure points, compositions and vehicle types of the rows NetRows
// reaches. Not exported.

#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class DeparturePoint;
class QSqlDatabase;
class QSqlQuery;
class VehicleComposition;
class VehicleType;
struct VehicleConsDetail;

namespace DemandStorage {

// The point row and every interval (also after a failure, under the point's
// own id); the statements' checks together (DBTools::mlCallDbResult).
bool writeDeparturePoint(QSqlDatabase& db, const DeparturePoint& point, const NetStorage::NetRows& rows);
bool writeConsDetail(QSqlDatabase& db, const VehicleConsDetail& detail, const NetStorage::NetRows& rows);
// The composition row, then its details up to the first that fails; true
// when all were written.
bool writeComposition(QSqlDatabase& db, const VehicleComposition& composition, const NetStorage::NetRows& rows);
// A new point with its intervals, which start one after another from 1 and
// take their compositions from the hash; null without a row.
DeparturePoint* readDeparturePoint(QSqlDatabase& db, const QHash<long, VehicleComposition>& compositions, long id,
                                   const NetStorage::NetRows& rows);
QList<VehicleConsDetail> readConsDetails(QSqlDatabase& db, long code, const NetStorage::NetRows& rows);
// The composition of the current row, its details read by code.
VehicleComposition compositionFromRow(QSqlDatabase& db, const QSqlQuery& query, const NetStorage::NetRows& rows);
// The compositions of the rows into the hash; false when the statement failed (recorded).
bool readCompositions(QSqlDatabase& db, QHash<long, VehicleComposition>& compositions, const NetStorage::NetRows& rows);
// The composition of the code, empty when there is none.
VehicleComposition readComposition(QSqlDatabase& db, long code, const NetStorage::NetRows& rows);
// The vehicle type of the current row; columns the row lacks read as 0.
VehicleType vehicleTypeFromRow(const QSqlQuery& query);
// Adds the heavy goods vehicle, stored under the given name, to rows that
// lack it (never inside a transaction of its own; failures only reported).
void ensureHeavyGoodsVehicle(QSqlDatabase& db, const QString& name, const NetStorage::NetRows& rows);

} // namespace DemandStorage
