#include "tests/common/QuorelTest.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <csignal>

class TestCrashReport : public QObject
{
    Q_OBJECT

private slots:
    void oneReportThenTheSignalAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullTrace");
        QTest::newRow("abort") << "abort" << int(SIGABRT) << "SIGABRT (Abort)" << false;
        QTest::newRow("write through a null pointer") << "segv" << int(SIGSEGV) << "SIGSEGV (Segmentation fault)" << false;
        QTest::newRow("integer division by zero") << "divide" << int(SIGFPE) << "SIGFPE  (FP exception)" << false;
        QTest::newRow("a stack deeper than the trace") << "deep" << int(SIGABRT) << "SIGABRT (Abort)" << true;
        QTest::newRow("two threads at once") << "twice" << int(SIGABRT) << "SIGABRT (Abort)" << false;
    }

    void oneReportThenTheSignalAgain()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        QFETCH(QString, name);
        QFETCH(bool, fullTrace);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the sanitizer runtime owns the crash signals in sanitizer builds");
#endif
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {how});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signal);

        const QString strReport = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(strReport.count(QStringLiteral("CRASH DETECTED")), 1);
        const QStringList lines = strReport.split(QLatin1Char('\n'));
        const int nCause = lines.indexOf(QStringLiteral("CRASH DETECTED: signal %1 (%2)").arg(signal).arg(name));
        QVERIFY2(nCause >= 2, qPrintable(strReport));
        QCOMPARE(lines.at(nCause - 1), QString(71, QLatin1Char('=')));
        QVERIFY(lines.at(nCause - 2).isEmpty());
        const int nStart = lines.indexOf(QStringLiteral("========================== Start stack trace =========================="));
        const int nEnd = lines.indexOf(QStringLiteral("==========================  End  stack trace =========================="));
        QCOMPARE(nStart, nCause + 2);
        QVERIFY(lines.at(nCause + 1).isEmpty());
        QVERIFY(nEnd > nStart + 1);
        QVERIFY(nEnd - nStart - 1 <= 64);
        if (fullTrace)
            QCOMPARE(nEnd - nStart - 1, 64);

        // "#n" padded to two places, a 16-digit lower-case address, the symbol.
        const QRegularExpression frame(QStringLiteral("^#(\\d+) ( ?)0x[0-9a-f]{16} in .+ \\(\\)( from .+)?$"));
        for (int i = nStart + 1; i < nEnd; ++i) {
            const QRegularExpressionMatch match = frame.match(lines.at(i));
            QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
            QCOMPARE(match.captured(1).toInt(), i - nStart - 1);
            QCOMPARE(match.captured(2).size(), match.captured(1).size() == 1 ? 1 : 0);
        }
        QVERIFY2(lines.at(nStart + 1).contains(QStringLiteral("crashSignalHandler")), qPrintable(lines.at(nStart + 1)));
    }
};

QUOREL_TEST_MAIN(TestCrashReport)
#include "tst_CrashReport.moc"
