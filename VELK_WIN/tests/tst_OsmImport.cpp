// The entry points of a map import: refusals, the normalised request handed
// to the downloader, the window prepared (flags, 3D scene forgotten, network
// closed), the downloader's reports relayed, and the switch between the
// online map and the network view.

#include "tst_NetFiles_fixture.h"

#include "tst_OsmFakes.h"

#include "VELK_WIN/osm/TileDownloader.h"
#include "VELK_WIN/settings/CustomTabWidget.h"

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IVelkModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>

#include <QtQuick/QQuickView>

#include <memory>

class VELKViewTestAccess
{
public:
    static QUrl pageSource(const VELK& window) { return window.mpOsmQuickView->source(); }
};

namespace {

using OsmTest::FakeDownloader;
using OsmTest::PubModel;

QString osmFolder(const QString& strSub)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/osm")) + strSub;
}

} // namespace

class TestOsmImport : public QObject
{
    Q_OBJECT

private slots:
    void init() { ShellTest::resetProcess(); }
    void cleanup() { ShellTest::resetProcess(); }

    void refused_data()
    {
        QTest::addColumn<bool>("downloader");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("scene");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<QString>("reason");
        QTest::newRow("road import without downloader")
            << false << false << false << 1.0 << 1.0 << "TileDownloader 未初始化。";
        QTest::newRow("scene import without downloader")
            << false << false << true << 1.0 << 1.0 << "TileDownloader 未初始化。";
        QTest::newRow("road import while one runs")
            << true << true << false << 1.0 << 1.0 << "路网正在构建中，不可执行当前操作";
        QTest::newRow("scene of equal longitudes")
            << true << false << true << 0.0 << 1.0 << "经纬度范围过小，请提供有效区域。";
        QTest::newRow("scene of equal latitudes")
            << true << false << true << 1.0 << 0.0 << "经纬度范围过小，请提供有效区域。";
    }

    // A refusal changes nothing: no flag, cache, metadata or network.
    void refused()
    {
        QFETCH(bool, downloader);
        QFETCH(bool, running);
        QFETCH(bool, scene);
        QFETCH(double, lon2);
        QFETCH(double, lat2);
        QFETCH(QString, reason);
        PubModel pub;
        FakeDownloader fake;
        const auto window = ShellTest::makeWindow();
        if (downloader)
            window->setTileDownloader(&fake);
        window->setPrevIsFinishFlag(!running);
        const QString strNet = gsDbPath;

        for (bool bWithText : {true, false}) {
            QString error;
            QString* pError = bWithText ? &error : nullptr;
            const bool bStarted =
                scene ? window->startOsmSceneImportByBounds(0.0, 0.0, lon2, lat2, QString(), OsmSceneDownloadOptions(),
                                                            pError)
                      : window->startOsmImportByBounds(0.0, 0.0, lon2, lat2, 2, QString(), QString(), false, 15,
                                                       false, pError, true, 1);
            QVERIFY(!bStarted);
            if (bWithText)
                QCOMPARE(error, reason);
        }
        QCOMPARE(window->isPrevImportFinished(), !running);
        QCOMPARE(window->osm3DSceneMode(), 0);
        QCOMPARE(pub.model.cleared, 0);
        QCOMPARE(gsDbPath, strNet);
        QVERIFY(fake.roads.isEmpty() && fake.scenes.isEmpty());
    }

    void roadImportNormalised_data()
    {
        QTest::addColumn<int>("parseLevel");
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<QString>("tilePath");
        QTest::addColumn<QString>("baseMapPath");
        QTest::addColumn<bool>("create3D");
        QTest::addColumn<int>("sceneMode");
        QTest::addColumn<int>("expectedParse");
        QTest::addColumn<int>("expectedZoom");
        QTest::addColumn<QString>("expectedTiles");
        QTest::addColumn<QString>("expectedBaseMap");
        QTest::addColumn<int>("expectedMode");
        QTest::newRow("levels kept, blanks trimmed") << 2 << 15 << " /data/tiles " << "/data/out/" << false << 0 << 2
                                                     << 15 << "/data/tiles/" << "/data/out/" << 0;
        QTest::newRow("parse 0, zoom 0, default folders")
            << 0 << 0 << "" << "" << false << 1 << 1 << 16 << osmFolder("/tiles/") << osmFolder("/tiles_out/") << 0;
        QTest::newRow("parse 7, zoom -5, cleaned path") << 7 << -5 << "/data//x/../tiles" << "  " << true << 0 << 3
                                                        << 16 << "/data/tiles/" << osmFolder("/tiles_out/") << 1;
        QTest::newRow("zoom 5 raised to 12") << 1 << 5 << "/t" << "/b" << true << 7 << 1 << 12 << "/t/" << "/b/" << 1;
        QTest::newRow("zoom 25 lowered to 19") << 3 << 25 << "/t" << "/b" << false << 1 << 3 << 19 << "/t/" << "/b/"
                                               << 0;
    }

    void roadImportNormalised()
    {
        QFETCH(int, parseLevel);
        QFETCH(int, zoomLevel);
        QFETCH(QString, tilePath);
        QFETCH(QString, baseMapPath);
        QFETCH(bool, create3D);
        QFETCH(int, sceneMode);
        QFETCH(int, expectedParse);
        QFETCH(int, expectedZoom);
        QFETCH(QString, expectedTiles);
        QFETCH(QString, expectedBaseMap);
        QFETCH(int, expectedMode);
        PubModel pub;
        FakeDownloader fake;
        const auto window = ShellTest::makeWindow();
        window->setTileDownloader(&fake);
        QString error = QStringLiteral("untouched");
        QVERIFY(window->startOsmImportByBounds(116.1, 39.9, 116.3, 39.8, parseLevel, tilePath, baseMapPath, true,
                                               zoomLevel, true, &error, create3D, sceneMode));
        QCOMPARE(error, QStringLiteral("untouched"));
        QCOMPARE(fake.roads.size(), 1);
        QCOMPARE(fake.roads.first(), (QVariantList{116.1, 39.9, 116.3, 39.8, expectedParse, expectedTiles,
                                                   expectedBaseMap, true, expectedZoom, true, create3D}));
        QCOMPARE(window->osm3DSceneMode(), expectedMode);
        QVERIFY(!window->isPrevImportFinished());
        QCOMPARE(pub.model.cleared, 1);
        // The open network was closed: a fresh temporary one is open.
        QVERIFY(gsDbPath.endsWith(QStringLiteral(".tmp")));
        NetFilesTest::closeStorage();
    }

    // A road import holds back the next one until the downloader reports its
    // end; a scene import is not held back and leaves the network open.
    void importsWhileOneRuns()
    {
        FakeDownloader fake;
        const auto window = ShellTest::makeWindow();
        window->setTileDownloader(&fake);
        QVERIFY(window->startOsmImportByBounds(1, 1, 2, 2, 1, "/t", "/b", false, 16, false));
        const QString strNet = gsDbPath;
        QVERIFY(!window->startOsmImportByBounds(1, 1, 2, 2, 1, "/t", "/b", false, 16, false));

        QVERIFY(window->startOsmSceneImportByBounds(1, 1, 2, 2, QStringLiteral(" /data/./scene/ "),
                                                    OsmSceneDownloadOptions()));
        QCOMPARE(fake.scenes.size(), 1);
        QCOMPARE(fake.scenes.first(), (QVariantList{1.0, 1.0, 2.0, 2.0, QStringLiteral("/data/scene")}));
        QCOMPARE(window->osm3DSceneMode(), 1);
        QCOMPARE(gsDbPath, strNet);
        QVERIFY(window->startOsmSceneImportByBounds(1, 1, 2, 2, QString(), OsmSceneDownloadOptions()));
        QCOMPARE(fake.scenes.last().last().toString(), osmFolder("/osm_data"));

        // The end report arrives queued, through the event loop.
        emit fake.forSendOsmFinish(true);
        QVERIFY(!window->isPrevImportFinished());
        QTRY_VERIFY(window->isPrevImportFinished());
        QVERIFY(window->startOsmImportByBounds(1, 1, 2, 2, 1, "/t", "/b", false, 16, false));
        QCOMPARE(fake.roads.size(), 2);
        NetFilesTest::closeStorage();
    }

    // The remembered 3D scene is forgotten; other attributes stay.
    void storedSceneForgotten()
    {
        QTemporaryDir dir;
        NetFilesTest::Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 5));
        gNet.otherAttrsJson = QStringLiteral("{\"osm3d_scene\":{\"version\":1},\"keep\":7}");
        FakeDownloader fake;
        session.window->setTileDownloader(&fake);
        QVERIFY(session.window->startOsmSceneImportByBounds(1, 1, 2, 2, QString(), OsmSceneDownloadOptions()));
        QCOMPARE(gNet.otherAttrsJson, QStringLiteral("{\"keep\":7}"));
        // Without the key nothing is written.
        gNet.otherAttrsJson = QStringLiteral("{\"keep\":8}");
        session.window->clearPersistedOsmSceneMetadata(QStringLiteral("again"));
        QCOMPARE(gNet.otherAttrsJson, QStringLiteral("{\"keep\":8}"));
    }

    // The download dialog's request: refused requests are shown as a warning.
    void dialogRequest()
    {
        FakeDownloader fake;
        const auto window = ShellTest::makeWindow();
        ShellTest::MessageRecorder recorder;
        const QList<UiPrompt::Message>& boxes = recorder.messages;
        window->doDownTiles(1, 1, 2, 2, 2, "/t", "/b", false, 16, false, false, 0);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().kind, UiPrompt::Kind::Warning);
        QCOMPARE(boxes.first().title, QStringLiteral("提示信息"));
        QCOMPARE(boxes.first().text, QStringLiteral("TileDownloader 未初始化。"));

        window->setTileDownloader(&fake);
        window->doDownTiles(1, 1, 2, 2, 2, "/t", "/b", false, 16, false, true, 0);
        QCOMPARE(fake.roads.size(), 1);
        QCOMPARE(boxes.size(), 1);
        window->doDownTiles(1, 1, 2, 2, 2, "/t", "/b", false, 16, false, true, 0);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.last().text, QStringLiteral("路网正在构建中，不可执行当前操作"));
        NetFilesTest::closeStorage();
    }

    void downloaderReportsRelayed()
    {
        FakeDownloader fake;
        const auto window = ShellTest::makeWindow();
        window->setTileDownloader(&fake);
        QSignalSpy progress(window.get(), &VELK::forPythonTaskPro);
        QSignalSpy scene(window.get(), &VELK::forOsmSceneImportFinished);
        emit fake.forSendTaskPro(3, 10);
        emit fake.forSendOsmSceneFinish(true, QStringLiteral("/s.json"), QStringLiteral("/r.json"), 4, 5, 6,
                                        QString());
        QTRY_COMPARE(progress.size(), 1);
        QCOMPARE(progress.first(), (QVariantList{3, 10}));
        QTRY_COMPARE(scene.size(), 1);
        QCOMPARE(scene.first().at(1).toString(), QStringLiteral("/s.json"));
        QCOMPARE(scene.first().at(3).toInt(), 4);

        emit fake.forSendShowOsmIine(true);
        QTRY_COMPARE(window->centralTabWidget()->currentIndex(), 0);
        QVERIFY(!window->actionRun()->isEnabled());
    }

    void switchPages_data()
    {
        QTest::addColumn<bool>("onlineMap");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("runEnabled");
        QTest::newRow("online map shown") << true << true << 0 << false;
        QTest::newRow("network view shown") << true << false << 1 << true;
        QTest::newRow("online map disabled") << false << true << 0 << true;
    }

    void switchPages()
    {
        QFETCH(bool, onlineMap);
        QFETCH(bool, show);
        QFETCH(int, tab);
        QFETCH(bool, runEnabled);
        ShellTest::writeConfig(QJsonObject{{"__showonlinemap", onlineMap}});
        const auto window = ShellTest::makeWindow({QStringLiteral("QUOREL")});
        CustomTabWidget* pTabs = window->centralTabWidget();
        QCOMPARE(pTabs->count(), onlineMap ? 2 : 1);
        // A state the command must leave alone when the online map is off.
        pTabs->setCurrentIndex(onlineMap ? 1 - tab : 0);
        window->actionRun()->setEnabled(onlineMap ? !runEnabled : runEnabled);
        QVERIFY(VELKViewTestAccess::pageSource(*window).isEmpty());
        window->showOsmInline(show);
        QCOMPARE(pTabs->currentIndex(), tab);
        QCOMPARE(window->actionRun()->isEnabled(), runEnabled);
        // The online map page is loaded when it is shown.
        QCOMPARE(VELKViewTestAccess::pageSource(*window).toString(),
                 QString(onlineMap && show ? "qrc:/Resources/qml/qml/tiledownpage.qml" : ""));
    }
};

QUOREL_TEST_MAIN(TestOsmImport)
#include "tst_OsmImport.moc"
