// Networks of a server database opened through the main window's entries:
// which network an id (or the configured "__netid") loads, a configured
// network the database lacks, the network selector, re-loading, and the
// failures the user is told of, against a server of the test's own.
#include "tst_NetFiles_fixture.h"

#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/loading/DB6NetSelectorWindow.h"
#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include "VELK_DB/tests/tst_StorageRoundTripServer.h"
#include "tests/common/PgTestServer.h"

#include <QtCore/QJsonValue>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace NetFilesTest;

namespace {

const char kSeed[] = "seed";
const char kPasswordRole[] = "netuser";
const char kRolePassword[] = "Right-Pw-4711";

struct SeedNet
{
    long id;
    QStringList links;
};
// Exported one after the other: the server gives them ids 1 and 2.
const SeedNet kSeedNets[] = {
    {1, {QStringLiteral("west-1")}},
    {2, {QStringLiteral("east-1"), QStringLiteral("east-2")}},
};

QStringList linksOfNet(long id)
{
    for (const SeedNet& net : kSeedNets) {
        if (net.id == id)
            return net.links;
    }
    return {};
}

// Every line of Qt's log while it lives.
class LogCapture
{
public:
    LogCapture() { mPrevious = qInstallMessageHandler(&LogCapture::keep); }
    ~LogCapture()
    {
        qInstallMessageHandler(mPrevious);
        lines().clear();
    }
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& text) { lines().append(text); }
    QtMessageHandler mPrevious = nullptr;
};

QStringList sceneLinkNames()
{
    QStringList names;
    if (gpScene) {
        for (GLink* link : gpScene->mlGLink.toList())
            names << (link && link->mpLink ? link->mpLink->linkName : QString());
    }
    names.sort();
    return names;
}

} // namespace

class TestServerNetworks : public QObject
{
    Q_OBJECT

    PgTestServer mServer;
    int mnCopies = 0;
    std::unique_ptr<VELK> mpWindow;

    QJsonObject serverConfig(const QString& database) const
    {
        return QJsonObject{{QStringLiteral("__dbdriver"), QStringLiteral("QPSQL")},
                           {QStringLiteral("__dbhost"), mServer.host()},
                           {QStringLiteral("__dbport"), mServer.port()},
                           {QStringLiteral("__dbname"), database},
                           {QStringLiteral("__dbuser"), mServer.user()}};
    }

    // A connection of the test's own to database, not opened.
    QSqlDatabase serverConnection(const QString& connection, const QString& database) const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(mServer.host());
        db.setPort(mServer.port());
        db.setUserName(mServer.user());
        db.setDatabaseName(database);
        return db;
    }

    // The seed database: the multi-network schema and two exported networks.
    bool makeSeed(QString& failure)
    {
        if (!mServer.createDatabase(QLatin1String(kSeed))) {
            failure = mServer.errorString();
            return false;
        }
        QTemporaryDir dir;
        {
            Session schema;
            const QString path = dir.filePath(QStringLiteral("schema.velk"));
            if (!schema.open(path, 6)) {
                failure = QStringLiteral("no schema file");
                return false;
            }
            closeStorage();
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed-file"));
            file.setDatabaseName(path);
            QSqlDatabase server = serverConnection(QStringLiteral("seed-server"), QLatin1String(kSeed));
            const bool copied = file.open() && server.open() && StorageServerSchema::copyTemplate(file, server, failure);
            file.close();
            server.close();
            if (!copied)
                return false;
        }
        for (const SeedNet& net : kSeedNets) {
            Session session;
            if (!session.open(dir.filePath(QStringLiteral("net%1.velk").arg(net.id)), 5))
                return false;
            for (int i = 0; i < net.links.size(); ++i) {
                if (!session.addLink(net.links.at(i), 10.0 * i))
                    return false;
            }
            ShellTest::writeConfig(QJsonObject{{QStringLiteral("__todbdriver"), QStringLiteral("QPSQL")},
                                               {QStringLiteral("__todbhost"), mServer.host()},
                                               {QStringLiteral("__todbport"), mServer.port()},
                                               {QStringLiteral("__todbname"), QLatin1String(kSeed)},
                                               {QStringLiteral("__todbuser"), mServer.user()}});
            ShellTest::MessageRecorder boxes;
            session.window->expToPostgreSql();
            gDBForBackup = QSqlDatabase();
        }
        closeStorage();
        return true;
    }

    // A fresh copy of the seed, with a main window whose configuration names it.
    QString startWindow(const QJsonObject& extra = QJsonObject(), bool skipFirstShow = true)
    {
        const QString database = QStringLiteral("nets%1").arg(++mnCopies);
        if (!mServer.copyDatabase(QLatin1String(kSeed), database))
            return QString();
        ShellTest::resetProcess();
        QJsonObject config = serverConfig(database);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            config.insert(it.key(), it.value());
        ShellTest::writeConfig(config);
        mpWindow = ShellTest::makeWindow();
        if (skipFirstShow)
            VELKTestAccess::markShown(*mpWindow);
        return database;
    }

    // The number of rows of table (a fixed name of the schema) for network id.
    qlonglong rowsOf(const QString& database, const char* table, long id)
    {
        qlonglong count = -1;
        {
            QSqlDatabase db = serverConnection(QStringLiteral("count-reader"), database);
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("select count(*) from %1 where NetId = ?").arg(QLatin1String(table)));
                query.addBindValue(qlonglong(id));
                if (query.exec() && query.next())
                    count = query.value(0).toLongLong();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("count-reader"));
        return count;
    }

    QString titleFor(const QString& database, long id) const
    {
        return QStringLiteral("%1--DB:%2--NetId:%3")
            .arg(mpWindow->appVersion().msVersionName, database, QString::number(id));
    }

    void verifyLoaded(const QString& database, long id, const QStringList& links)
    {
        QVERIFY(gDB.isOpen());
        QCOMPARE(gDB.databaseName(), database);
        QCOMPARE(gNet.netId, id);
        QCOMPARE(sceneLinkNames(), links);
        QCOMPARE(mpWindow->windowTitle(), titleFor(database, id));
    }

    // A fresh copy of the seed in a main window with network id loaded.
    void startWithNetwork(long id, QString& database)
    {
        database = startWindow();
        QVERIFY(!database.isEmpty());
        ShellTest::MessageRecorder boxes;
        mpWindow->openPostgreSql(id);
        QCOMPARE(boxes.texts(), QStringList());
        verifyLoaded(database, id, linksOfNet(id));
    }

    // "cN" clicks row N, "dN" double-clicks it, "ok" and "cancel" press the buttons.
    void operateSelector(const QString& steps)
    {
        DB6NetSelectorWindow* selector = gpDB6NetSelectorWindow;
        QVERIFY(selector);
        selector->showNetList();
        QVERIFY(QTest::qWaitForWindowExposed(selector));
        QTableWidget* table = selector->tableWidget();
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("ok") || step == QLatin1String("cancel")) {
                const char* button = step == QLatin1String("ok") ? "btnSure" : "btnCancel";
                QTest::mouseClick(selector->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
                continue;
            }
            const int row = step.mid(1).toInt();
            QVERIFY2(row < table->rowCount(), qPrintable(step));
            const QPoint at = table->visualItemRect(table->item(row, 0)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            if (step.startsWith(QLatin1Char('d')))
                QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        }
    }

private slots:
    void initTestCase()
    {
        QUOREL_START_PG(mServer);
        QVERIFY2(mServer.createPasswordRole(QLatin1String(kPasswordRole), QLatin1String(kRolePassword)),
                 qPrintable(mServer.errorString()));
        QString failure;
        QVERIFY2(makeSeed(failure), qPrintable(failure));
        QCOMPARE(rowsOf(QLatin1String(kSeed), "Net", 1), 1LL);
        QCOMPARE(rowsOf(QLatin1String(kSeed), "Net", 2), 1LL);
        QCOMPARE(rowsOf(QLatin1String(kSeed), "Link", 2), 2LL);
    }

    void cleanup()
    {
        closeStorage();
        mpWindow.reset();
        ShellTest::resetProcess();
    }

    void theIdChoosesTheNetwork_data()
    {
        QTest::addColumn<QJsonValue>("configured");
        QTest::addColumn<long>("requested");
        QTest::addColumn<long>("loaded");

        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("-1, nothing configured: the smallest id") << none << -1L << 1L;
        QTest::newRow("-1, \"__netid\" 2: the configured network") << QJsonValue(2) << -1L << 2L;
        QTest::newRow("-1, \"__netid\" null: the smallest id") << QJsonValue(QJsonValue::Null) << -1L << 1L;
        QTest::newRow("an explicit id wins over \"__netid\"") << QJsonValue(2) << 1L << 1L;
        QTest::newRow("explicit 2, nothing configured") << none << 2L << 2L;
    }
    void theIdChoosesTheNetwork()
    {
        QFETCH(QJsonValue, configured);
        QFETCH(long, requested);
        QFETCH(long, loaded);
        QJsonObject extra;
        if (!configured.isUndefined())
            extra.insert(QStringLiteral("__netid"), configured);
        const QString database = startWindow(extra);
        QVERIFY(!database.isEmpty());
        QCOMPARE(DBTools::mDbDriver, QStringLiteral("QPSQL"));
        ShellTest::MessageRecorder boxes;

        long netId = requested;
        mpWindow->openPostgreSql(netId);

        QCOMPARE(boxes.texts(), QStringList());
        verifyLoaded(database, loaded, linksOfNet(loaded));
        QCOMPARE(gsDbPath, QString());
    }

    // The main window's first showing opens the configured network.
    void theFirstShowOpensTheConfiguredNetwork()
    {
        const QString database = startWindow(QJsonObject{{QStringLiteral("__netid"), 2}}, false);
        QVERIFY(!database.isEmpty());
        ShellTest::MessageRecorder boxes;
        mpWindow->show();
        QCOMPARE(boxes.texts(), QStringList());
        verifyLoaded(database, 2, linksOfNet(2));
    }

    // A configured network the database lacks gets its dictionary (and its
    // network row) and is selected again: it loads, empty, under that id.
    void aConfiguredNetworkTheDatabaseLacks_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("Chinese dictionary") << false;
        QTest::newRow("English dictionary") << true;
    }
    void aConfiguredNetworkTheDatabaseLacks()
    {
        QFETCH(bool, english);
        QJsonObject extra{{QStringLiteral("__netid"), 9}};
        if (english)
            extra.insert(QStringLiteral("__language"), QStringLiteral("en_US"));
        const QString database = startWindow(extra);
        QVERIFY(!database.isEmpty());
        QCOMPARE(rowsOf(database, "Net", 9), 0LL);
        ShellTest::MessageRecorder boxes;

        long netId = -1;
        mpWindow->openPostgreSql(netId);

        QCOMPARE(boxes.texts(), QStringList());
        verifyLoaded(database, 9, QStringList());
        QCOMPARE(rowsOf(database, "Net", 9), 1LL);
        QVERIFY(rowsOf(database, "VehicleType", 9) > 0);
        QVERIFY(rowsOf(database, "LinkType", 9) > 0);
        QCOMPARE(rowsOf(database, "SimulateConfiguration", 9), 1LL);
        QSqlQuery query(gDB);
        QVERIFY(query.exec(QStringLiteral("select typeName from LinkType where NetId = 9 order by linkTypeID")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), english ? QStringLiteral("TrunkRoad") : QStringLiteral("城市主干道"));
        // The networks that were there are untouched.
        QCOMPARE(rowsOf(database, "Link", 2), 2LL);
        QCOMPARE(rowsOf(database, "Net", 1), 1LL);

        // Opened again, the network made the first time is simply loaded.
        netId = -1;
        mpWindow->openPostgreSql(netId);
        QCOMPARE(boxes.texts(), QStringList());
        verifyLoaded(database, 9, QStringList());
        QCOMPARE(rowsOf(database, "Net", 9), 1LL);
    }

    // The selector hands its choice to the main window, which opens it; an
    // id of -1 (OK without a choice) falls back to "__netid".
    void theSelectorOpensTheChosenNetwork_data()
    {
        QTest::addColumn<QJsonValue>("configured");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<long>("loaded");

        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("row of network 2, then OK") << none << "c1 ok" << 2L;
        QTest::newRow("double click on network 1, 2 configured") << QJsonValue(2) << "d0" << 1L;
        QTest::newRow("OK without a choice: the configured network") << QJsonValue(2) << "ok" << 2L;
        QTest::newRow("OK without a choice, nothing configured: the smallest id") << none << "ok" << 1L;
        QTest::newRow("Cancel keeps the network that was open") << none << "c1 cancel" << 1L;
    }
    void theSelectorOpensTheChosenNetwork()
    {
        QFETCH(QJsonValue, configured);
        QFETCH(QString, steps);
        QFETCH(long, loaded);
        QString database;
        startWithNetwork(1, database);
        if (QTest::currentTestFailed())
            return;
        ShellTest::MessageRecorder boxes;
        if (!configured.isUndefined())
            gJsonConfig.insert(QStringLiteral("__netid"), configured);

        operateSelector(steps);

        QCOMPARE(boxes.texts(), QStringList());
        verifyLoaded(database, loaded, linksOfNet(loaded));
        QVERIFY(!gpDB6NetSelectorWindow->isVisible());
    }

    // Re-loading a network of the open server database reads it anew; the
    // server path answers true even when the load fails (it tells the user).
    void reloadingAServerNetwork_data()
    {
        QTest::addColumn<long>("netId");
        QTest::addColumn<bool>("serverGone");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<int>("closeSignals");

        QTest::newRow("the same network, changed meanwhile")
            << 2L << false << true << QStringList{QStringLiteral("east-1"), QStringLiteral("renamed")} << 1;
        QTest::newRow("the other network") << 1L << false << true << linksOfNet(1) << 1;
        QTest::newRow("a negative id does nothing") << -1L << false << false << linksOfNet(2) << 0;
        QTest::newRow("server unreachable: true all the same, scene empty")
            << 2L << true << true << QStringList() << 1;
    }
    void reloadingAServerNetwork()
    {
        QFETCH(long, netId);
        QFETCH(bool, serverGone);
        QFETCH(bool, answer);
        QFETCH(QStringList, links);
        QFETCH(int, closeSignals);
        QString database;
        startWithNetwork(2, database);
        if (QTest::currentTestFailed())
            return;
        ShellTest::MessageRecorder boxes;
        QSqlQuery query(gDB);
        QVERIFY(query.exec(QStringLiteral("update Link set linkName = 'renamed' where NetId = 2 and "
                                          "linkName = 'east-2'")));
        if (serverGone)
            gJsonConfig.insert(QStringLiteral("__dbport"), 1);

        OpenFileWatcherWindow window(mpWindow.get());
        QSignalSpy closed(&window, &OpenFileWatcherWindow::signalCloseWindow);
        QCOMPARE(window.openWindowForRecover(gDB, netId, false), answer);

        QCOMPARE(closed.count(), closeSignals);
        QVERIFY(!window.isVisible());
        QCOMPARE(sceneLinkNames(), links);
        if (serverGone) {
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().startsWith(uiTextTable()[352] + QStringLiteral("( ")),
                     qPrintable(boxes.texts().first()));
        } else {
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(gNet.netId, netId < 0 ? 2L : netId);
        }
    }

    // A server that cannot be opened: the system's error box with the
    // driver's reason, the network that was open released, nothing loaded,
    // and the password in no box and no log line.
    void failuresAreToldWithoutThePassword_data()
    {
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QString>("password");

        const QString badPassword = QStringLiteral("Wrong-Pw-0815");
        QTest::newRow("nothing listens on the port")
            << QJsonObject{{QStringLiteral("__dbport"), 1}, {QStringLiteral("__dbpassword"), badPassword}}
            << badPassword;
        QTest::newRow("wrong password")
            << QJsonObject{{QStringLiteral("__dbuser"), QLatin1String(kPasswordRole)},
                           {QStringLiteral("__dbpassword"), badPassword}}
            << badPassword;
        // The driver's reason repeats the user name, which here is the password.
        QTest::newRow("unknown user named like the password")
            << QJsonObject{{QStringLiteral("__dbuser"), QStringLiteral("Pw_as_user_77")},
                           {QStringLiteral("__dbpassword"), QStringLiteral("Pw_as_user_77")}}
            << QStringLiteral("Pw_as_user_77");
        QTest::newRow("unknown database")
            << QJsonObject{{QStringLiteral("__dbname"), QStringLiteral("nosuchnets")},
                           {QStringLiteral("__dbpassword"), badPassword}}
            << badPassword;
    }
    void failuresAreToldWithoutThePassword()
    {
        QFETCH(QJsonObject, settings);
        QFETCH(QString, password);
        QString database;
        startWithNetwork(2, database);
        if (QTest::currentTestFailed())
            return;
        for (auto it = settings.begin(); it != settings.end(); ++it)
            gJsonConfig.insert(it.key(), it.value());
        mpWindow->writeDataToReg(QStringLiteral("msDbPath"), QStringLiteral("earlier.velk"));
        ShellTest::MessageRecorder boxes;
        LogCapture log;

        long netId = 2;
        mpWindow->openPostgreSql(netId);

        QCOMPARE(boxes.messages.size(), 1);
        const UiPrompt::Message& box = boxes.messages.first();
        QCOMPARE(box.title, QStringLiteral("错误信息"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        QCOMPARE(box.parent, nullptr);
        QVERIFY2(box.text.startsWith(QStringLiteral("打开数据库时发生错误( ")) && box.text.endsWith(QStringLiteral(" )"))
                     && box.text.size() > 15,
                 qPrintable(box.text));
        QVERIFY2(!box.text.contains(password), qPrintable(box.text));
        QVERIFY2(!mpWindow->windowTitle().contains(password), qPrintable(mpWindow->windowTitle()));
        const QString logged = LogCapture::lines().join(QLatin1Char('\n'));
        QVERIFY2(!logged.contains(password), qPrintable(logged));
        // Nothing loaded, the previous network released.
        QCOMPARE(sceneLinkNames(), QStringList());
        QVERIFY(Net::mlLinkTemp.isEmpty());
        QVERIFY(!gDB.isOpen());
        QCOMPARE(gsDbPath, QString());
        QCOMPARE(mpWindow->readDataFromReg(QStringLiteral("msDbPath")).toString(), QString());
    }

    // The first open of the window without a network: an empty database gets network 0.
    void aDatabaseWithoutNetworksGetsNetworkZero()
    {
        const QString database = startWindow(QJsonObject{{QStringLiteral("__netid"), QJsonValue(QJsonValue::Null)}});
        QVERIFY(!database.isEmpty());
        {
            QSqlDatabase db = serverConnection(QStringLiteral("emptier"), database);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("delete from Net")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("emptier"));
        ShellTest::MessageRecorder boxes;

        long netId = -1;
        mpWindow->openPostgreSql(netId);

        QCOMPARE(boxes.texts(), QStringList());
        verifyLoaded(database, 0, QStringList());
        QCOMPARE(rowsOf(database, "Net", 0), 1LL);
    }
};

QUOREL_TEST_MAIN(TestServerNetworks)
#include "tst_ServerNetworks.moc"
