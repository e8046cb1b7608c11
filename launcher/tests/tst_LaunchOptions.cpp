#include "launcher/LaunchOptions.h"

#include "tst_launcher_fixture.h"

#include <QtCore/QByteArrayList>

using namespace LauncherTest;

namespace {

const QString kUsage = QStringLiteral(
    "Usage: %1 [OPTIONS]\n\nOptions:\n"
    "  -c, --console    Run with a console window for log output\n"
    "      --attach     Attach to the parent terminal (Windows only)\n"
    "      --single     Run a single simulation pass and exit\n"
    "  -h, --help       Show this help message and exit\n");

} // namespace

class TestLaunchOptions : public QObject
{
    Q_OBJECT

private slots:
    void flags_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("console");
        QTest::addColumn<bool>("attach");
        QTest::addColumn<bool>("single");
        QTest::newRow("nothing") << QStringList() << false << false << false;
        QTest::newRow("short console") << QStringList{"-c"} << true << false << false;
        QTest::newRow("console and single") << QStringList{"--console", "--single"} << true << false << true;
        QTest::newRow("single alone") << QStringList{"--single"} << false << false << true;
        QTest::newRow("attach with a network file") << QStringList{"a.velk", "--attach"} << false << true << false;
        QTest::newRow("case and dashes matter") << QStringList{"-C", "--Console", "-console", "-single", "--attach=1"}
                                                << false << false << false;
    }

    void flags()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, console);
        QFETCH(bool, attach);
        QFETCH(bool, single);
        QByteArrayList storage{"QUOREL"};
        for (const QString& strArgument : arguments)
            storage << strArgument.toLocal8Bit();
        std::vector<char*> argv;
        for (QByteArray& bytes : storage)
            argv.push_back(bytes.data());
        argv.push_back(nullptr);
        resetLaunchOptions();
        parseOptions(int(storage.size()), argv.data());
        QCOMPARE(launchOptions().isConsoleMode(), console);
        QCOMPARE(launchOptions().isAttachMode(), attach);
        QCOMPARE(launchOptions().isSingleMode(), single);
        resetLaunchOptions();
    }

    void helpPrintsTheUsageAndEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("after attach") << QStringList{"--attach", "-h"};
        QTest::newRow("after an unknown argument") << QStringList{"whatever", "--help", "-c"};
    }

    void helpPrintsTheUsageAndEnds()
    {
        QFETCH(QStringList, arguments);
        ProgramFolder folder{QStringLiteral(QUOREL_PROGRAM)};
        const Run run = folder.run(arguments);
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, kUsage.arg(folder.program()));
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }
};

QUOREL_TEST_MAIN(TestLaunchOptions)
#include "tst_LaunchOptions.moc"
