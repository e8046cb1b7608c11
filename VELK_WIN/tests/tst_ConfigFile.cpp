#include "VELK_WIN/common/ConfigFile.h"

#include "tst_shell_fixture.h"

#include <QtCore/QJsonDocument>

using namespace ShellTest;

namespace {

// The permission bits of owner, group and others.
QFileDevice::Permissions modeOf(const QString& strPath)
{
    constexpr QFileDevice::Permissions kMode(0x7000 | 0x0070 | 0x0007);
    return QFileInfo(strPath).permissions() & kMode;
}

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mDir;
    QString path() const { return mDir.filePath(QStringLiteral("config.json")); }

private slots:
    void init()
    {
        for (const QString& strName : QDir(mDir.path()).entryList(QDir::Files))
            QFile::remove(mDir.filePath(strName));
    }

    void writesTheWholeObjectIndentedForTheOwnerOnly()
    {
        const QJsonObject object{{"__dbpassword", "secret"}, {"__showtoolbar_file", true}};
        QVERIFY(ConfigFile::write(path(), object));
        const QByteArray bytes = readFile(path());
        QCOMPARE(bytes, QJsonDocument(object).toJson(QJsonDocument::Indented));
        QCOMPARE(modeOf(path()), kOwnerOnly);
        const ConfigFile::Contents contents = ConfigFile::read(path());
        QCOMPARE(contents.state, ConfigFile::State::Parsed);
        QCOMPARE(contents.object, object);

        // A file readable by others before is owner-only after the rewrite.
        QVERIFY(QFile::setPermissions(path(), kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(ConfigFile::write(path(), QJsonObject{{"__showtoolbar_file", false}}));
        QCOMPARE(modeOf(path()), kOwnerOnly);
    }

    void readStates_data()
    {
        QTest::addColumn<QByteArray>("bytes");   // empty: no file
        QTest::addColumn<int>("state");
        QTest::newRow("missing") << QByteArray() << int(ConfigFile::State::Missing);
        QTest::newRow("an object") << QByteArray("{\"a\": 1}") << int(ConfigFile::State::Parsed);
        QTest::newRow("broken text") << QByteArray("{\"a\": 1,") << int(ConfigFile::State::Unparsed);
        QTest::newRow("an array") << QByteArray("[1, 2]") << int(ConfigFile::State::Unparsed);
    }

    void readStates()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        if (!bytes.isEmpty())
            writeFile(path(), bytes);
        QCOMPARE(int(ConfigFile::read(path()).state), state);
    }

    void unparsedTextIsKeptAsideAndNeverReplaced()
    {
        const QByteArray broken("{\"__dbpassword\": \"secret\", oops");
        writeFile(path(), broken);
        QVERIFY(!ConfigFile::write(path(), QJsonObject{{"__recentopen", QJsonArray()}}));
        QCOMPARE(readFile(path()), broken);
        QCOMPARE(readFile(path() + QStringLiteral(".unparsed")), broken);
        QCOMPARE(modeOf(path() + QStringLiteral(".unparsed")), kOwnerOnly);

        // The same text is kept once; other text gets a copy of its own.
        QVERIFY(!ConfigFile::write(path(), QJsonObject()));
        QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("config.json.unparsed*")}).size(), 1);
        writeFile(path(), "still [ broken");
        QVERIFY(!ConfigFile::write(path(), QJsonObject()));
        QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("config.json.unparsed*")}).size(), 2);
        QCOMPARE(readFile(path()), QByteArray("still [ broken"));
    }

    void holdsTrue_data()
    {
        QTest::addColumn<QJsonValue>("value");   // undefined: key absent
        QTest::addColumn<bool>("holds");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("null") << QJsonValue() << false;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("text true") << QJsonValue("true") << false;
        QTest::newRow("number 1") << QJsonValue(1) << false;
    }

    void holdsTrue()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, holds);
        QJsonObject config;
        if (!value.isUndefined())
            config.insert(QStringLiteral("__opendump"), value);
        QCOMPARE(ConfigFile::holdsTrue(config, QStringLiteral("__opendump")), holds);
    }
};

QUOREL_TEST_MAIN(TestConfigFile)
#include "tst_ConfigFile.moc"
