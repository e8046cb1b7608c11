// Moving a network loaded from a version-1 file into a new file of the
// current layout: the new name, what the new file holds, and what a failed
// upgrade leaves behind (the old file and any earlier new file as they were,
// the connection back on the old file, the user told).
#include "VELK_WIN/loading/VersionOneUpgrade.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/DriveFollowedModelParam.h"
#include "VELK_DB/records/config/Logger.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_WIN/tests/tst_shell_fixture.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QJsonObject>
#include <QtCore/QPointF>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QMainWindow>

namespace {

const QString kTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V2.1.1");
// A file of the first layout: misspelled position columns, one id-sequence
// row, a network record and a few links.
const char kFirstLayoutSql[] = R"SQL(
create table IDGenerater (TableName Varchar(32) not null, ID Bigint not null);
insert into IDGenerater values ('General', 0);
create table Net (NetId Bigint not null primary key, name Varchar(128) not null, sourceType Varchar(64),
  centerX Numeric, centerY Numeric, otherAttrsJson Text);
insert into Net values (0, 'old', 'QUOREL', 0, 0, '{}');
create table Link (linkID Bigint not null primary key, name Varchar(32));
insert into Link values (4, 'a'), (9, 'b');
create table Lane (laneID Bigint not null primary key, linkID Bigint not null, SerialNnumber Integer);
insert into Lane values (11, 4, 1);
create table Routing (routingID Bigint not null primary key, proportion Numeric(9,2));
create table DriveFollowedModelParam (modelParamID Bigint not null primary key, maxAcce Numeric,
  safeTimeInterval Numeric, desireDece Numeric, spaceBetween Numeric, alfa Numeric, beit Numeric);
insert into DriveFollowedModelParam values (1, 5, 1.5, 2, 2, 4, 2)
)SQL";
const QString kUpgradedName = QStringLiteral("升级后的路网");

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList operations(QSqlDatabase& db)
{
    QList<Logger> rows;
    DBTools::selectLogger(db, gNet.id(), rows);
    QStringList result;
    for (const Logger& row : rows)
        result << row.operation;
    return result;
}

} // namespace

class TestVersionOneUpgrade : public QObject
{
    Q_OBJECT

private:
    // A network file in the version-1 shape, with a log of `logRows` rows
    // "old 1", "old 2"... Layout "template": today's empty network with the
    // lane position column under its old misspelled name. Layout "first": the
    // first file layout, brought up by the storage layer's version-1 upgrade
    // (which keeps the misspelled columns).
    QString makeVersionOneFile(int logRows, const QString& layout = QStringLiteral("template"))
    {
        const QString path = mDir->filePath(QStringLiteral("roads.db"));
        if (layout == QLatin1String("template")) {
            if (!QFile::copy(kTemplate, path))
                return QString();
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            bool ok = db.open();
            QSqlQuery query(db);
            if (layout == QLatin1String("template")) {
                ok = ok && query.exec(QStringLiteral("alter table Lane rename column SerialNumber to SerialNnumber"));
                ok = ok && query.exec(QStringLiteral("delete from Logger"));
            } else {
                for (const QString& statement : QString::fromUtf8(kFirstLayoutSql).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    if (!statement.trimmed().isEmpty())
                        ok = ok && query.exec(statement);
                }
                DBTools::updateDatabase1x(db);
            }
            for (int i = 1; ok && i <= logRows; ++i)
                ok = DBTools::logInfo(db, 0, QStringLiteral("old %1").arg(i), QStringLiteral("2019010100000%1").arg(i), 0);
            db.close();
            if (!ok)
                return QString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        return path;
    }

    // Opens the file the way the loading sequence does for version 1.
    bool openAsVersionOne(const QString& path)
    {
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        if (!DBTools::openDatabase(gDB, path, false) || !DBTools::hasErrorFieldName(gDB))
            return false;
        DBTools::setDbVersion(1);
        gNet.netId = 0;
        return true;
    }

    // The stand-in for the main window's saving routine: writes the network
    // record under a new name, and notes where it wrote.
    VersionOneUpgrade::SaveNetwork recordingSave(bool result = true)
    {
        return [this, result](QSqlDatabase& db, long netId) {
            mSavedInto = db.databaseName();
            mSavedNetId = netId;
            mTargetExistedDuringSave = QFile::exists(mDir->filePath(QStringLiteral("roads_ver2.velk")));
            return DBTools::updateNet(db, netId, kUpgradedName, QPointF(1, 2), QStringLiteral("QUOREL"), QString(),
                                      QJsonObject(), true)
                   && result;
        };
    }

    QStringList folderEntries() const
    {
        return QDir(mDir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> mDir;
    QString mSavedInto;
    long mSavedNetId = -1;
    bool mTargetExistedDuringSave = false;

private slots:
    void init()
    {
        mDir = std::make_unique<QTemporaryDir>();
        mSavedInto.clear();
        mSavedNetId = -1;
        mTargetExistedDuringSave = false;
        UserRegistry::open()->remove(QStringLiteral("dbFilePath"));
    }

    void cleanup()
    {
        gDB.close();
        gDB = QSqlDatabase();
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
    }

    void upgradedFileName_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::newRow("suffix replaced") << "roads.db" << "roads_ver2.velk";
        QTest::newRow("network file suffix replaced") << "/data/roads.velk" << "/data/roads_ver2.velk";
        QTest::newRow("no suffix") << "roads" << "roads_ver2.velk";
        QTest::newRow("no suffix, dotted folder") << "/data/v1.nets/roads" << "/data/v1.nets/roads_ver2.velk";
        QTest::newRow("only the last suffix") << "/data/roads.v1.db" << "/data/roads.v1_ver2.velk";
        QTest::newRow("backslashes") << "C:\\nets\\roads.db" << "C:/nets/roads_ver2.velk";
    }

    void upgradedFileName()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QCOMPARE(VersionOneUpgrade::upgradedFileName(oldName), newName);
    }

    void upgrades_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("oldLogRows");
        QTest::addColumn<bool>("withMainWindow");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("titleFollows");
        QTest::addColumn<bool>("earlierUpgradeExists");

        QTest::newRow("log kept, title follows") << "template" << 2 << true << "QUOREL 4.1--/old/roads.db" << true << false;
        QTest::newRow("empty log gets only the upgrade entry") << "template" << 0 << true << "QUOREL--x" << true << false;
        QTest::newRow("title without separator kept") << "template" << 1 << true << "QUOREL" << false << false;
        QTest::newRow("separator at the start kept") << "template" << 1 << true << "--roads" << false << false;
        QTest::newRow("without a main window") << "template" << 1 << false << "" << false << false;
        QTest::newRow("an earlier upgraded file is replaced") << "template" << 1 << true << "Q--a" << true << true;
        QTest::newRow("first file layout") << "first" << 2 << true << "QUOREL--roads.db" << true << false;
    }

    void upgrades()
    {
        QFETCH(QString, layout);
        QFETCH(int, oldLogRows);
        QFETCH(bool, withMainWindow);
        QFETCH(QString, title);
        QFETCH(bool, titleFollows);
        QFETCH(bool, earlierUpgradeExists);

        const QString oldPath = makeVersionOneFile(oldLogRows, layout);
        QVERIFY(!oldPath.isEmpty());
        const QString newPath = mDir->filePath(QStringLiteral("roads_ver2.velk"));
        if (earlierUpgradeExists) {
            QFile stale(newPath);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("stale");
        }
        QVERIFY(openAsVersionOne(oldPath));
        const QByteArray oldHash = fileHash(oldPath);

        gDriveFollowedModelParam1.maxAcce = 3.25;
        // The second record is row 2, as the loading sequence read it.
        gDriveFollowedModelParam2.modelParamID = 2;
        gDriveFollowedModelParam2.maxAcce = 0.75;
        gSimuConfig.mSimuTimeInterval = 1234;

        QMainWindow mainWindow;
        mainWindow.setWindowTitle(title);
        ShellTest::MessageRecorder boxes;
        VersionOneUpgrade upgrade(withMainWindow ? &mainWindow : nullptr, recordingSave());
        QString windowPath = oldPath;
        QVERIFY2(upgrade.run(gDB, windowPath), qPrintable(upgrade.errorText()));
        QVERIFY(upgrade.errorText().isEmpty());

        // One notice, before anything was made, naming both files.
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("%1 是旧版本，升级后保存到：\n%2").arg(oldPath, newPath)});
        QCOMPARE(boxes.messages.first().title, QStringLiteral("提示信息"));

        // Written under another name, renamed when complete.
        QCOMPARE(mSavedNetId, 0L);
        QVERIFY(!mSavedInto.isEmpty());
        QVERIFY(mSavedInto != newPath);
        QCOMPARE(mTargetExistedDuringSave, earlierUpgradeExists);
        QCOMPARE(folderEntries(), (QStringList{QStringLiteral("roads.db"), QStringLiteral("roads_ver2.velk")}));

        QCOMPARE(fileHash(oldPath), oldHash);
        QCOMPARE(windowPath, newPath);
        QCOMPARE(gDB.databaseName(), newPath);
        QVERIFY(gDB.isOpen());
        QCOMPARE(DBTools::dbVer(), 2);
        QVERIFY(!DBTools::hasErrorFieldName(gDB));
        QCOMPARE(UserRegistry::open()->value(QStringLiteral("dbFilePath")).toString(), newPath);
        QCOMPARE(mainWindow.windowTitle(), titleFollows ? title.left(title.indexOf(QStringLiteral("--"))) + "--" + newPath
                                                        : title);

        // What the new file holds.
        const QList<Net> nets = DBTools::selectNets(gDB);
        QCOMPARE(nets.size(), 1);
        QCOMPARE(nets.first().name, kUpgradedName);
        DriveFollowedModelParam motor;
        DriveFollowedModelParam other;
        QVERIFY(DBTools::selectDriveFollowedModelParam(gDB, 0, motor, other));
        QCOMPARE(motor.maxAcce, 3.25);
        QCOMPARE(other.maxAcce, 0.75);
        SimulateConfiguration run;
        QVERIFY(DBTools::selectSimuConfiguration(gDB, 0, run));
        QCOMPARE(run.mSimuTimeInterval, 1234);
        QStringList expectedLog;
        for (int i = 1; i <= oldLogRows; ++i)
            expectedLog << QStringLiteral("old %1").arg(i);
        expectedLog << QStringLiteral("updateToDBVer2");
        QCOMPARE(operations(gDB), expectedLog);
        QSqlQuery stamp(gDB);
        QVERIFY(stamp.exec(QStringLiteral("select operDate from Logger where operation = 'updateToDBVer2'")));
        QVERIFY(stamp.next());
        QVERIFY(QDateTime::fromString(stamp.value(0).toString(), QStringLiteral("yyyyMMddHHmmss")).isValid());
    }

    // Each failure: the old file and an earlier upgraded file stay as they
    // were, no temporary file is left, the connection is back on the old
    // file with storage version 1, and the user sees the error.
    void failures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("expectedText");

        QTest::newRow("new file cannot be made") << "create" << QStringLiteral("创建路网文件失败");
        QTest::newRow("network not written") << "save" << QStringLiteral("保存路网失败");
        QTest::newRow("log not copied") << "log" << QStringLiteral("保存路网失败");
    }

    void failures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, expectedText);

        const QString oldPath = makeVersionOneFile(2);
        QVERIFY(!oldPath.isEmpty());
        const QString newPath = mDir->filePath(QStringLiteral("roads_ver2.velk"));
        {
            QFile earlier(newPath);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier upgrade");
        }
        QVERIFY(openAsVersionOne(oldPath));
        const QByteArray oldHash = fileHash(oldPath);
        const QByteArray earlierHash = fileHash(newPath);
        const QStringList entriesBefore = folderEntries();

        VersionOneUpgrade::SaveNetwork save = recordingSave(failure != QLatin1String("save"));
        if (failure == QLatin1String("log")) {
            // The copied log cannot be written: its table is gone from the new file.
            save = [](QSqlDatabase& db, long) { return QSqlQuery(db).exec(QStringLiteral("drop table Logger")); };
        }
        QMainWindow mainWindow;
        mainWindow.setWindowTitle(QStringLiteral("QUOREL--") + oldPath);
        ShellTest::MessageRecorder boxes;
        VersionOneUpgrade upgrade(&mainWindow, save);
        if (failure == QLatin1String("create"))
            upgrade.setCreateFile([](const QString&) { return false; });
        QString windowPath = oldPath;
        QVERIFY(!upgrade.run(gDB, windowPath));
        QVERIFY(!upgrade.errorText().isEmpty());

        QCOMPARE(boxes.messages.size(), 2);
        QCOMPARE(boxes.messages.at(1).title, QStringLiteral("错误信息"));
        QVERIFY2(boxes.messages.at(1).text.startsWith(expectedText), qPrintable(boxes.messages.at(1).text));

        QCOMPARE(folderEntries(), entriesBefore);
        QCOMPARE(fileHash(oldPath), oldHash);
        QCOMPARE(fileHash(newPath), earlierHash);
        QCOMPARE(windowPath, oldPath);
        QCOMPARE(mainWindow.windowTitle(), QStringLiteral("QUOREL--") + oldPath);
        QVERIFY(!UserRegistry::open()->contains(QStringLiteral("dbFilePath")));
        QVERIFY(gDB.isOpen());
        QCOMPARE(gDB.databaseName(), oldPath);
        QCOMPARE(DBTools::dbVer(), 1);
        QCOMPARE(operations(gDB), (QStringList{QStringLiteral("old 1"), QStringLiteral("old 2")}));
    }
};

QUOREL_TEST_MAIN(TestVersionOneUpgrade)
#include "tst_VersionOneUpgrade.moc"
