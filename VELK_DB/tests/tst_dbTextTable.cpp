#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/dbTextTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtCore/QTranslator>

#include <thread>
#include <vector>

namespace {

// Translates every text of the "QObject" context.
class EverythingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(sourceText)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        return qstrcmp(context, "QObject") == 0 ? QStringLiteral("translated") : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestDbTextTable : public QObject
{
    Q_OBJECT

private slots:
    // First: the first calls come from several threads at once.
    void concurrentFirstCallsShareOneTable()
    {
        constexpr int kThreads = 8;
        std::vector<const QString*> tables(kThreads, nullptr);
        std::vector<QString> lastRows(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&tables, &lastRows, i] {
                tables[i] = dbTextTable();
                lastRows[i] = tables[i][kDbTextTableSize - 1];
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (int i = 0; i < kThreads; ++i) {
            QVERIFY(tables[i]);
            QCOMPARE(tables[i], dbTextTable());
            QCOMPARE(lastRows[i], QStringLiteral("图层"));
        }
    }

    void sourceTextsWithoutTranslator_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("product title") << 0 << QStringLiteral("QUOREL微观交通仿真软件");
        QTest::newRow("first release note") << 1 << QStringLiteral("v2.2.0 国际化版本");
        QTest::newRow("export header ends with a line feed") << 2 << QStringLiteral("版本名称,版本时间,更新内容\n");
        QTest::newRow("third release name") << 4 << QStringLiteral("QUOREL微观交通仿真软件_V2.2.0");
        QTest::newRow("opening a network") << 7 << QStringLiteral("打开路网：%1\n");
        QTest::newRow("default composition") << 8 << QStringLiteral("默认");
        QTest::newRow("pedestrian type 1") << 9 << QStringLiteral("男士");
        QTest::newRow("pedestrian type 2") << 10 << QStringLiteral("女士");
        QTest::newRow("pedestrian type 3") << 11 << QStringLiteral("老人");
        QTest::newRow("pedestrian type 4") << 12 << QStringLiteral("儿童");
        QTest::newRow("signal-group error title") << 13 << QStringLiteral("错误信息");
        QTest::newRow("controller id error") << 14 << QStringLiteral("在获取获取信号机ID时发生错误！");
        QTest::newRow("plan id error") << 15 << QStringLiteral("在获取获取信控方案ID时发生错误！");
        QTest::newRow("lane id error") << 18 << QStringLiteral("在获取车道ID时发生错误！");
        QTest::newRow("lane id error title") << 19 << QStringLiteral("错误信息");
        QTest::newRow("colouring by road type") << 30 << QStringLiteral("按道路类型");
        QTest::newRow("colouring by vehicle type") << 31 << QStringLiteral("按车辆类型");
        QTest::newRow("red") << 113 << QStringLiteral("红");
        QTest::newRow("green") << 114 << QStringLiteral("绿");
        QTest::newRow("yellow") << 115 << QStringLiteral("黄");
        QTest::newRow("grey") << 116 << QStringLiteral("灰");
        QTest::newRow("layer") << 117 << QStringLiteral("图层");
    }

    void sourceTextsWithoutTranslator()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(dbTextTable()[index], text);
    }

    // The shipped examples are listed by title as file names.
    void exampleTitlesAreDistinctFileNames()
    {
        const QString* texts = dbTextTable();
        QSet<QString> titles;
        for (int i = 32; i <= 109; ++i) {
            const QString& title = texts[i];
            QVERIFY2(!title.isEmpty(), qPrintable(QString::number(i)));
            QVERIFY2(!title.contains(QLatin1Char('/')) && !title.contains(QLatin1Char('\\')), qPrintable(title));
            titles.insert(title);
        }
        QCOMPARE(titles.size(), 78);
    }

    void laterTranslatorsChangeNothing()
    {
        const QString before = dbTextTable()[117];
        EverythingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCOMPARE(QObject::tr("图层"), QStringLiteral("translated"));
        QCOMPARE(dbTextTable()[117], before);
        QCOMPARE(dbTextTable()[0], QStringLiteral("QUOREL微观交通仿真软件"));
        QCoreApplication::removeTranslator(&translator);
    }
};

QUOREL_TEST_MAIN(TestDbTextTable)
#include "tst_dbTextTable.moc"
