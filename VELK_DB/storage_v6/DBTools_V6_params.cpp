// Driving-model parameters, lane-change parameters, layers and the change log
// of one network of a multi-network database.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/records/config/DriveLaneChangedModelParam.h"
#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/config/Logger.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_log_p.h"
#include "VELK_DB/storage/DBTools_params_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

#include <QtSql/QSqlQuery>

using namespace V6Store;
using ParamStore::NetRows;

namespace {

const QString kV6LaneChangeTable = QStringLiteral("DriveLaneChangedModelParam");

// Reads row modelParamID of the network; the record keeps its values without
// a row. The statement check.
template <typename Record>
bool readV6Row(QSqlDatabase& db, const ParamStore::ParamTable<Record>& table, int modelParamId, Record& record,
               long netId)
{
    QSqlQuery query(db);
    ParamStore::readRow(db, table, modelParamId, record, NetRows::of(netId), query);
    return DBTools::validateQuery(query);
}

template <typename Record>
bool saveV6Row(QSqlDatabase& db, const ParamStore::ParamTable<Record>& table, const Record& record, long netId,
               bool own)
{
    begin(db, own);
    return finish(db, own, ParamStore::updateRow(db, table, record, NetRows::of(netId)));
}

} // namespace

bool DBTools_V6::selectDriveFollowedModelParam(QSqlDatabase& db, long netId, DriveFollowedModelParam& motor,
                                               DriveFollowedModelParam& nonMotor)
{
    const bool first = readV6Row(db, ParamStore::followedTable(), 1, motor, netId);
    return readV6Row(db, ParamStore::followedTable(), 2, nonMotor, netId) && first;
}

bool DBTools_V6::selectDriveFollowedModelParamOVM(QSqlDatabase& db, long netId, DriveFollowedModelParamOVM& param)
{
    return readV6Row(db, ParamStore::ovmTable(), 1, param, netId);
}

bool DBTools_V6::selectDriveFollowedModelParamWiedemann74(QSqlDatabase& db, long netId,
                                                          DriveFollowedModelParamWiedemann74& param)
{
    readV6Row(db, ParamStore::wiedemann74Table(), 1, param, netId);
    return true;
}

bool DBTools_V6::selectDriveFollowedModelParamWiedemann99(QSqlDatabase& db, long netId,
                                                          DriveFollowedModelParamWiedemann99& param)
{
    readV6Row(db, ParamStore::wiedemann99Table(), 1, param, netId);
    return true;
}

bool DBTools_V6::saveDriveFollowedModelParam(QSqlDatabase& db, long netId, DriveFollowedModelParam& param,
                                             bool ownTransaction)
{
    return saveV6Row(db, ParamStore::followedTable(), param, netId, ownTransaction);
}

bool DBTools_V6::saveDriveFollowedModelParamOVM(QSqlDatabase& db, long netId, DriveFollowedModelParamOVM& param,
                                                bool ownTransaction)
{
    return saveV6Row(db, ParamStore::ovmTable(), param, netId, ownTransaction);
}

bool DBTools_V6::saveDriveFollowedModelParamWiedemann74(QSqlDatabase& db, long netId,
                                                        DriveFollowedModelParamWiedemann74& param, bool ownTransaction)
{
    return saveV6Row(db, ParamStore::wiedemann74Table(), param, netId, ownTransaction);
}

bool DBTools_V6::saveDriveFollowedModelParamWiedemann99(QSqlDatabase& db, long netId,
                                                        DriveFollowedModelParamWiedemann99& param, bool ownTransaction)
{
    return saveV6Row(db, ParamStore::wiedemann99Table(), param, netId, ownTransaction);
}

bool DBTools_V6::selectDriveLaneChangedModelParam(QSqlDatabase& db, long, DriveLaneChangedModelParam& param)
{
    // One set per database; the table is looked for in the driver's own
    // catalogue, so that a server's set is read as well.
    if (!tableExists(db, kV6LaneChangeTable)) {
        QSqlQuery create(db);
        create.exec(QStringLiteral("CREATE TABLE DriveLaneChangedModelParam(paramName VARCHAR(255) PRIMARY KEY NOT NULL,"
                                   "paramValue VARCHAR(255) NOT NULL,paramGroupID INTEGER NOT NULL DEFAULT 1)"));
        return true;
    }
    ParamStore::readLaneChangeRows(db, param);
    return true;
}

bool DBTools_V6::saveDriveLaneChangedModelParam(QSqlDatabase& db, long, DriveLaneChangedModelParam& param,
                                                bool ownTransaction)
{
    begin(db, ownTransaction);
    return finish(db, ownTransaction, ParamStore::writeLaneChangeRows(db, param, &DBTools_V6::validateQuery));
}

bool DBTools_V6::insertLayerInfo(QSqlDatabase& db, long netId, LayerDbInfo info, bool ownTransaction)
{
    begin(db, ownTransaction);
    const bool ok = insertRow(db, QStringLiteral("LayerInfo"),
                              {{QStringLiteral("netId"), qint64(netId)},
                               {QStringLiteral("id"), qint64(info.id)},
                               {QStringLiteral("name"), info.name},
                               {QStringLiteral("height"), info.height},
                               {QStringLiteral("visible"), info.visible ? 1 : 0},
                               {QStringLiteral("locked"), info.locked ? 1 : 0}},
                              Check::Multi);
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectLayerConfigInfoIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    // The table check asks the driver, so that a server's layers are listed.
    if (!tableExists(db, QStringLiteral("LayerInfo")))
        return true;
    return appendIds(db, QStringLiteral("select id from LayerInfo where netId = :NetId order by id"), net(netId), ids,
                     Check::Multi);
}

LayerDbInfo* DBTools_V6::selectLayerConfigInfo(QSqlDatabase& db, long netId, long id)
{
    QSqlQuery query(db);
    if (!runFirst(query, QStringLiteral("select * from LayerInfo where netId = :NetId and id = :id"),
                  {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(id)}}))
        return nullptr;
    const RowReader row{query};
    auto* info = new LayerDbInfo;
    info->id = row.i("id");
    info->name = row.s("name");
    info->height = row.d("height");
    info->visible = row.b("visible");
    info->locked = row.b("locked");
    return info;
}

bool DBTools_V6::logInfo(QSqlDatabase& db, long netId, Logger& logger)
{
    return LogStore::insertRow(db, logger, true, NetRows::of(netId));
}

bool DBTools_V6::logInfo(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId)
{
    return LogStore::logOperation(db, NetRows::of(netId), operation, operDate, installId);
}

bool DBTools_V6::logInfoWithPlugin(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId,
                                   QString pluginName, QString pluginVersion, QString pluginUuid,
                                   QString pluginFileName, QString pluginValiCode)
{
    return LogStore::logPluginOperation(db, NetRows::of(netId), operation, operDate, installId, pluginName, pluginVersion,
                                        pluginUuid, pluginFileName, pluginValiCode);
}

bool DBTools_V6::selectLogger(QSqlDatabase& db, long netId, QList<Logger>& list)
{
    LogStore::selectRows(db, NetRows::of(netId), list);
    return true;
}
