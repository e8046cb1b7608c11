#include "VELK_NET/common/netTextTable.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

namespace {

// Translates every text into one marker, to show when the table was built.
class MarkerTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char*, const char*, int) const override
    {
        return QStringLiteral("translated");
    }
};

} // namespace

class TestNetTextTable : public QObject
{
    Q_OBJECT

private slots:
    void exactTexts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("bus") << 0 << QStringLiteral("公交");
        QTest::newRow("guide arrow distance error") << 10 << QStringLiteral("导向箭头距离路段起终点不能小于9米");
        QTest::newRow("measuring keeps the blank before the colon") << 20 << QStringLiteral("线段长度 :%1m");
        QTest::newRow("mouse position keeps the blank before the colon") << 21 << QStringLiteral("鼠标位置 :%1, %2");
        QTest::newRow("remove guide arrow") << 27 << QStringLiteral("移除导向箭头");
        QTest::newRow("guide arrow id error") << 73 << QStringLiteral("获取导向箭头ID时发生错误");
        QTest::newRow("notice, late copy") << 77 << QStringLiteral("提示信息");
        QTest::newRow("error, late copy") << 91 << QStringLiteral("错误");
        QTest::newRow("network move finished") << 103 << QStringLiteral("移动当前路网完成");
        QTest::newRow("passenger car") << 115 << QStringLiteral("小客车");
        QTest::newRow("last row") << 117
            << QStringLiteral("连接段长度不建议小于%1米，过于短小的连接段可能导致跟车行为异常");
    }
    void exactTexts()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QCOMPARE(netTextTable()[row], text);
    }

    void placeholdersAreFilledByTheCaller()
    {
        QCOMPARE(netTextTable()[21].arg(3).arg(4), QStringLiteral("鼠标位置 :3, 4"));
        QCOMPARE(netTextTable()[50].arg(40), QStringLiteral("限40"));
    }

    // Rows sharing a source text are separate entries.
    void sharedTextsStaySeparateEntries()
    {
        const QString* table = netTextTable();
        QCOMPARE(table[1], table[5]);
        QCOMPARE(table[18], table[23]);
        QVERIFY(&table[1] != &table[5]);
    }

    // The table is built at the first call; a translator installed later
    // changes none of its texts.
    void firstCallFixesTheTranslation()
    {
        const QString before = netTextTable()[18];
        MarkerTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCOMPARE(QObject::tr("提示信息"), QStringLiteral("translated"));
        QCOMPARE(netTextTable()[18], before);
        QCOMPARE(netTextTable()[18], QStringLiteral("提示信息"));
        QCoreApplication::removeTranslator(&translator);
    }
};

QUOREL_TEST_MAIN(TestNetTextTable)
#include "tst_netTextTable.moc"
