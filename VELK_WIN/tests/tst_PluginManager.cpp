#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/plugins/PluginManager.h"

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/FileHelper.h"

#include "tst_shell_fixture.h"

#include <QtCore/QLibrary>

using namespace ShellTest;

namespace {

const QString kAccepting = QStringLiteral(SHELL_ACCEPTING_PLUGIN);
const QString kRefusing = QStringLiteral(SHELL_REFUSING_PLUGIN);
const QString kNotAPlugin = QStringLiteral(SHELL_NOT_A_PLUGIN);

using Journal = QStringList* (*)();

// The journal of one library file (each copy keeps its own).
QStringList journalOf(const QString& strPath)
{
    QLibrary library(strPath);
    auto journal = reinterpret_cast<Journal>(library.resolve("shellTestJournal"));
    return journal ? *journal() : QStringList{QStringLiteral("no journal")};
}

// A file in the folder: which built library it is a copy of ("" for text
// that is no library), or a symbolic link to the accepting plug-in.
struct FolderFile
{
    QString relativePath;
    QString source;
    bool symlink = false;
};

// A root interface whose configuration differs from the process configuration.
class ConfigRoot : public VelkInterface
{
public:
    QJsonObject config() override { return QJsonObject{{"marker", "from the root"}}; }
};

} // namespace

Q_DECLARE_METATYPE(QList<FolderFile>)

class TestPluginManager : public QObject
{
    Q_OBJECT

private:
    QString mFolder;
    ConfigRoot mRoot;

    QString fileIn(const QString& strRelative) const { return mFolder + QLatin1Char('/') + strRelative; }

    void place(const QString& strSource, const QString& strRelative)
    {
        const QFileInfo target(fileIn(strRelative));
        QVERIFY(copyLibrary(strSource, target.path(), target.fileName()));
    }

private slots:
    void init()
    {
        // A fresh folder inside the program folder for every case: a loaded
        // library stays loaded, so each case copies its own files.
        static int nCase = 0;
        mFolder = FileHelper::appDir() + QStringLiteral("velkplugins%1").arg(++nCase);
        QDir().mkpath(mFolder);
        gpVelkInterface = &mRoot;
        gpVelkPlugin = nullptr;
        gJsonConfig = QJsonObject();
        clearRegistry();
    }

    void cleanup()
    {
        gpVelkInterface = nullptr;
        gpVelkPlugin = nullptr;
        gJsonConfig = QJsonObject();
    }

    void listing_data()
    {
        QTest::addColumn<QList<FolderFile>>("files");
        QTest::addColumn<QStringList>("expected");   // base name = relative path, in key order

        QTest::newRow("base names drop lib and the suffix")
            << QList<FolderFile>{{"libFerrolinPlugin.so", kAccepting}, {"libRefusingPlugin.so", kRefusing}}
            << QStringList{"FerrolinPlugin=libFerrolinPlugin.so", "RefusingPlugin=libRefusingPlugin.so"};
        QTest::newRow("a later file of the same base name wins")
            << QList<FolderFile>{{"liba.first.so", kAccepting}, {"liba.second.so", kRefusing}}
            << QStringList{"a=liba.second.so"};
        QTest::newRow("the folder's own file wins over a sub-folder's")
            << QList<FolderFile>{{"sub/libx.so", kRefusing}, {"libx.so", kAccepting}}
            << QStringList{"x=libx.so"};
        QTest::newRow("the first sub-folder wins, deeper ones are not searched")
            << QList<FolderFile>{{"B/liby.so", kRefusing}, {"a/liby.so", kAccepting}, {"a/deep/libz.so", kAccepting}}
            << QStringList{"y=a/liby.so"};
        QTest::newRow("libraries without the identity exports, text and links are skipped")
            << QList<FolderFile>{{"libNotAPlugin.so", kNotAPlugin}, {"libtext.so", QString()},
                                 {"liblinked.so", kAccepting, true}, {"other.so", kAccepting}}
            << QStringList{};
    }

    void listing()
    {
        QFETCH(QList<FolderFile>, files);
        QFETCH(QStringList, expected);
        for (const FolderFile& file : files) {
            if (file.symlink) {
                QVERIFY(QFile::link(file.source, fileIn(file.relativePath)));
            } else if (file.source.isEmpty()) {
                writeFile(fileIn(file.relativePath), "not a library");
            } else {
                place(file.source, file.relativePath);
            }
        }
        PluginManager manager(nullptr);
        manager.listCppPlugins(mFolder);
        QStringList listed;
        for (auto it = manager.pluginFiles().cbegin(); it != manager.pluginFiles().cend(); ++it)
            listed << it.key() + QLatin1Char('=') + QDir(mFolder).relativeFilePath(it.value());
        QCOMPARE(listed, expected);
        QVERIFY(manager.loadedPlugins().isEmpty());
    }

    void acceptedPluginIsRegisteredButNotMadeCurrent()
    {
        place(kAccepting, QStringLiteral("libFerrolinPlugin.so"));
        gJsonConfig = QJsonObject{{"marker", "from the host"}};
        PluginManager manager(nullptr);
        StdoutCapture output;
        VelkPlugin* pPlugin = manager.loadCppPlugin(fileIn(QStringLiteral("libFerrolinPlugin.so")));
        const QString strOut = output.text();

        QVERIFY(pPlugin);
        QCOMPARE(strOut, QStringLiteral("loadLib: %1\n"
                                        "loadLib 成功! 准备初始化......\n"
                                        "plug-in init\n"
                                        "初始化成功!\n"
                                        "      gpVelkPlugin->isChecked():true\n")
                             .arg(fileIn(QStringLiteral("libFerrolinPlugin.so"))));
        // Current while it initialises; the caller decides afterwards.
        QCOMPARE(journalOf(fileIn(QStringLiteral("libFerrolinPlugin.so"))),
                 QStringList({QStringLiteral("init current=self library=libFerrolinPlugin.so dir=%1 config=from the host")
                                  .arg(FileHelper::appDir()),
                              QStringLiteral("isChecked")}));
        QVERIFY(!gpVelkPlugin);
        QCOMPARE(manager.currentPlugin(), pPlugin);
        QCOMPARE(manager.loadedPlugins().keys(), QStringList{QStringLiteral("Ferrolin")});
        const LoadedPlugin loaded = manager.loadedPlugins().value(QStringLiteral("Ferrolin"));
        QCOMPARE(loaded.baseName, QStringLiteral("FerrolinPlugin"));
        QCOMPARE(loaded.filePath, fileIn(QStringLiteral("libFerrolinPlugin.so")));
        QCOMPARE(pPlugin->pluginFileName(), QStringLiteral("libFerrolinPlugin.so"));
    }

    void refusedPluginLeavesNoTrace()
    {
        place(kRefusing, QStringLiteral("libRefusingPlugin.so"));
        PluginManager manager(nullptr);
        StdoutCapture output;
        QVERIFY(!manager.loadCppPlugin(fileIn(QStringLiteral("libRefusingPlugin.so"))));
        QVERIFY(output.text().endsWith(QStringLiteral("      gpVelkPlugin->isChecked():false\n")));
        QVERIFY(manager.loadedPlugins().isEmpty());
        QVERIFY(!manager.currentPlugin());
        QVERIFY(!gpVelkPlugin);
        const QStringList journal = journalOf(fileIn(QStringLiteral("libRefusingPlugin.so")));
        QCOMPARE(journal.mid(1), QStringList({"isChecked", "unload current=other", "deleted"}));
    }

    void failuresBeforeThePluginExists_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("withRoot");
        QTest::addColumn<QString>("output");
        QTest::newRow("no root interface to hand over") << "libFerrolinPlugin.so" << false << "loadLib: %1\n";
        QTest::newRow("a library without a factory") << "libNotAPlugin.so" << true << "loadLib: %1\n";
        QTest::newRow("a file that does not load") << "libtext.so" << true << "loadLib: %1\nloadLib 失败！";
    }

    void failuresBeforeThePluginExists()
    {
        QFETCH(QString, file);
        QFETCH(bool, withRoot);
        QFETCH(QString, output);
        place(kAccepting, QStringLiteral("libFerrolinPlugin.so"));
        place(kNotAPlugin, QStringLiteral("libNotAPlugin.so"));
        writeFile(fileIn(QStringLiteral("libtext.so")), "not a library");
        if (!withRoot)
            gpVelkInterface = nullptr;
        PluginManager manager(nullptr);
        StdoutCapture capture;
        QVERIFY(!manager.loadCppPlugin(fileIn(file)));
        QVERIFY2(capture.text().startsWith(output.arg(fileIn(file))), qPrintable(output));
        QVERIFY(manager.loadedPlugins().isEmpty());
    }

    void aPluginOfTheSameNameReplacesTheRegisteredOne()
    {
        place(kAccepting, QStringLiteral("libFerrolinPlugin.so"));
        place(kAccepting, QStringLiteral("libFerrolinCopy.so"));
        PluginManager manager(nullptr);
        VelkPlugin* pFirst = manager.loadCppPlugin(fileIn(QStringLiteral("libFerrolinPlugin.so")));
        gpVelkPlugin = pFirst;
        VelkPlugin* pSecond = manager.loadCppPlugin(fileIn(QStringLiteral("libFerrolinCopy.so")));
        QVERIFY(pFirst && pSecond && pFirst != pSecond);
        QCOMPARE(manager.loadedPlugins().size(), 1);
        QCOMPARE(manager.loadedPlugins().value(QStringLiteral("Ferrolin")).plugin, pSecond);
        // The replaced plug-in is released, not lost.
        QVERIFY(journalOf(fileIn(QStringLiteral("libFerrolinPlugin.so"))).endsWith(QStringLiteral("deleted")));
        QVERIFY(!gpVelkPlugin);
    }

    void registryDefault_data()
    {
        QTest::addColumn<QString>("stored");   // %1: the plug-in folder
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("keptInRegistry");
        const QString strOutside = QStringLiteral("/elsewhere/libFerrolinPlugin.so");
        QTest::newRow("none") << QString() << false << QStringList() << false;
        QTest::newRow("a library outside the program folder")
            << strOutside << false << QStringList{uiTextTable()[389]} << false;
        QTest::newRow("a library in the program folder")
            << "%1/libFerrolinPlugin.so" << true << QStringList() << true;
        QTest::newRow("a file of the program folder that is gone")
            << "%1/libGone.so" << false << QStringList() << true;
    }

    void registryDefault()
    {
        QFETCH(QString, stored);
        QFETCH(bool, loads);
        QFETCH(QStringList, messages);
        QFETCH(bool, keptInRegistry);
        place(kAccepting, QStringLiteral("libFerrolinPlugin.so"));
        const QString strStored = stored.contains(QLatin1String("%1")) ? stored.arg(mFolder) : stored;
        if (!strStored.isEmpty())
            UserRegistry::open()->setValue(QStringLiteral("__pluginlibpath"), strStored);
        MessageRecorder recorder;
        PluginManager manager(nullptr);
        VelkPlugin* pPlugin = manager.loadCppDefaultPlugin();
        QCOMPARE(pPlugin != nullptr, loads);
        QCOMPARE(gpVelkPlugin, pPlugin);
        QCOMPARE(recorder.texts(), messages);
        for (const UiPrompt::Message& box : qAsConst(recorder.messages)) {
            QCOMPARE(box.kind, UiPrompt::Kind::Warning);
            QCOMPARE(box.title, uiTextTable()[383]);
        }
        QCOMPARE(PluginManager::defaultPluginPath(), keptInRegistry ? strStored : QString());
    }

    void namedLoadChoosesTheRegistryDefault()
    {
        place(kAccepting, QStringLiteral("libFerrolinPlugin.so"));
        place(kAccepting, QStringLiteral("libZentV2X.so"));
        PluginManager manager(nullptr);
        manager.loadCppPlugin(mFolder, QStringLiteral("FerrolinPlugin"));
        VelkPlugin* pFerrolin = gpVelkPlugin;
        QVERIFY(pFerrolin);
        // Without a default the last registered plug-in (by name) is current.
        UserRegistry::open()->setValue(QStringLiteral("__pluginlibpath"), fileIn(QStringLiteral("libFerrolinPlugin.so")));
        manager.loadCppPlugin(mFolder, QStringLiteral("ZentV2X"));
        QCOMPARE(manager.loadedPlugins().size(), 1);
        QVERIFY(gpVelkPlugin);
        QCOMPARE(PluginManager::pluginBaseName(gpVelkPlugin->library()), QStringLiteral("ZentV2X"));
    }

    void folderLoadingReportsEachFile()
    {
        place(kRefusing, QStringLiteral("libb.so"));
        place(kAccepting, QStringLiteral("libA.so"));
        PluginManager manager(nullptr);
        StdoutCapture capture;
        manager.loadCppPlugins(mFolder);
        const QStringList reports = capture.text().split(QLatin1Char('\n')).filter(QStringLiteral("loadCppPlugin"));
        QCOMPARE(reports, QStringList({QStringLiteral("loadCppPlugins( %1 )......").arg(mFolder),
                                       QStringLiteral("loadCppPlugin( %1 )......").arg(fileIn(QStringLiteral("libA.so"))),
                                       QStringLiteral("loadCppPlugin end"),
                                       QStringLiteral("loadCppPlugin( %1 )......").arg(fileIn(QStringLiteral("libb.so"))),
                                       QStringLiteral("loadCppPlugin end")}));
        QCOMPARE(manager.loadedPlugins().keys(), QStringList{QStringLiteral("Ferrolin")});
        QCOMPARE(gpVelkPlugin, manager.loadedPlugins().value(QStringLiteral("Ferrolin")).plugin);
    }

    void defaultSetting()
    {
        place(kAccepting, QStringLiteral("libFerrolinPlugin.so"));
        PluginManager manager(nullptr);
        manager.listCppPlugins(mFolder);
        QVERIFY(!manager.setDefaultPlugin(QStringLiteral("NeverListed")));
        QVERIFY(PluginManager::defaultPluginPath().isEmpty());
        QVERIFY(manager.setDefaultPlugin(QStringLiteral("FerrolinPlugin")));
        QCOMPARE(PluginManager::defaultPluginPath(), fileIn(QStringLiteral("libFerrolinPlugin.so")));
    }

    void pluginsFromMemoryAndRelease()
    {
        auto* pFirst = new VelkPlugin(QStringLiteral("host"));
        auto* pSecond = new VelkPlugin(QStringLiteral("host"));
        gJsonConfig = QJsonObject{{"marker", "process"}};
        {
            PluginManager manager(nullptr);
            QVERIFY(manager.loadCppPluginFromMem(pFirst));
            QCOMPARE(gpVelkPlugin, pFirst);
            QCOMPARE(pFirst->quorelConfig().value(QStringLiteral("marker")).toString(), QStringLiteral("from the root"));
            QCOMPARE(manager.loadedPlugins().value(QStringLiteral("host")).filePath, QStringLiteral("host"));
            QVERIFY(!manager.loadCppPluginFromMem(pSecond));
            QCOMPARE(gpVelkPlugin, pFirst);
            QVERIFY(!manager.releasePlugin(QStringLiteral("unknown")));
            QVERIFY(manager.releasePlugin(QStringLiteral("host")));
            QVERIFY(!gpVelkPlugin);
            QVERIFY(manager.loadedPlugins().isEmpty());
        }
        delete pSecond;
    }

    void releaseMakesEachPluginCurrentWhileItUnloads()
    {
        place(kAccepting, QStringLiteral("libFerrolinPlugin.so"));
        PluginManager manager(nullptr);
        VelkPlugin* pPlugin = manager.loadCppPlugin(fileIn(QStringLiteral("libFerrolinPlugin.so")));
        QVERIFY(pPlugin);
        manager.releasePlugins();
        QCOMPARE(journalOf(fileIn(QStringLiteral("libFerrolinPlugin.so"))).mid(2),
                 QStringList({QStringLiteral("unload current=self"), QStringLiteral("deleted")}));
        QVERIFY(!gpVelkPlugin);
        QVERIFY(manager.loadedPlugins().isEmpty());
    }
};

QUOREL_TEST_MAIN(TestPluginManager)
#include "tst_PluginManager.moc"
