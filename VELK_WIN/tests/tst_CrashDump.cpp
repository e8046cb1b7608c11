#include "VELK_WIN/mainwindow/CrashDump.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QProcess>

#include <csignal>
#include <sys/resource.h>

class TestCrashDump : public QObject
{
    Q_OBJECT

private slots:
    void faultsWriteOneOwnerOnlyFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        QTest::newRow("abort") << "abort" << int(SIGABRT);
        QTest::newRow("write through a null pointer") << "segv" << int(SIGSEGV);
        QTest::newRow("two threads at once") << "twice" << int(SIGABRT);
        QTest::newRow("allocation that fails") << "nomemory" << int(SIGABRT);
    }

    void faultsWriteOneOwnerOnlyFile()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the sanitizer runtime owns the crash signals in sanitizer builds");
#endif
        QTemporaryDir base;
        // The folder does not exist yet: installing makes it.
        const QString strFolder = base.filePath(QStringLiteral("app/Crash"));
        QProcess child;
        child.start(QStringLiteral(CRASHDUMP_CHILD), {strFolder, QStringLiteral("0"), how});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signal);
        // The report goes to the file, not to the error stream.
        QVERIFY(!child.readAllStandardError().contains("CRASH DETECTED"));

        const QFileInfoList files = QDir(strFolder).entryInfoList(QDir::Files);
        QCOMPARE(files.size(), 1);
        const QFileInfo& file = files.first();
        QVERIFY2(QDateTime::fromString(file.fileName(), QStringLiteral("'crash_'yyyyMMdd_HHmmss'.dmp'")).isValid(),
                 qPrintable(file.fileName()));
        constexpr QFileDevice::Permissions kMode(0x7000 | 0x0070 | 0x0007);
        QCOMPARE(file.permissions() & kMode, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile dump(file.filePath());
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QString strReport = QString::fromUtf8(dump.readAll());
        QCOMPARE(strReport.count(QStringLiteral("CRASH DETECTED")), 1);
        QVERIFY(strReport.contains(QStringLiteral("CRASH DETECTED: signal %1 (").arg(signal)));
        QVERIFY(strReport.contains(QStringLiteral("==========================  End  stack trace ==========================")));
    }

    void fullDumpsOnlyRaiseTheCoreLimit_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("answer");
        QTest::newRow("full dump") << "1" << "raised";
        QTest::newRow("normal dump") << "0" << "kept";
    }

    void fullDumpsOnlyRaiseTheCoreLimit()
    {
        QFETCH(QString, full);
        QFETCH(QString, answer);
        rlimit limit{};
        getrlimit(RLIMIT_CORE, &limit);
        if (limit.rlim_cur == limit.rlim_max)
            QSKIP("the core-file limit is already at its maximum here");
        QTemporaryDir base;
        QProcess child;
        child.start(QStringLiteral(CRASHDUMP_CHILD), {base.filePath(QStringLiteral("Crash")), full, QStringLiteral("limit")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), answer);
        QVERIFY(QDir(base.filePath(QStringLiteral("Crash"))).isEmpty());
    }

    void fileNameOfATime()
    {
        const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7));
        QCOMPARE(crashDumpFileName(QStringLiteral("/app/Crash"), time), QStringLiteral("/app/Crash/crash_20260304_050607.dmp"));
    }
};

QUOREL_TEST_MAIN(TestCrashDump)
#include "tst_CrashDump.moc"
