// Storage frame: static state, connection checks, failure capture and the
// schema utilities.
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage/DBTools_net_p.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/records/road/Vertex.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

QSqlDatabase gDB;
QSqlDatabase gDBForBackup;
QString gsDbPath;
QList<LinkType> glLinkType;
QStringList glFontFamilies;
QHash<long, PedestrianType> ghPedestrianType;
QHash<long, PedestrianComposition> ghPedestrianComposition;

QString DBTools::mDbDriver = QStringLiteral("QSQLITE");
QString DBTools::mDbHost = QStringLiteral("localhost");
int DBTools::mDbPort = 5432;
QString DBTools::mDbName;
QString DBTools::mDbUser;
QString DBTools::mDbPassword;
QList<CallDbResult> DBTools::mlCallDbResult;
QHash<long, QHash<QString, QList<long>>> DBTools::mhId;
QHash<long, QHash<QString, long>> DBTools::mhNetMaxId;
QHash<long, QList<Vertex*>> DBTools::mhLinkVertex;
QHash<long, Routing*> DBTools::mhRouting;
QHash<long, QHash<long, QList<LCStruct*>>> DBTools::mhRoutingLC;
int DBTools::mDbVer = 2;
bool DBTools::mbCachedId = true;
bool DBTools::mbImporting = false;
bool DBTools::mbLinkHasRoadId = true;
bool DBTools::mbConnectorHasAreaId = true;
QStringList DBTools::mlTableName;
QHash<QString, QString> DBTools::mhTablePK;

namespace {

const QString kSqliteDriver = QStringLiteral("QSQLITE");
const QString kPostgresDriver = QStringLiteral("QPSQL");

// Names that reach DDL text unbound: plain SQL identifiers only.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// A declared column type such as "Bigint", "Numeric(9,2)" or "Varchar(32)".
bool isColumnType(const QString& type)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z]+( [A-Za-z]+)?\\s*(\\(\\s*\\d+\\s*(,\\s*\\d+\\s*)?\\))?$"));
    return pattern.match(type.trimmed()).hasMatch();
}

// A column default: a number, a single-quoted literal or NULL.
bool isDefaultLiteral(const QString& value)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(-?\\d+(\\.\\d+)?|'([^']|'')*'|NULL|null)$"));
    return pattern.match(value.trimmed()).hasMatch();
}

void recordFailure(const QString& sql, const QString& error)
{
    DBTools::mlCallDbResult.append(CallDbResult(sql, 0, error));
}

} // namespace

DBTools::DBTools()
    : QObject(nullptr)
{
}

DBTools::~DBTools() = default;

int DBTools::dbVer()
{
    return mDbVer;
}

void DBTools::setDbVersion(int version)
{
    mDbVer = version;
}

bool DBTools::validateQuery(QSqlQuery& query)
{
    return NetStorage::recordFailedQuery(mlCallDbResult, query);
}

bool DBTools::validateDatabase(QSqlDatabase& db)
{
    return NetStorage::recordFailedDatabase(mlCallDbResult, db);
}

bool NetStorage::recordFailedQuery(QList<CallDbResult>& failures, QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    if (!error.isValid())
        return true;
    const QVariant insertId = query.lastInsertId();
    failures.append(CallDbResult(query.lastQuery(), insertId.isValid() ? long(insertId.toLongLong()) : 0,
                                 error.text()));
    qDebug().noquote() << error.text();
    return false;
}

bool NetStorage::recordFailedDatabase(QList<CallDbResult>& failures, QSqlDatabase& db)
{
    const QSqlError error = db.lastError();
    if (error.isValid()) {
        failures.append(CallDbResult(QString(), 0, error.text()));
        return false;
    }
    if (db.driverName() != kSqliteDriver)
        return true;
    // Only a network file has the id generator's table.
    QSqlQuery query(db);
    query.exec(QStringLiteral("select count(*) from IDGenerater"));
    return recordFailedQuery(failures, query);
}

void DBTools::logError(QSqlDatabase& db)
{
    if (!db.isOpen())
        return;
    const QString baseName = QFileInfo(db.databaseName()).completeBaseName();
    QString text;
    int number = 0;
    for (const CallDbResult& result : qAsConst(mlCallDbResult)) {
        if (number == 0) {
            text = baseName + QStringLiteral("  ")
                   + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        ++number;
        text += QLatin1Char('\n') + QString::number(number) + QLatin1Char('\n');
        if (!result.sql.isEmpty())
            text += QLatin1Char('"') + result.sql + QStringLiteral("\"\n");
        if (result.lastInsertId > 0)
            text += QStringLiteral("id:%1\n").arg(result.lastInsertId);
        text += result.errorText;
    }
    qCritical().noquote() << QStringLiteral("dbName=%1\n%2").arg(baseName, text);
}

long DBTools::selectDbVersion(QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("select * from DbVersion"));
    if (!validateQuery(query) || !query.next())
        return 0;
    return long(query.value(QStringLiteral("versionId")).toLongLong());
}

void DBTools::judgeIsInter(QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select * from LinkType where typeName = :typeName"));
    query.bindValue(QStringLiteral(":typeName"), QStringLiteral("高速路"));
    const bool chinese = query.exec() && query.next();
    gSpecialWords.setDbIsEnglish(!chinese);
}

void DBTools::metadata(QSqlDatabase& db)
{
    if (!mlTableName.isEmpty())
        return;
    QSqlQuery tables(db);
    tables.exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    while (tables.next())
        mlTableName.append(tables.value(0).toString());

    for (const QString& table : qAsConst(mlTableName)) {
        if (table == QLatin1String("Net"))
            continue;
        QSqlQuery columns(db);
        columns.prepare(QStringLiteral("select name, pk from pragma_table_info(:table) order by cid"));
        columns.bindValue(QStringLiteral(":table"), table);
        if (!columns.exec())
            continue;
        while (columns.next()) {
            const QString column = columns.value(0).toString();
            if (columns.value(1).toInt() > 0 && column != QLatin1String("NetId")) {
                mhTablePK.insert(table, column);
                break;
            }
        }
    }
}

QHash<QString, QString> DBTools::tablePK()
{
    return mhTablePK;
}

bool DBTools::hasTable(QSqlDatabase& db, QString tableName)
{
    if (db.driverName() != kSqliteDriver)
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = :name"));
    query.bindValue(QStringLiteral(":name"), tableName);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

bool DBTools::tableHasField(QSqlDatabase& db, QString tableName, QString fieldName)
{
    const QString driver = db.driverName();
    if (driver == kSqliteDriver) {
        // The column list is kept per connection while the schema is unchanged.
        QStringList columns;
        if (!NetStorage::sqliteTableColumns(db, tableName, columns))
            return false;
        // Kept as designed: a substring match, so "roadid" is found in a longer name.
        for (const QString& column : qAsConst(columns)) {
            if (column.contains(fieldName, Qt::CaseSensitive))
                return true;
        }
        return false;
    }
    if (driver == kPostgresDriver) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select count(*) from information_schema.columns where table_schema = 'public' "
                                     "and table_name = :table and column_name = :column"));
        query.bindValue(QStringLiteral(":table"), tableName.toLower());
        query.bindValue(QStringLiteral(":column"), fieldName.toLower());
        return query.exec() && query.next() && query.value(0).toLongLong() > 0;
    }
    return false;
}

bool DBTools::tableHasFieldValue(QSqlDatabase&, QString, QString, QVariant)
{
    return false;
}

bool DBTools::alterTable(QSqlDatabase& db, QString tableName, QStringList fieldNames, QStringList fieldTypes,
                         QStringList defaultValues)
{
    if (fieldNames.size() != fieldTypes.size())
        return false;
    if (defaultValues.size() < fieldNames.size()) {
        recordFailure(QString(), QStringLiteral("%1: fewer default values than columns").arg(tableName));
        return false;
    }
    bool allAdded = true;
    for (int i = 0; i < fieldNames.size(); ++i) {
        if (tableHasField(db, tableName, fieldNames.at(i)))
            continue;
        // Names, types and defaults reach the DDL text, so each is checked first.
        if (!isIdentifier(tableName) || !isIdentifier(fieldNames.at(i)) || !isColumnType(fieldTypes.at(i))
            || !isDefaultLiteral(defaultValues.at(i))) {
            recordFailure(QString(), QStringLiteral("%1: column %2 not added: invalid name, type or default")
                                         .arg(tableName, fieldNames.at(i)));
            allAdded = false;
            continue;
        }
        QSqlQuery query(db);
        query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 NOT NULL DEFAULT %4")
                       .arg(tableName, fieldNames.at(i), fieldTypes.at(i).trimmed(), defaultValues.at(i).trimmed()));
        if (query.lastError().isValid()) {
            qWarning().noquote() << QStringLiteral("%0 Failed to add field %1:").arg(tableName, fieldNames.at(i))
                                 << query.lastError().text();
            validateQuery(query);
            allAdded = false;
        }
    }
    return allAdded;
}

bool DBTools::checkConstraint(QSqlDatabase& db, QString sql)
{
    QSqlQuery query(db);
    return query.exec(sql) && !query.next();
}

bool DBTools::vacuumDb(QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("VACUUM"));
}
