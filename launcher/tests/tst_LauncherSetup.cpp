#include "tst_launcher_fixture.h"

#include <QtCore/QDirIterator>

using namespace LauncherTest;

class TestLauncherSetup : public QObject
{
    Q_OBJECT

private:
    // The probe copied into a program folder with the translation files.
    static void placeTranslations(const ProgramFolder& folder)
    {
        QFile::copy(QStringLiteral(PRODUCT_TRANSLATION), folder.file(QStringLiteral("QUOREL_en.qm")));
        QDir().mkpath(folder.file(QStringLiteral("plugins/translations")));
        QDirIterator qtFiles(QStringLiteral(QUOREL_BIN_DIR "/plugins/translations"), {QStringLiteral("*.qm")});
        while (qtFiles.hasNext()) {
            qtFiles.next();
            QFile::copy(qtFiles.filePath(), folder.file(QStringLiteral("plugins/translations/") + qtFiles.fileName()));
        }
    }

    static QString valueOf(const Run& run, const QString& strKey)
    {
        for (const QString& strLine : run.out.split(QLatin1Char('\n'))) {
            if (strLine.startsWith(strKey + QLatin1Char(' ')))
                return strLine.mid(strKey.size() + 1);
        }
        return QStringLiteral("<missing>");
    }

private slots:
    void translators_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("qt");
        QTest::newRow("english") << QByteArray(R"({"__language": "en"})") << "New accident zone" << "Cancel";
        QTest::newRow("chinese") << QByteArray(R"({"__language": "zh_CN"})") << "新建事故区" << "取消";
        QTest::newRow("no language key") << QByteArray(R"({"__dbdriver": "QSQLITE"})") << "新建事故区" << "取消";
        QTest::newRow("no configuration") << QByteArray() << "新建事故区" << "取消";
    }

    void translators()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, product);
        QFETCH(QString, qt);
        if (!QFileInfo::exists(QStringLiteral(QUOREL_BIN_DIR "/plugins/translations/qt_zh_CN.qm")))
            QSKIP("Qt's Chinese translations (qttranslations5-l10n) are not installed");
        ProgramFolder folder{QStringLiteral(LAUNCHER_PROBE)};
        placeTranslations(folder);
        if (!config.isEmpty())
            folder.writeConfig(config);
        const Run run = folder.run(QStringList());
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(valueOf(run, QStringLiteral("product")), product);
        QCOMPARE(valueOf(run, QStringLiteral("qt")), qt);
    }

    void applicationAndFolders()
    {
        ProgramFolder folder{QStringLiteral(LAUNCHER_PROBE)};
        QDir().mkpath(folder.file(QStringLiteral("plugins")));
        // Started through a bare file name, the base folder is the current one.
        const Run bare = folder.run({QStringLiteral("-c"), QStringLiteral("exec -a launcher_probe ./launcher_probe")},
                                    QProcessEnvironment(), QStringLiteral("/bin/bash"));
        QCOMPARE(bare.exitCode, 3);
        QCOMPARE(valueOf(bare, QStringLiteral("appDir")), QStringLiteral("./"));
        QCOMPARE(valueOf(bare, QStringLiteral("pluginPath")), QStringLiteral("yes"));

        const Run full = folder.run(QStringList());
        QCOMPARE(valueOf(full, QStringLiteral("appDir")), folder.path() + QLatin1Char('/'));
        QCOMPARE(valueOf(full, QStringLiteral("organisation")), QStringLiteral("dazavovedozed QUOREL"));
        QCOMPARE(valueOf(full, QStringLiteral("scale")), QStringLiteral("1"));
    }

    void qtMessagesReachTheLogAfterLaunch()
    {
        ProgramFolder folder{QStringLiteral(LAUNCHER_PROBE)};
        const Run run = folder.run(QStringList());
        QCOMPARE(run.exitCode, 3);
        // Routed into the logger, not to the error stream.
        QVERIFY2(!run.err.contains(QStringLiteral("probe warning")), qPrintable(run.err));
        const QStringList logs = QDir(folder.file(QStringLiteral("Log"))).entryList({QStringLiteral("*.log")});
        QCOMPARE(logs.size(), 1);
        QFile log(folder.file(QStringLiteral("Log/") + logs.first()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString strLog = QString::fromUtf8(log.readAll());
        QVERIFY2(strLog.contains(QStringLiteral("[QT]")), qPrintable(strLog));
        QVERIFY2(strLog.contains(QStringLiteral("| params: category=quorel.probe | msg: probe warning")), qPrintable(strLog));
        QVERIFY2(strLog.contains(QStringLiteral("| params: - | msg: plain warning")), qPrintable(strLog));
    }

    void aFailedLaunchEndsTheLoopWithAFailure()
    {
        ProgramFolder folder{QStringLiteral(LAUNCHER_PROBE)};
        const Run run = folder.run(QStringList(), environment(QStringLiteral("PROBE_FAIL")));
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
    }
};

QUOREL_TEST_MAIN(TestLauncherSetup)
#include "tst_LauncherSetup.moc"
