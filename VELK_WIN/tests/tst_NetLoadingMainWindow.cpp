// The loading window with the main window as its parent: the window's title,
// the remembered database path and the stored view follow the network opened,
// and a failed open forgets the path.

#include "VELK_WIN/tests/tst_NetLoading_fixture.h"
#include "VELK_WIN/tests/tst_VELK_fixture.h"

#include "VELK_WIN/mainwindow/VELK.h"

#include <QtCore/QJsonValue>

using namespace LoadingFixture;
using namespace ShellTest;

class TestNetLoadingMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        mStoredPath = mDir.filePath(QStringLiteral("stored.velk"));
        QString failure;
        QVERIFY2(writeNetworkFile(mStoredPath, failure), qPrintable(failure));
        gNet.removeNet();
        Net::releaseNet();
    }
    void init() { resetProcess(); }
    void cleanup()
    {
        {
            SceneRecords records;
            if (gpScene)
                records.take();
            mWindow.reset();
        }
        closeNetworkFile();
        gNet.removeNet();
        Net::releaseNet();
        resetProcess();
    }

    void openedNetworkShowsInTheMainWindow()
    {
        mWindow = makeWindow();
        VELK* window = mWindow.get();
        const QString path = mDir.filePath(QStringLiteral("shown.velk"));
        QVERIFY(QFile::copy(mStoredPath, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

        // A drawing tool held from the network before is put down by the open.
        QVERIFY(QMetaObject::invokeMethod(window, "addLinkMode"));
        QVERIFY(gpView->mapTool());
        OpenFileWatcherWindow loader(window);
        QVERIFY2(loader.openFileByPath(gDB, path, -1), qPrintable(loader.lastErrorText()));

        QVERIFY(!gpView->mapTool());
        QCOMPARE(registries(), kExpectedRegistries);
        QCOMPARE(window->windowTitle(), QStringLiteral("%1--%2").arg(window->appVersion().msVersionName, path));
        QCOMPARE(window->readDataFromReg(QStringLiteral("msDbPath")).toString(), path);
        // The stored view wins over the full extent the main window zooms to first.
        QCOMPARE(gpView->transform().m11(), kStoredScale);
        QCOMPARE(gpView->mCenterPoint, kStoredCentre);
    }

    void failedOpenForgetsThePath()
    {
        mWindow = makeWindow();
        VELK* window = mWindow.get();
        window->writeDataToReg(QStringLiteral("msDbPath"), mStoredPath);
        const QString path = mDir.filePath(QStringLiteral("missing.velk"));

        OpenFileWatcherWindow loader(window);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^打开数据文件时发生错误")));
        QVERIFY(!loader.openFileByPath(gDB, path, -1));
        QVERIFY2(loader.lastErrorText().contains(path), qPrintable(loader.lastErrorText()));
        QCOMPARE(window->readDataFromReg(QStringLiteral("msDbPath")).toString(), QString());
        QVERIFY(gsDbPath.isEmpty());
        QVERIFY(gpScene->mlGLink.isEmpty());
    }

    // "__exportnetstruct" runs the structure export after the load: the
    // folder is asked for, the files written, and no completion box shown.
    void structureExportAfterLoading_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("exported");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void structureExportAfterLoading()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, exported);
        mWindow = makeWindow();
        const QString path = mDir.filePath(QStringLiteral("exported.velk"));
        QFile::remove(path);
        QVERIFY(QFile::copy(mStoredPath, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QTemporaryDir out;
        int asked = 0;
        const UiPrompt::FileAnswerer previous = UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest&) {
            ++asked;
            return out.path();
        });
        MessageRecorder boxes;
        if (!value.isUndefined())
            gJsonConfig.insert(QStringLiteral("__exportnetstruct"), value);
        OpenFileWatcherWindow loader(mWindow.get());
        const bool opened = loader.openFileByPath(gDB, path, -1);
        UiPrompt::setFileAnswerer(previous);
        QVERIFY2(opened, qPrintable(loader.lastErrorText()));
        QCOMPARE(asked, exported ? 1 : 0);
        QCOMPARE(QFileInfo::exists(out.filePath(QStringLiteral("路段.csv"))), exported);
        QCOMPARE(QFileInfo::exists(out.filePath(QStringLiteral("行人面域.csv"))), exported);
        QVERIFY(boxes.messages.isEmpty());
    }

private:
    QTemporaryDir mDir;
    QString mStoredPath;
    std::unique_ptr<VELK> mWindow;
};

QUOREL_TEST_MAIN(TestNetLoadingMainWindow)
#include "tst_NetLoadingMainWindow.moc"
