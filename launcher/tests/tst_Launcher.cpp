#include "tst_launcher_fixture.h"

#include <csignal>

using namespace LauncherTest;

namespace {

const QString kQuorel = QStringLiteral(QUOREL_PROGRAM);
const QString kFakeWin = QStringLiteral(FAKE_VELK_WIN);
const QString kFakeConsole = QStringLiteral(FAKE_CONSOLE);
const QString kNoFactory = QStringLiteral(LIBRARY_WITHOUT_FACTORY);

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void windowFactoryChoice_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("factory");
        QTest::newRow("no arguments") << QStringList() << "classFactory show=0";
        QTest::newRow("a network file") << QStringList{"/nets/a.velk"} << "classFactoryWithArgv argc=2 argv1=/nets/a.velk";
        QTest::newRow("only options of Qt itself") << QStringList{"-platform", "offscreen"} << "classFactory show=0";
        QTest::newRow("single without console") << QStringList{"--single"} << "classFactoryWithArgv argc=2 argv1=--single";
    }

    void windowFactoryChoice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, factory);
        ProgramFolder folder(kQuorel);
        QVERIFY(folder.placeLibrary(kFakeWin, QStringLiteral("VELK_WIN.dll")));
        const Run run = folder.run(arguments);
        QVERIFY2(run.exitCode == 0 && run.status == QProcess::NormalExit, qPrintable(run.err));
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({factory, "shown maximized=1"}));
        QVERIFY(run.err.contains(QStringLiteral("Successfully loaded library: libVELK_WIN.so")));
        // The screen scale is recorded for the main window's dialog scaling.
        QVERIFY2(folder.registry().contains(QStringLiteral("monitorScale=1")), qPrintable(folder.registry()));
    }

    void windowLibraryProblems_data()
    {
        QTest::addColumn<QString>("library");   // "" none, "garbage", or a built library
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("nullWindow");
        QTest::newRow("missing") << QString() << QStringList{"Library file not found at: %1/libVELK_WIN.so"} << false;
        QTest::newRow("not a library") << "garbage"
                                       << QStringList{"Failed to load library: %1/libVELK_WIN.so", "Error string:"} << false;
        QTest::newRow("without the factory") << kNoFactory << QStringList{"Failed to create main windows."} << false;
        QTest::newRow("the factory makes no window") << kFakeWin << QStringList{"Failed to create main windows."} << true;
    }

    void windowLibraryProblems()
    {
        QFETCH(QString, library);
        QFETCH(QStringList, messages);
        QFETCH(bool, nullWindow);
        ProgramFolder folder(kQuorel);
        if (library == QLatin1String("garbage")) {
            QFile file(NativeLibrary::pathInFolder(folder.path(), QStringLiteral("VELK_WIN.dll")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a library");
        } else if (!library.isEmpty()) {
            QVERIFY(folder.placeLibrary(library, QStringLiteral("VELK_WIN.dll")));
        }
        const Run run = folder.run(QStringList(), nullWindow ? environment(QStringLiteral("FAKE_WIN_NULL"))
                                                             : QProcessEnvironment());
        // Nothing is left to run: the process ends with a failure code.
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        for (const QString& strMessage : messages)
            QVERIFY2(run.err.contains(strMessage.arg(folder.path())), qPrintable(run.err));
    }

    void distributedStartWithoutTheClusterLibrary()
    {
        ProgramFolder folder(kQuorel);
        QVERIFY(folder.placeLibrary(kFakeWin, QStringLiteral("VELK_WIN.dll")));
        folder.writeConfig(R"({"__distributed": true})");
        const Run run = folder.run(QStringList());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.contains(QStringLiteral("Library file not found at: %1/libVelkCluster.so").arg(folder.path())));
        QVERIFY(run.out.contains(QStringLiteral("shown maximized=1")));
    }

    void consoleRunner_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("config");   // %1: an existing plug-in file
        QTest::addColumn<QString>("plugin");      // a value for FAKE_CONSOLE_PLUGIN, empty for none
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("empty configuration") << QStringList{"-c"} << QByteArray() << QString()
                                             << QStringList{"single=0", "openFile"}
                                             << QStringList{"loadPlugins......", "loadPlugins failed", "openFile......",
                                                            "openFile end"};
        QTest::newRow("plug-in, start after load, single pass")
            << QStringList{"--console", "--single"}
            << QByteArray(R"({"__pluginlibpath": "%1", "__simuafterload": true})") << "1"
            << QStringList{"single=1", "loadPlugin %1", "openFile", "startSimu"}
            << QStringList{"load plugin from : %1", "loadPlugins end"};
        QTest::newRow("a plug-in path that does not exist") << QStringList{"-c"}
                                                            << QByteArray(R"({"__pluginlibpath": "/gone/libx.so"})")
                                                            << "1" << QStringList{"single=0", "openFile"}
                                                            << QStringList{"loadPlugins failed"};
    }

    void consoleRunner()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, config);
        QFETCH(QString, plugin);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, logged);
        ProgramFolder folder(kQuorel);
        QVERIFY(folder.placeLibrary(kFakeConsole, QStringLiteral("QUOREL_CONSOLE.dll")));
        const QString strPlugin = folder.file(QStringLiteral("libPlugin.so"));
        QFile::copy(kFakeConsole, strPlugin);
        if (!config.isEmpty())
            folder.writeConfig(QString::fromUtf8(config).arg(strPlugin).toUtf8());
        const Run run = folder.run(arguments, plugin.isEmpty() ? QProcessEnvironment()
                                                              : environment(QStringLiteral("FAKE_CONSOLE_PLUGIN")));
        QVERIFY2(run.exitCode == 0 && run.status == QProcess::NormalExit, qPrintable(run.err));
        QStringList expected;
        for (const QString& strCall : calls)
            expected << QString(strCall).replace(QLatin1String("%1"), strPlugin);
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
        for (const QString& strLine : logged)
            QVERIFY2(run.err.contains(QString(strLine).replace(QLatin1String("%1"), strPlugin)), qPrintable(run.err));
    }

    void consoleRunnerProblems()
    {
        ProgramFolder missing(kQuorel);
        Run run = missing.run({QStringLiteral("-c")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("Library file not found at: %1/libQUOREL_CONSOLE.so").arg(missing.path())));

        // A runner without its factory is a fatal error, reported as a crash.
        ProgramFolder noFactory(kQuorel);
        QVERIFY(noFactory.placeLibrary(kNoFactory, QStringLiteral("QUOREL_CONSOLE.dll")));
        run = noFactory.run({QStringLiteral("-c")});
        QCOMPARE(run.status, QProcess::CrashExit);
        QCOMPARE(run.exitCode, int(SIGABRT));
        QVERIFY(run.err.contains(QStringLiteral("Failed to load func \"classFactory\" in QUOREL_Console")));
        QVERIFY(run.err.contains(QStringLiteral("CRASH DETECTED: signal %1 (SIGABRT (Abort))").arg(SIGABRT)));
    }

    void terminationEndsTheConsoleLoopCleanly()
    {
        ProgramFolder folder(kQuorel);
        QVERIFY(folder.placeLibrary(kFakeConsole, QStringLiteral("QUOREL_CONSOLE.dll")));
        const Run run = folder.run({QStringLiteral("-c")}, environment(QStringLiteral("FAKE_CONSOLE_STAY")), QString(), 1500);
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("openFile")));
    }
};

QUOREL_TEST_MAIN(TestLauncher)
#include "tst_Launcher.moc"
