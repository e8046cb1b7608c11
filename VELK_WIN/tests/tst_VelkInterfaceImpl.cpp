#include "VELK_WIN/plugins/VelkInterfaceImpl.h"

#include "platform/velksupport/JsonConfig.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QJsonValue>

class TestVelkInterfaceImpl : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gJsonConfig = QJsonObject(); }

    void workerKey_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<int>("expected");
        QTest::newRow("key absent") << QJsonObject() << -1;
        QTest::newRow("key null") << QJsonObject{{"__workerkey", QJsonValue()}} << -1;
        QTest::newRow("text 7") << QJsonObject{{"__workerkey", "7"}} << 7;
        QTest::newRow("text -3") << QJsonObject{{"__workerkey", "-3"}} << -3;
        QTest::newRow("number 7 is not text") << QJsonObject{{"__workerkey", 7}} << 0;
        QTest::newRow("text that is not a number") << QJsonObject{{"__workerkey", "seven"}} << 0;
        QTest::newRow("empty text") << QJsonObject{{"__workerkey", ""}} << 0;
        QTest::newRow("bool") << QJsonObject{{"__workerkey", true}} << 0;
    }

    void workerKey()
    {
        QFETCH(QJsonObject, config);
        QFETCH(int, expected);
        gJsonConfig = config;
        VelkInterfaceImpl root(nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(root.workerKey(), expected);
    }

    void configIsACopy()
    {
        gJsonConfig = QJsonObject{{"__pluginlibpath", "a"}};
        VelkInterfaceImpl root(nullptr, nullptr, nullptr, nullptr);
        QJsonObject config = root.config();
        QCOMPARE(config, gJsonConfig);
        config.insert(QStringLiteral("__pluginlibpath"), QStringLiteral("b"));
        QCOMPARE(gJsonConfig.value(QStringLiteral("__pluginlibpath")).toString(), QStringLiteral("a"));
        // Later changes of the installation's configuration are seen.
        gJsonConfig.insert(QStringLiteral("__workerkey"), QStringLiteral("2"));
        QCOMPARE(root.workerKey(), 2);
    }
};

QUOREL_TEST_MAIN(TestVelkInterfaceImpl)
#include "tst_VelkInterfaceImpl.moc"
