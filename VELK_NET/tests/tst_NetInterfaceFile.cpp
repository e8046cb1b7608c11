// An empty network file from the templates (chosen by language and database
// version, written whole or not at all, owner read-write, the folder left as
// it is) and screen recording through a fake ffmpeg on the search path.

#include "tst_api_fixture.h"

#include "VELK_NET/common/netTextTable.h"
#include "platform/velksupport/JsonConfig.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>

using namespace ApiFixture;

namespace {

const QString kTemplates = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V");

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program named ffmpeg that notes its arguments, writes the file named
// last and ends when it reads one character on its input.
class FakeRecorder
{
public:
    FakeRecorder()
    {
        mOldPath = qgetenv("PATH");
        QFile script(mDir.filePath(QStringLiteral("ffmpeg")));
        script.open(QIODevice::WriteOnly);
        QTextStream(&script) << "#!/bin/sh\n"
                             << "printf '%s\\n' \"$@\" > '" << argumentsPath() << "'\n"
                             << "for last in \"$@\"; do :; done\n"
                             << "echo recording > \"$last\"\n"
                             << "head -c 1 > '" << inputPath() << "'\n";
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~FakeRecorder() { qputenv("PATH", mOldPath); }
    void install() { qputenv("PATH", QFile::encodeName(mDir.path()) + ':' + mOldPath); }
    void hideAll() { qputenv("PATH", QFile::encodeName(mDir.filePath(QStringLiteral("nothing-here")))); }
    QString argumentsPath() const { return mDir.filePath(QStringLiteral("arguments")); }
    QString inputPath() const { return mDir.filePath(QStringLiteral("input")); }
    QStringList arguments() const
    {
        return QString::fromUtf8(contentOf(argumentsPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir mDir;
    QByteArray mOldPath;
};

} // namespace

class TestNetInterfaceFile : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gJsonConfig = QJsonObject(); }

    void createEmptyNetFile_template_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("form");
        QTest::newRow("no language, version 5") << QString() << 5 << "2.1.1";
        QTest::newRow("Chinese, version 5") << "zh_CN" << 5 << "2.1.1";
        QTest::newRow("English, version 5") << "en_US" << 5 << "3.0.0";
        // The release has no templates of its own: the fullest multi-network one.
        QTest::newRow("English, version 6: the multi-network form") << "en_US" << 6 << "4.1_V6.0.0";
    }
    void createEmptyNetFile_template()
    {
        QFETCH(QString, language);
        QFETCH(int, version);
        QFETCH(QString, form);
        if (!language.isEmpty())
            gJsonConfig.insert(QStringLiteral("__language"), language);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.velk"));
        const QFile::Permissions folderBefore = QFileInfo(dir.path()).permissions();
        NetInterfaceBaseImpl net;
        const QByteArray expected = contentOf(kTemplates + form);
        const bool written = net.createEmptyNetFile(path, version);
        // Without that template nothing can be written.
        QCOMPARE(written, !expected.isEmpty());
        QCOMPARE(QFile::exists(path), written);
        if (written) {
            QCOMPARE(contentOf(path), expected);
            QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup),
                     QFile::Permissions());
            QVERIFY(QFileInfo(path).permissions() & QFile::WriteOwner);
        }
        QCOMPARE(QFileInfo(dir.path()).permissions(), folderBefore);
    }

    void createEmptyNetFile_replacesOnlyWhenComplete()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.velk"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("a longer file than nothing, but no network");
        old.close();
        NetInterfaceBaseImpl net;
        // A version without its template: the old file stays as it was.
        if (contentOf(kTemplates + QStringLiteral("6.0.0")).isEmpty()) {
            QVERIFY(!net.createEmptyNetFile(path, 6));
            QCOMPARE(contentOf(path), QByteArray("a longer file than nothing, but no network"));
        }
        QVERIFY(net.createEmptyNetFile(path, 5));
        QCOMPARE(contentOf(path), contentOf(kTemplates + QStringLiteral("2.1.1")));
        // Only the file itself remains in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.velk")});
    }

    void createEmptyNetFile_unwritableTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("a folder that does not exist") << "missing/net.velk";
        QTest::newRow("a folder in the file's place") << "taken";
        QTest::newRow("no file name") << "";
    }
    void createEmptyNetFile_unwritableTarget()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
        NetInterfaceBaseImpl net;
        QVERIFY(!net.createEmptyNetFile(target.isEmpty() ? dir.path() + QLatin1Char('/') : dir.filePath(target), 5));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken"))).isDir());
    }

    void recording_withTheRecorderOnThePath()
    {
        FakeRecorder recorder;
        recorder.install();
        const QByteArray oldDisplay = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":5");
        TestRoot root;
        QMainWindow window;
        window.setGeometry(10, 20, 641, 481);
        root.gui.window = &window;
        QTemporaryDir videos;
        NetInterfaceBaseImpl net;
        QCOMPARE(net.Recordvideo(videos.path()), netTextTable()[74]);
        // One recorder at a time: a second start is refused and the first goes on.
        QCOMPARE(net.Recordvideo(videos.path()), QString());
        QCOMPARE(net.stopScreenRecording(), netTextTable()[75]);
        qputenv("DISPLAY", oldDisplay);

        QCOMPARE(contentOf(recorder.inputPath()), QByteArray("q"));
        const QStringList arguments = recorder.arguments();
        QCOMPARE(arguments.size(), 19);
        const QRect area = window.frameGeometry();
        QCOMPARE(arguments.mid(0, 7),
                 (QStringList{"-f", "x11grab", "-framerate", "144", "-video_size",
                              QStringLiteral("%1x%2").arg(area.width() / 2 * 2).arg(area.height() / 2 * 2), "-i"}));
        QCOMPARE(arguments.at(7), QStringLiteral(":5+%1,%2").arg(area.x()).arg(area.y()));
        QCOMPARE(arguments.mid(8, 10), (QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                                    "-b:v", "150M", "-g", "30"}));
        const QFileInfo output(arguments.last());
        QCOMPARE(output.absolutePath(), QFileInfo(videos.path()).absoluteFilePath());
        QVERIFY(QRegularExpression(QStringLiteral("^video_\\d{8}-\\d{6}\\.mkv$")).match(output.fileName()).hasMatch());
        QVERIFY(output.exists());
    }

    void recording_withoutTheRecorder()
    {
        FakeRecorder recorder;
        recorder.hideAll();
        QTemporaryDir videos;
        NetInterfaceBaseImpl net;
        QCOMPARE(net.Recordvideo(videos.path()), QString());
        QVERIFY(QDir(videos.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(net.stopScreenRecording(), netTextTable()[75]);
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceFile)
#include "tst_NetInterfaceFile.moc"
