// Files of older shape or language: version-1 recognition, the version-1
// upgrade and the conversion of stored words to English.
#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/storage/DBTools.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

namespace {

const QString kConnection = QStringLiteral("legacy");
const QString kCurrentTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V2.1.1");

// A version-1 file: misspelled position columns, one id-sequence row.
const char kVersion1Sql[] = R"SQL(
create table IDGenerater (TableName Varchar(32) not null, ID Bigint not null);
insert into IDGenerater values ('General', 0);
create table Link (linkID Bigint not null primary key, name Varchar(32));
insert into Link values (4, 'a'), (9, 'b'), (2, 'c');
create table Lane (laneID Bigint not null primary key, linkID Bigint not null, SerialNnumber Integer);
insert into Lane values (11, 4, 1);
create table SignalGroup (signalGroupID Bigint not null primary key, name Varchar(32));
create table SignalColor (signalPhaseID Bigint, serialNnumber Integer, color Varchar(32), timeLength Integer);
create table Routing (routingID Bigint not null primary key, proportion Numeric(9,2));
insert into Routing values (3, 0.25), (5, 0.75);
create table DriveFollowedModelParam (modelParamID Bigint not null primary key, maxAcce Numeric,
  safeTimeInterval Numeric, desireDece Numeric, spaceBetween Numeric, alfa Numeric, beit Numeric);
insert into DriveFollowedModelParam values (1, 5, 1.5, 2, 2, 4, 2);
create table VehicleType (vehicleTypeCode Bigint not null primary key, vehicleTypeName Varchar(32));
)SQL";

// The columns that hold stored words, each with a Chinese word it may hold.
struct StoredWord
{
    const char* table;
    const char* column;
    const char* zh;
};
const StoredWord kStoredWords[] = {
    {"LinkType", "typeName", "城市主干道"},
    {"LinkType", "typeName", "高速路"},
    {"Link", "LinkType", "城市次干道"},
    {"Lane", "ExpectTravelDirection", "自由行驶"},
    {"Lane", "ActionType", "机动车道"},
    {"BusStation", "type", "港湾式"},
    {"SignalColor", "color", "红"},
    {"VehicleType", "vehicleTypeName", "公交车"},
};

// Chinese words that share their English word with an earlier key, and the
// word that reading the English word back gives.
const QMap<QString, QString> kLostOnRoundTrip = {
    {QStringLiteral("高速路"), QStringLiteral("高速公路")},
    {QStringLiteral("城市主要干道"), QStringLiteral("城市主干道")},
    {QStringLiteral("次要干道"), QStringLiteral("城市次干道")},
    {QStringLiteral("机非共享车道"), QStringLiteral("机非共享")},
};

QVariant scalar(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql) && q.next())
        return q.value(0);
    return QVariant();
}

} // namespace

class TestDBToolsLegacy : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase databaseFromSql(const QString& sql)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(mDir->filePath(QStringLiteral("legacy%1.db").arg(++mCount)));
        db.open();
        QSqlQuery q(db);
        for (const QString& statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!statement.trimmed().isEmpty() && !q.exec(statement))
                qWarning().noquote() << q.lastError().text() << statement;
        }
        return db;
    }

    QSqlDatabase templateDatabase()
    {
        const QString path = mDir->filePath(QStringLiteral("template%1.db").arg(++mCount));
        if (!QFile::copy(kCurrentTemplate, path))
            return QSqlDatabase();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        db.open();
        return db;
    }

    std::unique_ptr<QTemporaryDir> mDir;
    int mCount = 0;

private slots:
    void init()
    {
        mDir = std::make_unique<QTemporaryDir>();
        DBTools::mlCallDbResult.clear();
        gSpecialWords.setLangIsNotZh(false);
        gSpecialWords.setDbIsEnglish(false);
    }

    void cleanup()
    {
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
        gSpecialWords.setDbIsEnglish(false);
    }

    void recognisesVersion1_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("expected");
        QTest::newRow("lane position misspelled") << QStringLiteral(
            "create table Lane (laneID Bigint, SerialNnumber Integer)") << true;
        QTest::newRow("signal colour order misspelled") << QStringLiteral(
            "create table SignalColor (signalPhaseID Bigint, serialNnumber Integer)") << true;
        QTest::newRow("table name needing quotes") << QStringLiteral(
            "create table \"Odd \"\"Name\" (SerialNnumber Integer)") << true;
        QTest::newRow("current spelling") << QStringLiteral(
            "create table Lane (laneID Bigint, serialNumber Integer)") << false;
        QTest::newRow("empty file") << QString() << false;
    }

    void recognisesVersion1()
    {
        QFETCH(QString, sql);
        QFETCH(bool, expected);
        QSqlDatabase db = databaseFromSql(sql);
        QCOMPARE(DBTools::hasErrorFieldName(db), expected);
    }

    void currentTemplateIsNotVersion1()
    {
        QSqlDatabase db = templateDatabase();
        if (!db.isOpen())
            QSKIP("the empty-network template is not compiled in");
        QVERIFY(!DBTools::hasErrorFieldName(db));
    }

    void version1FileGetsVersion2Tables()
    {
        QSqlDatabase db = databaseFromSql(QString::fromUtf8(kVersion1Sql));
        DBTools::updateDatabase1x(db);

        // 31 sequences, each at the largest id of its table.
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from IDGenerater where TableName not in "
                                           "('GuideArrow', 'VehicleDetector')"))
                     .toInt(),
                 31);
        QCOMPARE(scalar(db, QStringLiteral("select ID from IDGenerater where TableName = 'Link'")).toInt(), 9);
        QCOMPARE(scalar(db, QStringLiteral("select ID from IDGenerater where TableName = 'Lane'")).toInt(), 11);
        QCOMPARE(scalar(db, QStringLiteral("select ID from IDGenerater where TableName = 'General'")).toInt(), 0);
        QVERIFY(scalar(db, QStringLiteral("select ID from IDGenerater where TableName = 'RoutingFLowRatio'"))
                    .toInt()
                >= 0);

        // The legacy second car-following row.
        QCOMPARE(scalar(db, QStringLiteral("select maxAcce || '/' || desireDece from DriveFollowedModelParam "
                                           "where modelParamID = 2"))
                     .toString(),
                 QStringLiteral("1/2"));

        // One flow ratio per routing, covering the whole run.
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select routingID, startDateTime, endDateTime, ratio, RoutingFLowRatioID "
                                      "from RoutingFLowRatio order by routingID")));
        QList<QVariantList> ratios;
        while (q.next())
            ratios.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble()});
        QCOMPARE(ratios, (QList<QVariantList>{{3, 1, 9999999, 0.25}, {5, 1, 9999999, 0.75}}));

        for (const char* table : {"RoutingFLowRatio", "SimulateConfiguration", "DbVersion", "GuideArrow", "Logger",
                                  "VehicleTraceOption", "VehicleDetector", "DetectorVehiType"})
            QVERIFY2(scalar(db, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = "
                                               "'%1'")
                                    .arg(QLatin1String(table)))
                             .toInt()
                         == 1,
                     table);
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from DbVersion")).toInt(), 0);
        QCOMPARE(scalar(db, QStringLiteral("select simuTimeInterval from SimulateConfiguration")).toInt(), 3600);
        QCOMPARE(scalar(db, QStringLiteral("select recordTrace || vehiSpeedFront from VehicleTraceOption")).toString(),
                 QStringLiteral("FF"));
        QVERIFY(scalar(db, QStringLiteral("select sql from sqlite_master where name = 'Logger'"))
                    .toString()
                    .contains(QLatin1String("pluginValiCode")));
        // The misspelled columns remain.
        QVERIFY(DBTools::hasErrorFieldName(db));
    }

    void sequencesOfSeveralRowsAreKept()
    {
        QString sql = QString::fromUtf8(kVersion1Sql);
        sql.replace(QStringLiteral("insert into IDGenerater values ('General', 0);"),
                    QStringLiteral("insert into IDGenerater values ('General', 0), ('Link', 40);"));
        sql.replace(QStringLiteral("insert into DriveFollowedModelParam values (1, 5, 1.5, 2, 2, 4, 2);"),
                    QStringLiteral("insert into DriveFollowedModelParam values (1, 5, 1.5, 2, 2, 4, 2), "
                                   "(2, 3, 1.5, 1.5, 0.5, 4, 2);"));
        QSqlDatabase db = databaseFromSql(sql);
        DBTools::updateDatabase1x(db);
        QCOMPARE(scalar(db, QStringLiteral("select ID from IDGenerater where TableName = 'Link'")).toInt(), 40);
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from IDGenerater where TableName = 'Vertex'")).toInt(), 0);
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from IDGenerater where TableName = 'RoutingFLowRatio'"))
                     .toInt(),
                 1);
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from DriveFollowedModelParam")).toInt(), 2);
        QCOMPARE(scalar(db, QStringLiteral("select maxAcce from DriveFollowedModelParam where modelParamID = 2"))
                     .toInt(),
                 3);
    }

    void storedWordsConvertedAndReadBack()
    {
        QString sql = QStringLiteral(
            "create table IDGenerater (TableName Varchar(32), ID Bigint);"
            "insert into IDGenerater values ('Link', 0);"
            "create table DbVersion (versionId Bigint, appVersion Varchar(32), updateContent Text, "
            "updateDate Varchar(8), updateSql Text);"
            "insert into DbVersion values (2, '2', 'x', '20200101', 'y');"
            "create table VehicleConstitutent (vehicleConsCode Bigint, name Varchar(32));"
            "insert into VehicleConstitutent values (1, '默认'), (2, '我的');");
        QStringList tables;
        for (const StoredWord& w : kStoredWords) {
            const QString table = QLatin1String(w.table);
            if (!tables.contains(table)) {
                tables << table;
                QStringList columns;
                for (const StoredWord& c : kStoredWords) {
                    if (QLatin1String(c.table) == table && !columns.contains(QLatin1String(c.column)))
                        columns << QLatin1String(c.column);
                }
                sql += QStringLiteral("create table %1 (rowNo Integer, %2);").arg(table, columns.join(QLatin1Char(',')));
            }
            sql += QStringLiteral("insert into %1 (rowNo, %2) values (%3, '%4');")
                       .arg(table, QLatin1String(w.column))
                       .arg(int(&w - kStoredWords))
                       .arg(QString::fromUtf8(w.zh));
        }
        QSqlDatabase db = databaseFromSql(sql);
        DBTools::updateZhToEn(db);
        QVERIFY(gSpecialWords.mbDbIsEnglish);
        QCOMPARE(DBTools::selectDbVersion(db), 3L);
        QCOMPARE(scalar(db, QStringLiteral("select appVersion || updateContent || updateSql from DbVersion")).toString(),
                 QStringLiteral("3"));
        QCOMPARE(scalar(db, QStringLiteral("select group_concat(name) from VehicleConstitutent")).toString(),
                 QStringLiteral("Default,我的"));

        for (const StoredWord& w : kStoredWords) {
            const QString zh = QString::fromUtf8(w.zh);
            const QString stored = scalar(db, QStringLiteral("select %1 from %2 where rowNo = %3")
                                                  .arg(QLatin1String(w.column), QLatin1String(w.table))
                                                  .arg(int(&w - kStoredWords)))
                                       .toString();
            QCOMPARE(stored, gSpecialWords.mmZhToEn.value(zh));
            // Reading it back with a Chinese interface gives the stored word
            // again, except where the dictionary shares the English word.
            QCOMPARE(gSpecialWords.trEnToZh(stored, false), kLostOnRoundTrip.value(zh, zh));
        }

        // Running it again renews only the date.
        DBTools::updateZhToEn(db);
        QCOMPARE(scalar(db, QStringLiteral("select typeName from LinkType where rowNo = 0")).toString(),
                 QStringLiteral("ArterialRoad"));
    }

    void failedCheckRollsBackConversion()
    {
        // No IDGenerater: the connection check fails.
        QSqlDatabase db = databaseFromSql(QStringLiteral(
            "create table LinkType (typeName Varchar(32)); insert into LinkType values ('城市主干道');"));
        DBTools::updateZhToEn(db);
        QVERIFY(!gSpecialWords.mbDbIsEnglish);
        QCOMPARE(scalar(db, QStringLiteral("select typeName from LinkType")).toString(), QStringLiteral("城市主干道"));
        QVERIFY(!DBTools::mlCallDbResult.isEmpty());
    }

    void convertsCurrentTemplate()
    {
        QSqlDatabase db = templateDatabase();
        if (!db.isOpen())
            QSKIP("the empty-network template is not compiled in");
        DBTools::updateZhToEn(db);
        QCOMPARE(scalar(db, QStringLiteral("select typeName from LinkType where linkTypeID = 1")).toString(),
                 QStringLiteral("ArterialRoad"));
        QCOMPARE(scalar(db, QStringLiteral("select name from VehicleConstitutent")).toString(),
                 QStringLiteral("Default"));
        QCOMPARE(DBTools::selectDbVersion(db), 3L);
    }
};

QUOREL_TEST_MAIN(TestDBToolsLegacy)
#include "tst_DBToolsLegacy.moc"
