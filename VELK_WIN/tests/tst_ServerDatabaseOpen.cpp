// What opening a network of a server database does around the loading
// sequence: the previous network and its connections are gone before the
// load starts, and a load that fails is reported with the last storage error.
#include "VELK_WIN/loading/ServerDatabaseOpen.h"

#include "VELK_DB/records/config/CallDbResult.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/tests/tst_shell_fixture.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QJsonObject>
#include <QtNetwork/QTcpServer>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

namespace {

const QString kMultiTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V6.0.0");

class ConfigRoot : public VelkInterface
{
public:
    QJsonObject config() override { return mConfig; }
    QJsonObject mConfig;
};

} // namespace

class TestServerDatabaseOpen : public QObject
{
    Q_OBJECT

private:
    QString openCopy(const QString& source, const QString& name)
    {
        const QString path = mDir->filePath(name);
        if (!QFile::copy(source, path))
            return QString();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        return DBTools::openDatabase(gDB, path, false) ? path : QString();
    }

    std::unique_ptr<QTemporaryDir> mDir;
    ConfigRoot mRoot;

private slots:
    void initTestCase() { gpVelkInterface = &mRoot; }
    void cleanupTestCase() { gpVelkInterface = nullptr; }

    void init()
    {
        mDir = std::make_unique<QTemporaryDir>();
        mRoot.mConfig = QJsonObject();
        DBTools::mlCallDbResult.clear();
    }

    void cleanup()
    {
        gDB.close();
        gDB = QSqlDatabase();
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
    }

    void failureText_data()
    {
        QTest::addColumn<QStringList>("storageErrors");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing recorded") << QStringList() << QStringLiteral("打开数据库时发生错误");
        QTest::newRow("the last error in parentheses")
            << QStringList{QStringLiteral("first"), QStringLiteral("connection refused")}
            << QStringLiteral("打开数据库时发生错误( connection refused )");
    }

    void failureText()
    {
        QFETCH(QStringList, storageErrors);
        QFETCH(QString, expected);
        for (const QString& error : storageErrors)
            DBTools::mlCallDbResult.append(CallDbResult(QString(), 0, error));
        QCOMPARE(ServerDatabaseOpen::openFailureText(), expected);
    }

    // Before the load: the scene is empty, the previous connection closed and
    // no named connection is left; a failed load alone shows the box.
    void closesBeforeLoading_data()
    {
        QTest::addColumn<bool>("loads");
        QTest::newRow("network loads") << true;
        QTest::newRow("network does not load") << false;
    }

    void closesBeforeLoading()
    {
        QFETCH(bool, loads);
        QVERIFY(!openCopy(kMultiTemplate, QStringLiteral("previous.velk")).isEmpty());
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other = QSqlDatabase();
        GraphicsView view;
        GraphicsScene scene(&view);
        gpScene = &scene;
        auto* item = new QGraphicsRectItem(0, 0, 10, 10);
        scene.scene()->addItem(item);

        bool sawOpen = true;
        QStringList sawConnections{QStringLiteral("not called")};
        bool sawItem = true;
        long sawNetId = 0;
        ShellTest::MessageRecorder boxes;
        const bool loaded = ServerDatabaseOpen::openServerNetwork(gDB, 4, [&](QSqlDatabase& db, long netId) {
            sawOpen = db.isOpen();
            sawConnections = QSqlDatabase::connectionNames();
            sawItem = scene.scene()->items().contains(item);
            sawNetId = netId;
            if (!loads)
                DBTools::mlCallDbResult.append(CallDbResult(QString(), 0, QStringLiteral("no such network")));
            return loads;
        });
        gpScene = nullptr;
        delete item;

        QCOMPARE(loaded, loads);
        QVERIFY(!sawOpen);
        QCOMPARE(sawConnections, QStringList());
        QVERIFY(!sawItem);
        QCOMPARE(sawNetId, 4L);
        if (loads) {
            QVERIFY(boxes.messages.isEmpty());
        } else {
            QCOMPARE(boxes.messages.size(), 1);
            const UiPrompt::Message& box = boxes.messages.first();
            QCOMPARE(box.kind, UiPrompt::Kind::Custom);
            QCOMPARE(box.title, QStringLiteral("错误信息"));
            QCOMPARE(box.text, QStringLiteral("打开数据库时发生错误( no such network )"));
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
            QVERIFY(!box.parent);
        }
    }

    // The server named in the configuration does not answer: the box carries
    // the storage layer's own error.
    void unreachableServer()
    {
        QVERIFY(!openCopy(kMultiTemplate, QStringLiteral("previous.velk")).isEmpty());
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closedPort = probe.serverPort();
        }
        mRoot.mConfig = QJsonObject{{QStringLiteral("__dbdriver"), QStringLiteral("QPSQL")},
                                    {QStringLiteral("__dbhost"), QStringLiteral("127.0.0.1")},
                                    {QStringLiteral("__dbport"), int(closedPort)},
                                    {QStringLiteral("__dbname"), QStringLiteral("nets")},
                                    {QStringLiteral("__dbuser"), QStringLiteral("nobody")}};
        ShellTest::MessageRecorder boxes;
        const bool loaded = ServerDatabaseOpen::openServerNetwork(
            gDB, -1, [](QSqlDatabase& db, long) { return DBTools::openDatabase(db, QString(), false); });
        QVERIFY(!loaded);
        QCOMPARE(boxes.messages.size(), 1);
        const QString text = boxes.messages.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("打开数据库时发生错误( ")) && text.endsWith(QStringLiteral(" )"))
                     && text.size() > 16,
                 qPrintable(text));
    }
};

QUOREL_TEST_MAIN(TestServerDatabaseOpen)
#include "tst_ServerDatabaseOpen.moc"
