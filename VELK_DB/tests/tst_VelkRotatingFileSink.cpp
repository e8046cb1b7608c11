#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/VelkRotatingFileSink.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <spdlog/pattern_formatter.h>

#include <memory>

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
const QString kBaseName = QStringLiteral("20240101_120000");

// A sink as the logger sets it up: the record text followed by CR LF.
std::unique_ptr<VelkRotatingFileSink> makeSink(const QString& folder, quint64 maxFileSize)
{
    auto sink = std::make_unique<VelkRotatingFileSink>(folder, kBaseName, maxFileSize);
    sink->set_formatter(std::make_unique<spdlog::pattern_formatter>("%v", spdlog::pattern_time_type::local,
                                                                    std::string("\r\n")));
    return sink;
}

void writeRecord(VelkRotatingFileSink& sink, const QByteArray& text)
{
    const std::string record = text.toStdString();
    sink.log(spdlog::details::log_msg("test", spdlog::level::info, record));
}

QString fileName(int index)
{
    return QStringLiteral("%1_%2.log").arg(kBaseName).arg(index);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every "*.log" file of folder, in name order, as its content.
QList<QByteArray> logFiles(const QString& folder)
{
    QList<QByteArray> contents;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name))
        contents << readFile(dir.filePath(name));
    return contents;
}

} // namespace

class TestVelkRotatingFileSink : public QObject
{
    Q_OBJECT

private slots:
    void rotation_data()
    {
        QTest::addColumn<quint64>("maxFileSize");
        QTest::addColumn<QList<QByteArray>>("records");
        QTest::addColumn<QList<QByteArray>>("files");

        // Records of 8 characters take 10 bytes with CR LF; 23 bytes hold the mark and two of them.
        const QByteArray a("aaaaaaaa"), b("bbbbbbbb"), c("cccccccc");
        const QByteArray longRecord(38, 'L');
        const QByteArray bom = kByteOrderMark;
        QTest::newRow("a file may end exactly at the limit")
            << quint64(23) << QList<QByteArray>{a, b, c}
            << QList<QByteArray>{bom + a + "\r\n" + b + "\r\n", bom + c + "\r\n"};
        QTest::newRow("one byte less moves the second record on")
            << quint64(22) << QList<QByteArray>{a, b, c}
            << QList<QByteArray>{bom + a + "\r\n", bom + b + "\r\n", bom + c + "\r\n"};
        QTest::newRow("a record longer than the limit goes whole into a fresh file")
            << quint64(23) << QList<QByteArray>{a, longRecord, b}
            << QList<QByteArray>{bom + a + "\r\n", bom + longRecord + "\r\n", bom + b + "\r\n"};
        QTest::newRow("a long first record stays in the first file")
            << quint64(23) << QList<QByteArray>{longRecord}
            << QList<QByteArray>{bom + longRecord + "\r\n"};
        QTest::newRow("limit 0 never moves on")
            << quint64(0) << QList<QByteArray>{a, longRecord, b, c}
            << QList<QByteArray>{bom + a + "\r\n" + longRecord + "\r\n" + b + "\r\n" + c + "\r\n"};
        QTest::newRow("limit below the byte-order mark: one record a file")
            << quint64(1) << QList<QByteArray>{a, b}
            << QList<QByteArray>{bom + a + "\r\n", bom + b + "\r\n"};
    }

    void rotation()
    {
        QFETCH(quint64, maxFileSize);
        QFETCH(QList<QByteArray>, records);
        QFETCH(QList<QByteArray>, files);

        QTemporaryDir folder;
        {
            auto sink = makeSink(folder.path(), maxFileSize);
            for (const QByteArray& record : records)
                writeRecord(*sink, record);
        }
        QCOMPARE(logFiles(folder.path()), files);
        QVERIFY(QFileInfo::exists(QDir(folder.path()).filePath(fileName(files.size()))));
    }

    void existingFilesAreContinued()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QByteArray full = kByteOrderMark + QByteArray(20, 'x') + "\r\n";   // 25 bytes
        const QByteArray partial = kByteOrderMark + "old-rec\r\n";               // 12 bytes
        for (const auto& [name, content] : {std::pair{fileName(1), full}, std::pair{fileName(2), partial}}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        {
            auto sink = makeSink(folder.path(), 23);
            writeRecord(*sink, "new-rec1");   // 12 + 10 = 22: still file 2
            writeRecord(*sink, "new-rec2");   // 22 + 10 > 23: file 3
        }
        QCOMPARE(logFiles(folder.path()),
                 (QList<QByteArray>{full, partial + "new-rec1\r\n", kByteOrderMark + "new-rec2\r\n"}));
    }

    void flushMakesRecordsVisible()
    {
        QTemporaryDir folder;
        auto sink = makeSink(folder.path(), VelkRotatingFileSink::kDefaultMaxFileSize);
        writeRecord(*sink, "flushed");
        sink->flush();
        QCOMPARE(readFile(QDir(folder.path()).filePath(fileName(1))), kByteOrderMark + "flushed\r\n");
    }

    void unopenableFileThrows()
    {
        QTemporaryDir folder;
        const QString strBlocker = QDir(folder.path()).filePath(QStringLiteral("plain-file"));
        QFile blocker(strBlocker);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A folder below a plain file can be neither created nor opened.
        QVERIFY_EXCEPTION_THROWN(makeSink(strBlocker + QStringLiteral("/Log"), 23), spdlog::spdlog_ex);
    }
};

QUOREL_TEST_MAIN(TestVelkRotatingFileSink)
#include "tst_VelkRotatingFileSink.moc"
