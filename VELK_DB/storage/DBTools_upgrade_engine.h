#pragma once

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

class QSqlDatabase;

// The tests and statement forms shared by the steps of the schema upgrade:
// one query object serves them all, no transaction is opened, and a failed
// statement is either written to the debug channel (logged) or ignored
// (silent). Internal to the storage layer.
struct UpgradeEngine
{
    enum Outcome { Existed, Created, Failed };

    explicit UpgradeEngine(QSqlDatabase& database);

    bool tableExists(const QString& table);
    // Text test: the stored CREATE text of the table contains text.
    bool tableHasText(const QString& table, const QString& text);
    // Runs the CREATE (logged) only when the table is missing.
    Outcome createTable(const QString& table, const QString& sql);
    // Runs the ALTER (silent) only when the CREATE text lacks the column.
    void addColumn(const QString& table, const QString& column, const QString& sql);
    bool logged(const QString& sql);
    bool silent(const QString& sql);
    // IDGenerater row (sequence, 0), logged; none in a file whose ids are
    // reserved per network.
    void idRow(const QString& sequence);
    void idRowIfMissing(const QString& sequence);
    // IDGenerater carries a network id (asked once per engine).
    bool perNetworkIds();

    // Adds each (table, column, definition) by "ALTER TABLE t ADD c d"
    // where the table's CREATE text lacks the column.
    void addColumns(const char* const (*columns)[3], size_t count);
    // "insert into table(columns) values(:columns)" with the values bound in
    // column order, logged.
    bool insertRow(const QString& table, const QStringList& columns, const QVariantList& values);

    static void prepareInsert(QSqlQuery& q, const QString& table, const QStringList& columns);
    static void bindRow(QSqlQuery& q, const QStringList& columns, const QVariantList& values);
    static void logIfFailed(const QSqlQuery& q, bool ok);

    QSqlDatabase& db;
    QSqlQuery query;
    int idsPerNetwork = -1;   // unknown until perNetworkIds asks
};

// VehicleDetector (with its id sequence) and DetectorVehiType when missing.
void createVehicleDetectorTables(UpgradeEngine& e);

// Steps 21 to 57, run right after the road-network steps.
void upgradeClosingSteps(UpgradeEngine& e);
