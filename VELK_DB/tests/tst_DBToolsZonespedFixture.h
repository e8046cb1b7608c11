#pragma once

// Shared set-up of the detector, zone and pedestrian storage tests: a
// temporary SQLite network file made from the zonesped template plus the few
// tables of other areas that these operations touch.

#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

namespace ZonespedTest {

// Tables of other areas: version row, id sequences, the roads detectors stand on.
inline QStringList supportTables(int version)
{
    return {
        QStringLiteral("CREATE TABLE DbVersion (versionId Bigint NOT NULL, appVersion Varchar(32) NOT NULL,"
                       " updateContent Varchar(1024) NOT NULL, updateSql Text NOT NULL, updateDate Varchar(8) NOT NULL,"
                       " CONSTRAINT PK_DBVERSION PRIMARY KEY (versionId))"),
        QStringLiteral("INSERT INTO DbVersion VALUES (%1, 'test', '', '', '20260101')").arg(version),
        QStringLiteral("CREATE TABLE IDGenerater (TableName Varchar(64) NOT NULL, ID Bigint NOT NULL)"),
        QStringLiteral("CREATE TABLE SignalGroup (signalGroupID Bigint NOT NULL PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE VehicleType (vehicleTypeCode Bigint NOT NULL PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE Link (linkID Bigint NOT NULL PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE Connector (ConnID Bigint NOT NULL PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE Lane (laneID Bigint NOT NULL PRIMARY KEY)"),
    };
}

inline QStringList templateStatements()
{
    QFile file(QFINDTESTDATA("../storage/templates/zonesped.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    for (const QString& part : QString::fromUtf8(file.readAll()).split(QStringLiteral(";\n"))) {
        QStringList lines;
        for (const QString& line : part.split(QLatin1Char('\n'))) {
            if (!line.trimmed().startsWith(QLatin1String("--")))
                lines.append(line);
        }
        const QString statement = lines.join(QLatin1Char('\n')).trimmed();
        if (!statement.isEmpty())
            statements.append(statement);
    }
    return statements;
}

// One temporary network file and its own connection; the failure list is
// cleared on creation and restored when the file goes.
class ZonespedFile
{
public:
    explicit ZonespedFile(int version = 5)
        : mName(QStringLiteral("zonesped_%1").arg(++counter()))
        , mOldFailures(DBTools::mlCallDbResult)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(mDir.filePath(QStringLiteral("net.db")));
        mOpen = db.open();
        const QStringList statements = templateStatements();
        mOpen = mOpen && !statements.isEmpty();
        for (const QString& sql : supportTables(version) + statements) {
            if (!exec(sql))
                mOpen = false;
        }
        DBTools::mlCallDbResult.clear();
    }

    ~ZonespedFile()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(mName);
        DBTools::mlCallDbResult = mOldFailures;
    }

    ZonespedFile(const ZonespedFile&) = delete;
    ZonespedFile& operator=(const ZonespedFile&) = delete;

    bool isOpen() const { return mOpen; }

    bool exec(const QString& sql)
    {
        QSqlQuery query(db);
        if (query.exec(sql))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }

    // The first column of the first row of sql; invalid without a row.
    QVariant value(const QString& sql)
    {
        QSqlQuery query(db);
        if (!query.exec(sql) || !query.next())
            return QVariant();
        return query.value(0);
    }

    int count(const QString& table) { return value(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }

    QSqlDatabase db;

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }

    QTemporaryDir mDir;
    QString mName;
    QList<CallDbResult> mOldFailures;
    bool mOpen = false;
};

// Bytes written out in hexadecimal, for blob layouts checked by hand.
inline QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace ZonespedTest

#define ZONESPED_FILE(file, version)                                                                 \
    ZonespedTest::ZonespedFile file(version);                                                        \
    QVERIFY2(file.isOpen(), "the template network file could not be made")
