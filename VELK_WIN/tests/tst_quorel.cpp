#include "platform/velksupport/NativeLibrary.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace {

// What stands in the temporary program folder under the user-interface
// library's file name.
enum class Library { None, Real, Fake, Garbage, WithoutFactory };

constexpr char kLoadFailed[] = "加载动态库失败";

} // namespace

Q_DECLARE_METATYPE(Library)

// The embedding entry, run in a host program copied into a temporary program
// folder, since the entry looks for the library beside the running program.
class TestQuorel : public QObject
{
    Q_OBJECT

private slots:
    void embeddingEntry_data()
    {
        QTest::addColumn<Library>("library");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("expectedWindow");
        QTest::addColumn<bool>("expectLoadFailure");

        QTest::newRow("user interface present") << Library::Real << "string" << "window " << false;
        QTest::newRow("string form takes the argv factory with an empty list")
            << Library::Fake << "string" << "window classFactoryWithArgv argc=0 argv=terminated" << false;
        QTest::newRow("one argument takes the plain factory")
            << Library::Fake << "argc1" << "window classFactory show=0" << false;
        QTest::newRow("several arguments are passed on")
            << Library::Fake << "argc3" << "window classFactoryWithArgv argc=3 argv=terminated" << false;
        QTest::newRow("no library") << Library::None << "string" << "null" << false;
        QTest::newRow("library that cannot be loaded") << Library::Garbage << "string" << "null" << true;
        QTest::newRow("library without the factory") << Library::WithoutFactory << "string" << "null" << false;
    }

    void embeddingEntry()
    {
        QFETCH(Library, library);
        QFETCH(QString, mode);
        QFETCH(QString, expectedWindow);
        QFETCH(bool, expectLoadFailure);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString strProbe = folder.filePath(QStringLiteral("quorel_probe"));
        QVERIFY(QFile::copy(QStringLiteral(QUOREL_PROBE), strProbe));
        const QString strLibrary = NativeLibrary::pathInFolder(folder.path(), QStringLiteral("VELK_WIN.dll"));
        switch (library) {
        case Library::None:
            break;
        case Library::Real:
            QVERIFY(QFile::link(QStringLiteral(QUOREL_WIN_LIBRARY), strLibrary));
            break;
        case Library::Fake:
            QVERIFY(QFile::link(QStringLiteral(QUOREL_FAKE_WIN_LIBRARY), strLibrary));
            break;
        case Library::Garbage: {
            QFile file(strLibrary);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a shared library");
            break;
        }
        case Library::WithoutFactory:
            QVERIFY(QFile::link(QStringLiteral(QUOREL_LIBRARY_WITHOUT_FACTORY), strLibrary));
            break;
        }

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(QUOREL_BIN_DIR));
        probe.setProcessEnvironment(env);
        probe.start(strProbe, {mode});
        QVERIFY(probe.waitForFinished(120000));
        const QString strOut = QString::fromUtf8(probe.readAllStandardOutput());
        const QString strErr = QString::fromUtf8(probe.readAllStandardError());
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, qPrintable(strErr));

        const QStringList lines = strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        if (expectedWindow.endsWith(QLatin1Char(' ')))
            QVERIFY2(lines.at(0).startsWith(expectedWindow), qPrintable(strOut));
        else
            QCOMPARE(lines.at(0), expectedWindow);
        // Only the real main window publishes the root interface.
        QCOMPARE(lines.at(1), QString::fromLatin1(library == Library::Real ? "root" : "no root"));
        QCOMPARE(strErr.contains(QString::fromUtf8(kLoadFailed)), expectLoadFailure);
        // The entry names the file it looks for on the debug stream.
        QVERIFY2(strErr.contains(QStringLiteral("/libVELK_WIN.so")), qPrintable(strErr));
    }
};

QUOREL_TEST_MAIN(TestQuorel)
#include "tst_quorel.moc"
