// Driving-model parameters: the default car-following sets, the OVM and
// Wiedemann sets and the lane-change parameters as name/value rows.
// Readers fill the caller's records and leave what the database lacks.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/config/DriveFollowedModelParam.h"
#include "VELK_DB/records/config/DriveFollowedModelParamOVM.h"
#include "VELK_DB/records/config/DriveFollowedModelParamWiedemann74.h"
#include "VELK_DB/records/config/DriveFollowedModelParamWiedemann99.h"
#include "VELK_DB/records/config/DriveLaneChangedModelParam.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_net_p.h"
#include "VELK_DB/storage/DBTools_params_p.h"

#include <QtCore/QDebug>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>

using NetStorage::endOwnTransaction;
using NetStorage::execChecked;
using NetStorage::isMultiNetwork;

using namespace ParamStore;

namespace {

const ParamTable<DriveFollowedModelParam> kFollowed = {
    "DriveFollowedModelParam",
    {{"maxAcce", &DriveFollowedModelParam::maxAcce},
     {"safeTimeInterval", &DriveFollowedModelParam::safeTimeInterval},
     {"desireDece", &DriveFollowedModelParam::desireDece},
     {"spaceBetween", &DriveFollowedModelParam::spaceBetween},
     {"alfa", &DriveFollowedModelParam::alfa},
     {"beit", &DriveFollowedModelParam::beit}},
    "PK_DRIVEFOLLOWEDMODELPARAM",
    nullptr,
};

const ParamTable<DriveFollowedModelParamOVM> kOvm = {
    "DriveFollowedModelParamOVM",
    {{"hc", &DriveFollowedModelParamOVM::hc}, {"alpha", &DriveFollowedModelParamOVM::alpha}},
    "PK_DriveFollowedModelParamOVM",
    "1, 13.0, 0.4",
};

using W74 = DriveFollowedModelParamWiedemann74;
const ParamTable<W74> kWiedemann74 = {
    "DriveFollowedModelParamWiedemann74",
    {{"AXAdd", &W74::AXAdd}, {"AXMult", &W74::AXMult}, {"BXAdd", &W74::BXAdd}, {"BXMult", &W74::BXMult},
     {"EXAdd", &W74::EXAdd}, {"EXMult", &W74::EXMult}, {"OPDVAdd", &W74::OPDVAdd},
     {"OPDVMult", &W74::OPDVMult}, {"CX", &W74::CX}, {"BNULLMult", &W74::BNULLMult},
     {"BMAXadd", &W74::BMAXadd}, {"BMINadd", &W74::BMINadd}},
    "PK_DriveFollowedModelParamWiedemann74",
    "1, 1.25, 2.5, 2.0, 1.0, 1.5, 0.55, 1.5, 1.5, 40.0, 0.1, 3.5, -20.0",
};

using W99 = DriveFollowedModelParamWiedemann99;
const ParamTable<W99> kWiedemann99 = {
    "DriveFollowedModelParamWiedemann99",
    {{"CC0", &W99::CC0}, {"CC1", &W99::CC1}, {"CC2", &W99::CC2}, {"CC3", &W99::CC3}, {"CC4", &W99::CC4},
     {"CC5", &W99::CC5}, {"CC6", &W99::CC6}, {"BNULLmult", &W99::BNULLmult}, {"BMAXadd", &W99::BMAXadd},
     {"BMINadd", &W99::BMINadd}},
    "PK_DriveFollowedModelParamWiedemann99",
    "1, 2.5, 2.0, 4.0, -8.0, -0.35, 0.35, 11.44, 0.1, 3.5, -20.0",
};

template <typename Record>
void createWithDefaultRow(QSqlDatabase& db, const ParamTable<Record>& table)
{
    QString sql = QStringLiteral("CREATE TABLE %1(modelParamID BIGINT not null,").arg(QLatin1String(table.name));
    for (const auto& column : table.columns)
        sql += QStringLiteral("%1 Numeric(12, 2) not null,").arg(QLatin1String(column.name));
    sql += QStringLiteral("constraint %1 primary key(modelParamID));").arg(QLatin1String(table.keyName));
    QSqlQuery create(db);
    if (!create.exec(sql)) {
        qDebug() << create.lastError().text();
        return;
    }
    QSqlQuery insert(db);
    if (!insert.exec(QStringLiteral("insert into %1  values(%2)")
                         .arg(QLatin1String(table.name), QLatin1String(table.defaultRow))))
        qDebug() << insert.lastError().text();
}

const NetRows kWholeFile;

template <typename Record>
bool readSingleRow(QSqlDatabase& db, const ParamTable<Record>& table, Record& record)
{
    QSqlQuery query(db);
    if (!readRow(db, table, 1, record, kWholeFile, query))
        createWithDefaultRow(db, table);
    return true;
}

// Updates the row of the record's own modelParamID; a missing row changes
// nothing and still succeeds.
template <typename Record>
bool saveRow(QSqlDatabase& db, const ParamTable<Record>& table, const Record& record, bool ownTransaction)
{
    NetStorage::beginOwnTransaction(db, ownTransaction);
    return endOwnTransaction(db, ownTransaction, updateRow(db, table, record, kWholeFile));
}

const QString kLaneChangeTable = QStringLiteral("DriveLaneChangedModelParam");

} // namespace

bool DBTools::selectDriveFollowedModelParam(QSqlDatabase& db, long netId, DriveFollowedModelParam& motor,
                                            DriveFollowedModelParam& nonMotor)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectDriveFollowedModelParam(db, netId, motor, nonMotor);
    QSqlQuery first(db);
    readRow(db, kFollowed, 1, motor, kWholeFile, first);
    QSqlQuery second(db);
    readRow(db, kFollowed, 2, nonMotor, kWholeFile, second);
    return true;
}

bool DBTools::selectDriveFollowedModelParamOVM(QSqlDatabase& db, long netId, DriveFollowedModelParamOVM& param)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectDriveFollowedModelParamOVM(db, netId, param);
    return readSingleRow(db, kOvm, param);
}

bool DBTools::selectDriveFollowedModelParamWiedemann74(QSqlDatabase& db, long netId,
                                                       DriveFollowedModelParamWiedemann74& param)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectDriveFollowedModelParamWiedemann74(db, netId, param);
    return readSingleRow(db, kWiedemann74, param);
}

bool DBTools::selectDriveFollowedModelParamWiedemann99(QSqlDatabase& db, long netId,
                                                       DriveFollowedModelParamWiedemann99& param)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectDriveFollowedModelParamWiedemann99(db, netId, param);
    return readSingleRow(db, kWiedemann99, param);
}

bool DBTools::selectDriveLaneChangedModelParam(QSqlDatabase& db, long netId, DriveLaneChangedModelParam& param)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectDriveLaneChangedModelParam(db, netId, param);
    QSqlQuery exists(db);
    exists.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='DriveLaneChangedModelParam'"));
    if (!exists.next()) {
        QSqlQuery create(db);
        create.exec(QStringLiteral("CREATE TABLE DriveLaneChangedModelParam(paramName VARCHAR(255) PRIMARY KEY NOT NULL,"
                                   "paramValue VARCHAR(255) NOT NULL,paramGroupID INTEGER NOT NULL DEFAULT 1);"));
        return true;
    }
    readLaneChangeRows(db, param);
    return true;
}

bool DBTools::saveDriveFollowedModelParam(QSqlDatabase& db, long netId, DriveFollowedModelParam& param,
                                          bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::saveDriveFollowedModelParam(db, netId, param, ownTransaction);
    return saveRow(db, kFollowed, param, ownTransaction);
}

bool DBTools::saveDriveFollowedModelParamOVM(QSqlDatabase& db, long netId, DriveFollowedModelParamOVM& param,
                                             bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::saveDriveFollowedModelParamOVM(db, netId, param, ownTransaction);
    return saveRow(db, kOvm, param, ownTransaction);
}

bool DBTools::saveDriveFollowedModelParamWiedemann74(QSqlDatabase& db, long netId,
                                                     DriveFollowedModelParamWiedemann74& param, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::saveDriveFollowedModelParamWiedemann74(db, netId, param, ownTransaction);
    return saveRow(db, kWiedemann74, param, ownTransaction);
}

bool DBTools::saveDriveFollowedModelParamWiedemann99(QSqlDatabase& db, long netId,
                                                     DriveFollowedModelParamWiedemann99& param, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::saveDriveFollowedModelParamWiedemann99(db, netId, param, ownTransaction);
    return saveRow(db, kWiedemann99, param, ownTransaction);
}

bool DBTools::saveDriveLaneChangedModelParam(QSqlDatabase& db, long netId, DriveLaneChangedModelParam& param,
                                             bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::saveDriveLaneChangedModelParam(db, netId, param, ownTransaction);
    NetStorage::beginOwnTransaction(db, ownTransaction);
    return endOwnTransaction(db, ownTransaction, writeLaneChangeRows(db, param, &DBTools::validateQuery));
}

const ParamTable<DriveFollowedModelParam>& ParamStore::followedTable()
{
    return kFollowed;
}

const ParamTable<DriveFollowedModelParamOVM>& ParamStore::ovmTable()
{
    return kOvm;
}

const ParamTable<DriveFollowedModelParamWiedemann74>& ParamStore::wiedemann74Table()
{
    return kWiedemann74;
}

const ParamTable<DriveFollowedModelParamWiedemann99>& ParamStore::wiedemann99Table()
{
    return kWiedemann99;
}

bool ParamStore::writeLaneChangeRows(QSqlDatabase& db, const DriveLaneChangedModelParam& param,
                                     bool (*check)(QSqlQuery&))
{
    QSqlQuery clear(db);
    clear.exec(QStringLiteral("DELETE FROM %1").arg(kLaneChangeTable));   // not checked, as designed
    QStringList names = DriveLaneChangedModelParam::storedNames();
    std::sort(names.begin(), names.end());   // ascending by character
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1(paramName, paramValue, paramGroupID) VALUES (:name, :value, :groupID)")
                       .arg(kLaneChangeTable));
    bool ok = true;
    for (const QString& name : qAsConst(names)) {
        insert.bindValue(QStringLiteral(":name"), name);
        insert.bindValue(QStringLiteral(":value"), param.storedValue(name));
        insert.bindValue(QStringLiteral(":groupID"), 1);
        insert.exec();
        ok = check(insert) && ok;   // any failed row fails the save
    }
    return ok;
}

void ParamStore::readLaneChangeRows(QSqlDatabase& db, DriveLaneChangedModelParam& param)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from %1").arg(kLaneChangeTable)))
        return;
    while (query.next()) {
        // Unknown names are skipped by the record.
        param.setStoredValue(query.value(QStringLiteral("paramName")).toString(),
                             query.value(QStringLiteral("paramValue")).toString());
    }
}
