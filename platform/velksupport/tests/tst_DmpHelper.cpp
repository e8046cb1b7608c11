#include "tests/common/QuorelTest.h"

#include "platform/velksupport/DmpHelper.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <csignal>

class TestDmpHelper : public QObject
{
    Q_OBJECT

private slots:
    void crashingChildPrintsReport_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("cause");
        QTest::newRow("write through a null pointer") << "segv" << int(SIGSEGV)
            << QStringLiteral("CRASH DETECTED: signal %1 (SIGSEGV (Segmentation fault))").arg(SIGSEGV);
        QTest::newRow("abort") << "abort" << int(SIGABRT)
            << QStringLiteral("CRASH DETECTED: signal %1 (SIGABRT (Abort))").arg(SIGABRT);
        QTest::newRow("handler installed twice") << "twice" << int(SIGABRT)
            << QStringLiteral("CRASH DETECTED: signal %1 (SIGABRT (Abort))").arg(SIGABRT);
        QTest::newRow("stack overflow") << "overflow" << int(SIGSEGV)
            << QStringLiteral("CRASH DETECTED: signal %1 (SIGSEGV (Segmentation fault))").arg(SIGSEGV);
    }

    void crashingChildPrintsReport()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        QFETCH(QString, cause);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the sanitizer runtime owns the crash signals in sanitizer builds");
#endif
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD_PATH), {how});
        QVERIFY2(child.waitForFinished(30000), "the crashing child did not end");
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signal);

        const QString report = QString::fromUtf8(child.readAllStandardError());
        const QStringList lines = report.split(QLatin1Char('\n'));
        QCOMPARE(report.count(QStringLiteral("CRASH DETECTED")), 1);
        const int causeLine = lines.indexOf(cause);
        QVERIFY2(causeLine > 0, qPrintable(report));
        QCOMPARE(lines.at(causeLine - 1), QString(71, QLatin1Char('=')));
        const int start = lines.indexOf(QStringLiteral("========================== Start stack trace =========================="));
        const int end = lines.indexOf(QStringLiteral("==========================  End  stack trace =========================="));
        QVERIFY2(start > causeLine && end > start + 1, qPrintable(report));
        QVERIFY(end - start - 1 <= DmpHelper::kMaxFrames);
        const QRegularExpression frame(QStringLiteral("^#\\d+ +0x[0-9a-f]{16} in .+ \\(\\)( from .+)?$"));
        for (int i = start + 1; i < end; ++i)
            QVERIFY2(frame.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
        QVERIFY2(lines.at(start + 1).startsWith(QStringLiteral("#0  0x")), qPrintable(lines.at(start + 1)));
    }

    void cleanExitPrintsNothing()
    {
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD_PATH), {QStringLiteral("none")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(child.readAllStandardError().isEmpty());
    }

    void signalNames_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("name");
        QTest::newRow("abort") << int(SIGABRT) << "SIGABRT (Abort)";
        QTest::newRow("floating point") << int(SIGFPE) << "SIGFPE  (FP exception)";
        QTest::newRow("illegal instruction") << int(SIGILL) << "SIGILL  (Illegal instruction)";
        QTest::newRow("segmentation fault") << int(SIGSEGV) << "SIGSEGV (Segmentation fault)";
        QTest::newRow("other") << int(SIGUSR1) << "Unknown signal";
    }

    void signalNames()
    {
        QFETCH(int, signal);
        QFETCH(QString, name);
        QCOMPARE(QString::fromLatin1(DmpHelper::signalName(signal)), name);
    }
};

QUOREL_TEST_MAIN(TestDmpHelper)
#include "tst_DmpHelper.moc"
