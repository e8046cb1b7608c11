#include "VELK_WIN/common/UiTextTable.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QThread>
#include <QtCore/QTranslator>

#include <atomic>

namespace {

// Translates one source text of the context "QObject"; every other text stays.
class OneTextTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QObject") == 0 && QString::fromUtf8(sourceText) == QStringLiteral("新建事故区"))
            return QStringLiteral("New accident zone");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestUiTextTable : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: the table's language is fixed by its first use.
    void firstUseFromTwoThreadsBuildsOneTableWithTheTranslators()
    {
        OneTextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        std::atomic<const QString*> fromThread{nullptr};
        QThread* pThread = QThread::create([&fromThread] { fromThread = uiTextTable(); });
        pThread->start();
        const QString* pHere = uiTextTable();
        pThread->wait();
        delete pThread;
        QCOMPARE(fromThread.load(), pHere);
        QCOMPARE(pHere[0], QStringLiteral("New accident zone"));

        // Later translator changes do not reach the table.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(uiTextTable()[0], QStringLiteral("New accident zone"));
        QCOMPARE(uiTextTable(), pHere);
    }

    void sourceTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("second entry") << 1 << QStringLiteral("修改事故区");
        QTest::newRow("reserved entry") << 14 << QString();
        QTest::newRow("quotes inside") << 384 << QStringLiteral("插件\"%1\"已设为默认插件，请重启QUOREL！");
        QTest::newRow("line break inside") << 349 << QStringLiteral("%1 是旧版本，升级后保存到：\n%2");
        QTest::newRow("trailing blank kept") << 463 << QStringLiteral("放大倍数 ");
        QTest::newRow("header ending in a line break") << 888
            << QStringLiteral("时间(ms),车辆ID,X(m),Y(m),Z(m),当前速度(m/s),当前加速度(m/s²),角度,车道夹角,行程距离(m),"
                              "当前道路已行程距离(m),道路ID,路段/连接段,车道ID/上游车道ID_下游车道ID,"
                              "车道序号/上游车道序号_下游车道序号\n");
        QTest::newRow("plug-in refused") << 546 << QStringLiteral("没有权限进行二次开发或加载插件失败");
        QTest::newRow("last entry") << 1003 << QStringLiteral("单点优化计算异常，请检查相位!");
    }

    void sourceTexts()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(uiTextTable()[number], text);
    }

    void placeholdersFillInOrder()
    {
        const QString strFilled = uiTextTable()[349].arg(QStringLiteral("a.velk"), QStringLiteral("b.velk"));
        QCOMPARE(strFilled.split(QLatin1Char('\n')), QStringList({QStringLiteral("a.velk 是旧版本，升级后保存到："),
                                                                 QStringLiteral("b.velk")}));
    }
};

QUOREL_TEST_MAIN(TestUiTextTable)
#include "tst_UiTextTable.moc"
