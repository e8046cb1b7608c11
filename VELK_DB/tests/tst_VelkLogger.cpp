#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/VelkLogger.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <thread>
#include <vector>

Q_DECLARE_METATYPE(VelkLogFormatArg)

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
const QRegularExpression kLinePattern(QStringLiteral(
    R"(^\[(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})\] (.*)$)"));

QString stamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

void touch(const QString& path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// One record as written, without its time: "[LEVEL] [MODULE] file:line function | params: p | msg: m".
QStringList withoutTimes(const QStringList& lines)
{
    QStringList records;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = kLinePattern.match(line);
        records << (match.hasMatch() ? match.captured(2) : QStringLiteral("<malformed> ") + line);
    }
    return records;
}

// Appended one by one: GCC 12 warns falsely on QVector's initializer-list copy of this type.
QVector<VelkLogFormatArg> argsOf(std::initializer_list<VelkLogFormatArg> values)
{
    QVector<VelkLogFormatArg> args;
    for (const VelkLogFormatArg& value : values)
        args.append(value);
    return args;
}

} // namespace

class TestVelkLogger : public QObject
{
    Q_OBJECT

private:
    // A logger of its own whose program folder is appDir; the sandbox stays
    // the program folder of everything else.
    VelkLogger* startLogger(const QTemporaryDir& appDir)
    {
        FileHelper::setBaseDirPath(appDir.path());
        auto* logger = new VelkLogger;
        FileHelper::setBaseDirPath(QuorelTest::sandbox()->appDir());
        logger->setConsoleOutputEnabled(false);
        return logger;
    }

    // Shuts the logger down (which writes out its queue) and answers the lines
    // of every log file of the folder, files in name order.
    QStringList stopAndReadLines(VelkLogger* logger, const QTemporaryDir& appDir)
    {
        delete logger;
        QStringList lines;
        const QDir logDir(appDir.filePath(QStringLiteral("Log")));
        const QStringList names = logDir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            QFile file(logDir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                lines << QStringLiteral("<unreadable %1>").arg(name);
                continue;
            }
            QByteArray content = file.readAll();
            if (!content.startsWith(kByteOrderMark))
                lines << QStringLiteral("<no byte-order mark in %1>").arg(name);
            content.remove(0, kByteOrderMark.size());
            if (!content.isEmpty() && !content.endsWith("\r\n"))
                lines << QStringLiteral("<no CR LF at the end of %1>").arg(name);
            for (const QByteArray& line : content.split('\n')) {
                if (!line.isEmpty())
                    lines << QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
            }
        }
        return lines;
    }

private slots:
    void firstFileIsNamedByStartStamp()
    {
        QTemporaryDir appDir;
        const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
        VelkLogger* logger = startLogger(appDir);
        const QDateTime after = QDateTime::currentDateTime();

        const QFileInfo info(logger->logFilePath());
        QCOMPARE(info.absolutePath(), QDir(appDir.path() + QStringLiteral("/Log")).absolutePath());
        QVERIFY2(info.fileName().endsWith(QLatin1String("_1.log")), qPrintable(info.fileName()));
        const QDateTime start = QDateTime::fromString(info.fileName().left(15), QStringLiteral("yyyyMMdd_HHmmss"));
        QVERIFY2(start.isValid() && start >= before && start <= after, qPrintable(info.fileName()));
        QVERIFY(info.exists());

        const QStringList lines = stopAndReadLines(logger, appDir);
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));   // the mark alone
        QCOMPARE(QFileInfo(info.filePath()).size(), qint64(kByteOrderMark.size()));
    }

    void lineFormat_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("record");

        QTest::newRow("every field given, file as a full path")
            << int(INFO) << QByteArray("VELK_WIN") << QByteArray("/src/VELK_WIN/mainwindow/MainWindow.cpp")
            << QByteArray("void MainWindow::openNet()") << QStringLiteral("id=3") << QStringLiteral("opened")
            << QStringLiteral("[INFO] [VELK_WIN] MainWindow.cpp:42 void MainWindow::openNet() | params: id=3 | msg: opened");
        QTest::newRow("empty params and message are written as -")
            << int(WARNING) << QByteArray("VELK_MODEL") << QByteArray("Model.cpp") << QByteArray("run")
            << QString() << QString()
            << QStringLiteral("[WARNING] [VELK_MODEL] Model.cpp:42 run | params: - | msg: -");
        QTest::newRow("null module, file and function")
            << int(ERROR) << QByteArray() << QByteArray() << QByteArray() << QStringLiteral("p")
            << QStringLiteral("m") << QStringLiteral("[ERROR] [VELK_UNKNOWN] unknown:42 unknown | params: p | msg: m");
        QTest::newRow("Windows path keeps its last component")
            << int(INFO) << QByteArray("QT") << QByteArray("C:\\work\\src\\Net.cpp") << QByteArray("f")
            << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("[INFO] [QT] Net.cpp:42 f | params: a | msg: b");
        QTest::newRow("path ending in a separator is written whole")
            << int(INFO) << QByteArray("QT") << QByteArray("src/dir/") << QByteArray("f") << QStringLiteral("a")
            << QStringLiteral("b") << QStringLiteral("[INFO] [QT] src/dir/:42 f | params: a | msg: b");
        QTest::newRow("Chinese texts stay UTF-8")
            << int(INFO) << QByteArray("VELK_WIN") << QByteArray("路网.cpp") << QByteArray("打开")
            << QStringLiteral("路网=示例") << QStringLiteral("打开路网成功")
            << QStringLiteral("[INFO] [VELK_WIN] 路网.cpp:42 打开 | params: 路网=示例 | msg: 打开路网成功");
        QTest::newRow("unknown level is written as INFO")
            << 7 << QByteArray("VELK_WIN") << QByteArray("a.cpp") << QByteArray("f") << QStringLiteral("p")
            << QStringLiteral("m") << QStringLiteral("[INFO] [VELK_WIN] a.cpp:42 f | params: p | msg: m");
    }

    void lineFormat()
    {
        QFETCH(int, level);
        QFETCH(QByteArray, module);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, function);
        QFETCH(QString, params);
        QFETCH(QString, msg);
        QFETCH(QString, record);

        QTemporaryDir appDir;
        VelkLogger* logger = startLogger(appDir);
        const QDateTime before = QDateTime::currentDateTime();
        logger->write(static_cast<VelkLogLevel>(level), module.isNull() ? nullptr : module.constData(),
                      file.isNull() ? nullptr : file.constData(), 42,
                      function.isNull() ? nullptr : function.constData(), params, msg);
        const QDateTime after = QDateTime::currentDateTime();
        const QStringList lines = stopAndReadLines(logger, appDir);

        QCOMPARE(lines.size(), 1);
        const QRegularExpressionMatch match = kLinePattern.match(lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
        const QDateTime time = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        QVERIFY2(time >= before && time <= after, qPrintable(match.captured(1)));
        QCOMPARE(match.captured(2), record);
    }

    void levelGate()
    {
        QTemporaryDir appDir;
        VelkLogger* logger = startLogger(appDir);
        QCOMPARE(logger->minLevel(), INFO);
        QVERIFY(logger->shouldLog(INFO));
        QVERIFY(!logger->shouldLog(DEBUG));

        logger->setMinLevel(DEBUG);
        QVERIFY(!logger->shouldLog(DEBUG));
        logger->write(DEBUG, "M", "a.cpp", 1, "f", QString(), QStringLiteral("debug at minimum debug"));
        logger->write(INFO, "M", "a.cpp", 1, "f", QString(), QStringLiteral("info at minimum debug"));

        logger->setMinLevel(ERROR);
        QVERIFY(!logger->shouldLog(WARNING));
        QVERIFY(logger->shouldLog(ERROR));
        logger->write(WARNING, "M", "a.cpp", 1, "f", QString(), QStringLiteral("warning at minimum error"));
        logger->write(ERROR, "M", "a.cpp", 1, "f", QString(), QStringLiteral("error at minimum error"));
        logger->writeFormatted(WARNING, "M", "a.cpp", 1, "f", "{} formatted", {});

        const QStringList records = withoutTimes(stopAndReadLines(logger, appDir));
        QCOMPARE(records, QStringList({QStringLiteral("[INFO] [M] a.cpp:1 f | params: - | msg: info at minimum debug"),
                                       QStringLiteral("[ERROR] [M] a.cpp:1 f | params: - | msg: error at minimum error")}));
    }

    void looksLikeFormatString_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isFormat");
        QTest::newRow("empty braces") << QByteArray("{}") << true;
        QTest::newRow("index") << QByteArray("{0}") << true;
        QTest::newRow("format specifier") << QByteArray("x={:.3f}") << true;
        QTest::newRow("after a named field") << QByteArray("{name} {}") << true;
        QTest::newRow("named field") << QByteArray("{name}") << false;
        QTest::newRow("escaped braces") << QByteArray("{{}}") << false;
        QTest::newRow("lone brace") << QByteArray("{") << false;
        QTest::newRow("brace at the end") << QByteArray("a {") << false;
        QTest::newRow("no closing brace") << QByteArray("{0") << false;
        QTest::newRow("no braces") << QByteArray("reason=x") << false;
        QTest::newRow("empty text") << QByteArray() << false;
    }

    void looksLikeFormatString()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isFormat);
        QCOMPARE(VelkLogger::looksLikeFormatString(text.toStdString()), isFormat);
    }

    void formattedMessage_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QVector<VelkLogFormatArg>>("args");
        QTest::addColumn<QString>("msg");

        auto arg = [](std::int32_t kind) {
            VelkLogFormatArg value;
            value.kind = kind;
            return value;
        };
        VelkLogFormatArg three = arg(VelkLogFormatArg::Int64);
        three.value.i64 = 3;
        VelkLogFormatArg minusFour = arg(VelkLogFormatArg::Int64);
        minusFour.value.i64 = -4;
        VelkLogFormatArg five = arg(VelkLogFormatArg::UInt64);
        five.value.u64 = 5;
        VelkLogFormatArg tenth = arg(VelkLogFormatArg::Double);
        tenth.value.d = 0.1;
        VelkLogFormatArg twoAndHalf = arg(VelkLogFormatArg::LongDouble);
        twoAndHalf.value.d = 2.5;
        VelkLogFormatArg yes = arg(VelkLogFormatArg::Bool);
        yes.value.b = true;
        VelkLogFormatArg letter = arg(VelkLogFormatArg::Char);
        letter.value.c = 'x';
        VelkLogFormatArg address = arg(VelkLogFormatArg::Pointer);
        address.value.p = reinterpret_cast<const void*>(quintptr(0x1f));
        VelkLogFormatArg abc = arg(VelkLogFormatArg::String);
        abc.text = "abc";
        VelkLogFormatArg chinese = arg(VelkLogFormatArg::String);
        chinese.text = "路网";
        const VelkLogFormatArg unknown = arg(9);

        QTest::newRow("one integer") << QByteArray("{} items") << argsOf({three})
                                     << QStringLiteral("3 items");
        QTest::newRow("every kind")
            << QByteArray("{} {} {} {} {} {} {} {} {}")
            << argsOf({chinese, minusFour, five, tenth, twoAndHalf, yes, letter, address, unknown})
            << QStringLiteral("路网 -4 5 0.1 2.5 true x 0x1f ");
        QTest::newRow("missing argument")
            << QByteArray("{} {}") << argsOf({abc})
            << QStringLiteral("{} {} [format_error: argument not found] | args: \"abc\"");
        QTest::newRow("missing argument, every kind listed")
            << QByteArray("{} {} {} {} {} {} {} {} {} {}")
            << argsOf({abc, minusFour, five, tenth, twoAndHalf, yes, letter, address, unknown})
            << QStringLiteral("{} {} {} {} {} {} {} {} {} {} [format_error: argument not found] | args: "
                              "\"abc\", -4, 5, 0.1, 2.5, true, 'x', 0x1f, <unknown>");
        QTest::newRow("no arguments at all")
            << QByteArray("{}") << argsOf({})
            << QStringLiteral("{} [format_error: argument not found]");
    }

    void formattedMessage()
    {
        QFETCH(QByteArray, format);
        QFETCH(QVector<VelkLogFormatArg>, args);
        QFETCH(QString, msg);

        QTemporaryDir appDir;
        VelkLogger* logger = startLogger(appDir);
        logger->writeFormatted(INFO, "VELK_WIN", "a.cpp", 7, "f", format.toStdString(), args);
        const QStringList records = withoutTimes(stopAndReadLines(logger, appDir));
        QCOMPARE(records, QStringList(QStringLiteral("[INFO] [VELK_WIN] a.cpp:7 f | params: - | msg: ") + msg));
    }

    void logSafely_data()
    {
        QTest::addColumn<bool>("firstIsQString");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("fields");

        QTest::newRow("format string gets the second as argument")
            << true << QStringLiteral("id={}") << QStringLiteral("7") << QStringLiteral("params: - | msg: id=7");
        QTest::newRow("format string given as const char*")
            << false << QStringLiteral("id={}") << QStringLiteral("7") << QStringLiteral("params: - | msg: id=7");
        QTest::newRow("plain first text is the params field")
            << true << QStringLiteral("reason=x") << QStringLiteral("failed")
            << QStringLiteral("params: reason=x | msg: failed");
        QTest::newRow("plain first text given as const char*")
            << false << QStringLiteral("reason=x") << QStringLiteral("failed")
            << QStringLiteral("params: reason=x | msg: failed");
        QTest::newRow("named field is not a format")
            << true << QStringLiteral("{name}") << QStringLiteral("v") << QStringLiteral("params: {name} | msg: v");
        QTest::newRow("Chinese argument")
            << false << QStringLiteral("打开{}") << QStringLiteral("路网") << QStringLiteral("params: - | msg: 打开路网");
    }

    void logSafely()
    {
        QFETCH(bool, firstIsQString);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, fields);

        QTemporaryDir appDir;
        VelkLogger* logger = startLogger(appDir);
        const QByteArray firstUtf8 = first.toUtf8();
        const QByteArray secondUtf8 = second.toUtf8();
        if (firstIsQString)
            VelkLogger::logSafely(*logger, INFO, "VELK_WIN", "a.cpp", 3, "f", first, secondUtf8.constData());
        else
            VelkLogger::logSafely(*logger, INFO, "VELK_WIN", "a.cpp", 3, "f", firstUtf8.constData(), second);
        // Suppressed levels never reach the file.
        VelkLogger::logSafely(*logger, DEBUG, "VELK_WIN", "a.cpp", 3, "f", first, secondUtf8.constData());
        const QStringList records = withoutTimes(stopAndReadLines(logger, appDir));
        QCOMPARE(records, QStringList(QStringLiteral("[INFO] [VELK_WIN] a.cpp:3 f | ") + fields));
    }

    void compatibleFailureRecord()
    {
        QTemporaryDir appDir;
        VelkLogger* logger = startLogger(appDir);
        logger->writeCompatibleFailure(WARNING, "VELK_MODEL", "m.cpp", 9, "f", "bad cast");
        logger->writeCompatibleFailure(WARNING, "VELK_MODEL", "m.cpp", 9, "f", nullptr);
        logger->writeCompatibleFailure(DEBUG, "VELK_MODEL", "m.cpp", 9, "f", "never written");
        const QStringList records = withoutTimes(stopAndReadLines(logger, appDir));
        const QString strHead = QStringLiteral("[WARNING] [VELK_MODEL] m.cpp:9 f | params: logger=VelkLogger | msg: ");
        QCOMPARE(records, QStringList({strHead + QStringLiteral("VelkLogger failed to format log arguments: bad cast"),
                                       strHead + QStringLiteral("VelkLogger failed to format log arguments: unknown exception")}));
    }

    void removeExpiredLogFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        // Start 2024-03-20 12:00:00, so the cut-off is 2024-03-13 12:00:00.
        QTest::newRow("more than seven days back, third file") << QStringLiteral("20240312_080000_3.log") << false;
        QTest::newRow("one second before the cut-off") << QStringLiteral("20240313_115959_1.log") << false;
        QTest::newRow("exactly at the cut-off") << QStringLiteral("20240313_120000_1.log") << true;
        QTest::newRow("within seven days") << QStringLiteral("20240319_100000_2.log") << true;
        QTest::newRow("stamp alone") << QStringLiteral("20240101_000000.log") << false;
        QTest::newRow("stamp followed by a dot") << QStringLiteral("20240101_000000.old.log") << false;
        QTest::newRow("16th character neither _ nor .") << QStringLiteral("20240101_000000x1.log") << true;
        QTest::newRow("name shorter than the stamp") << QStringLiteral("2024010.log") << true;
        QTest::newRow("not a stamp") << QStringLiteral("notes.log") << true;
        QTest::newRow("impossible time") << QStringLiteral("20240101_250000_1.log") << true;
        QTest::newRow("other extension") << QStringLiteral("20240101_000000_1.txt") << true;
    }

    void removeExpiredLogFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        QTemporaryDir logDir;
        const QString strPath = logDir.filePath(name);
        touch(strPath);
        const QDateTime start(QDate(2024, 3, 20), QTime(12, 0, 0));
        VelkLogger::removeExpiredLogFiles(logDir.path(), start);
        QCOMPARE(QFileInfo::exists(strPath), kept);
    }

    void removeExpiredLogFilesByNameOnly()
    {
        QTemporaryDir logDir;
        const QDir dir(logDir.path());
        const QDateTime start(QDate(2024, 3, 20), QTime(12, 0, 0));
        // A recent name on an old file stays; the file's own time is not consulted.
        touch(dir.filePath(QStringLiteral("20240319_100000_1.log")));
        QFile recentName(dir.filePath(QStringLiteral("20240319_100000_1.log")));
        QVERIFY(recentName.open(QIODevice::Append));
        QVERIFY(recentName.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
        recentName.close();
        // Links and folders with expired names are not plain files.
        touch(dir.filePath(QStringLiteral("target.txt")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("target.txt")), dir.filePath(QStringLiteral("20240101_000000_1.log"))));
        QVERIFY(dir.mkdir(QStringLiteral("20240101_000000_2.log")));

        VelkLogger::removeExpiredLogFiles(logDir.path(), start);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("20240319_100000_1.log"))));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("20240101_000000_1.log"))).isSymLink());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("20240101_000000_2.log"))).isDir());
    }

    void startRemovesExpiredFiles()
    {
        QTemporaryDir appDir;
        QVERIFY(QDir(appDir.path()).mkpath(QStringLiteral("Log")));
        const QDateTime now = QDateTime::currentDateTime();
        const QString strOld = appDir.filePath(QStringLiteral("Log/") + stamp(now.addDays(-8)) + QStringLiteral("_3.log"));
        const QString strRecent = appDir.filePath(QStringLiteral("Log/") + stamp(now.addDays(-6)) + QStringLiteral("_1.log"));
        touch(strOld);
        touch(strRecent);

        VelkLogger* logger = startLogger(appDir);
        stopAndReadLines(logger, appDir);
        QVERIFY(!QFileInfo::exists(strOld));
        QVERIFY(QFileInfo::exists(strRecent));
    }

    void shutdownWritesQueueAndEndsOutput()
    {
        QTemporaryDir appDir;
        VelkLogger* logger = startLogger(appDir);
        // More records than the queue holds: writers wait, nothing is lost.
        constexpr int kRecords = 20000;
        for (int i = 0; i < kRecords; ++i)
            logger->write(INFO, "M", "a.cpp", i, "f", QString(), QString::number(i));
        logger->shutdownForProcessExit();
        logger->write(ERROR, "M", "a.cpp", 0, "f", QString(), QStringLiteral("after shut-down"));
        logger->flush();
        logger->shutdownForProcessExit();
        logger->setMinLevel(WARNING);

        const QStringList records = withoutTimes(stopAndReadLines(logger, appDir));
        QCOMPARE(records.size(), kRecords);
        for (int i = 0; i < kRecords; ++i) {
            const QString expected = QStringLiteral("[INFO] [M] a.cpp:%1 f | params: - | msg: %1").arg(i);
            if (records.at(i) != expected)
                QFAIL(qPrintable(QStringLiteral("record %1 is \"%2\"").arg(i).arg(records.at(i))));
        }
    }

    void threadsKeepTheirOwnOrder()
    {
        QTemporaryDir appDir;
        VelkLogger* logger = startLogger(appDir);
        constexpr int kThreads = 4;
        constexpr int kPerThread = 2000;
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            writers.emplace_back([logger, t] {
                for (int i = 0; i < kPerThread; ++i)
                    logger->write(INFO, "M", "a.cpp", t, "f", QString(), QString::number(i));
            });
        }
        for (std::thread& writer : writers)
            writer.join();

        const QStringList records = withoutTimes(stopAndReadLines(logger, appDir));
        QCOMPARE(records.size(), kThreads * kPerThread);
        QVector<int> next(kThreads, 0);
        const QRegularExpression pattern(QStringLiteral(R"(^\[INFO\] \[M\] a\.cpp:(\d+) f \| params: - \| msg: (\d+)$)"));
        for (const QString& record : records) {
            const QRegularExpressionMatch match = pattern.match(record);
            QVERIFY2(match.hasMatch(), qPrintable(record));
            const int thread = match.captured(1).toInt();
            QCOMPARE(match.captured(2).toInt(), next[thread]);
            ++next[thread];
        }
    }

    // Last: shuts the process logger down.
    void qtMessagesReachTheProcessLogger()
    {
        VelkLogger& logger = VelkLogger::instance();
        QCOMPARE(&VelkLogger::instance(), &logger);
        logger.setConsoleOutputEnabled(false);
        const QString strAppDir = QuorelTest::sandbox()->appDir();
        QCOMPARE(QFileInfo(logger.logFilePath()).absolutePath(), QDir(strAppDir + QStringLiteral("Log")).absolutePath());

        const QtMessageHandler previous = VelkLogger::installQtMessageHandler();
        const QLoggingCategory category("quorel.storage");
        qWarning("plain warning");
        qCWarning(category, "categorised warning");
        qInfo("an info");
        qDebug("a debug message");
        qCritical("a critical message");
        VelkLogger::removeQtMessageHandler();
        qInstallMessageHandler(previous);
        QTest::ignoreMessage(QtWarningMsg, "after removal");
        qWarning("after removal");

        logger.shutdownForProcessExit();
        logger.write(ERROR, "M", "a.cpp", 1, "f", QString(), QStringLiteral("after shut-down"));
        logger.shutdownForProcessExit();

        QFile file(logger.logFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        QVERIFY(content.startsWith(kByteOrderMark));
        const QStringList records = withoutTimes(QString::fromUtf8(content.mid(kByteOrderMark.size()))
                                                     .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
        const QStringList expected = {
            QStringLiteral(R"(^\[WARNING\] \[QT\] \S+:\d+ .+ \| params: - \| msg: plain warning$)"),
            QStringLiteral(R"(^\[WARNING\] \[QT\] \S+:\d+ .+ \| params: category=quorel\.storage \| msg: categorised warning$)"),
            QStringLiteral(R"(^\[INFO\] \[QT\] \S+:\d+ .+ \| params: - \| msg: an info$)"),
            QStringLiteral(R"(^\[ERROR\] \[QT\] \S+:\d+ .+ \| params: - \| msg: a critical message$)"),
        };
        QCOMPARE(records.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(QRegularExpression(expected.at(i)).match(records.at(i)).hasMatch(), qPrintable(records.at(i)));
    }
};

QUOREL_TEST_MAIN(TestVelkLogger)
#include "tst_VelkLogger.moc"
