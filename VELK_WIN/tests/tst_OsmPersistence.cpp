// What the main window keeps of a map import: the network rescaled to the
// import's scale, the base map stored as background, the tile server handed
// to the online map page, and the 3D scene remembered in the network record
// and found again (also after a move) when the network is reopened.

#include "tst_NetFiles_fixture.h"

#include "tst_OsmFakes.h"

#include "VELK_WIN/panels/ConfigJsonSettingDialog.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlContext>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class VELKViewTestAccess
{
public:
    static QQmlContext* context(const VELK& window) { return window.mpOsmContext; }
    static ConfigJsonSettingDialog* settings(const VELK& window) { return window.mpConfigJsonSettingDialog; }
};

namespace {

using NetFilesTest::Session;
using OsmTest::FakeDownloader;
using OsmTest::PubModel;

constexpr char kSceneKey[] = "osm3d_scene";

bool writeScene(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("{\"buildings\":[]}") > 0;
}

QJsonObject storedAttrs()
{
    return QJsonDocument::fromJson(gNet.otherAttrsJson.toUtf8()).object();
}

QJsonObject storedScene()
{
    return storedAttrs().value(QLatin1String(kSceneKey)).toObject();
}

// The other attributes as the file holds them.
QJsonObject attrsInFile(const QString& path)
{
    const QVariant text = NetFilesTest::scalar(path, QStringLiteral("select otherAttrsJson from Net"));
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// A scene import reported back through the downloader, as the import ends.
void finishSceneImport(VELK& window, FakeDownloader& fake, const QString& scene, const QString& raw, int buildings)
{
    window.setTileDownloader(&fake);
    QVERIFY(window.startOsmSceneImportByBounds(1, 1, 2, 2, QString(), OsmSceneDownloadOptions()));
    QSignalSpy finished(&window, &VELK::forOsmSceneImportFinished);
    emit fake.forSendOsmSceneFinish(true, scene, raw, buildings, 3, 4, QString());
    QTRY_COMPARE(finished.size(), 1);
}

// Opens the file by path as the open command does, and lets the deferred
// scene load run.
void openByPath(VELK& window, const QString& path, OsmTest::CountingModel& model)
{
    const int nBefore = model.cleared + model.loaded.size();
    window.openFileByPath(path);
    QTRY_VERIFY(model.cleared + model.loaded.size() > nBefore);
}

QPointF vertexAt(GLink* link, int index)
{
    const Vertex* vertex = link->mlGVertex.at(index)->mpVertex;
    return QPointF(vertex->x, vertex->y);
}

} // namespace

class TestOsmPersistence : public QObject
{
    Q_OBJECT

private slots:
    void init() { ShellTest::resetProcess(); }
    void cleanup()
    {
        gNet.config()->scale = 1.0;
        ShellTest::resetProcess();
    }

    void rememberedAfterImport_data()
    {
        QTest::addColumn<QString>("attrs");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("empty attributes") << QString() << QStringList{kSceneKey};
        QTest::newRow("broken text") << QStringLiteral("{not json") << QStringList{kSceneKey};
        QTest::newRow("other keys kept") << QStringLiteral("{\"keep\":7,\"osm3d_scene\":{\"version\":0}}")
                                         << QStringList{"keep", kSceneKey};
    }

    // A finished scene import is remembered in memory and in the file, with
    // cleaned paths and the paths relative to the network's folder.
    void rememberedAfterImport()
    {
        QFETCH(QString, attrs);
        QFETCH(QStringList, keys);
        QTemporaryDir dir;
        const QString strNet = dir.filePath(QStringLiteral("net.velk"));
        const QString strScene = dir.filePath(QStringLiteral("osm_data/scene.json"));
        QVERIFY(writeScene(strScene));
        PubModel pub;
        Session session;
        QVERIFY(session.open(strNet, 5));
        openByPath(*session.window, strNet, pub.model);
        gNet.otherAttrsJson = attrs;
        FakeDownloader fake;
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QString strReported = QStringLiteral("  ") + dir.path() + QStringLiteral("//osm_data/./x/../scene.json ");
        finishSceneImport(*session.window, fake, strReported, dir.path() + QStringLiteral("/osm_data//raw.json"), 12);

        QCOMPARE(fake.progressClosed, 1);
        QStringList stored = storedAttrs().keys();
        stored.sort();
        QCOMPARE(stored, keys);
        QCOMPARE(attrsInFile(strNet), storedAttrs());
        const QJsonObject scene = storedScene();
        QCOMPARE(scene.value("version").toInt(-1), 1);
        QCOMPARE(scene.value("enabled").toBool(false), true);
        QCOMPARE(scene.value("mode").toInt(-1), 1);
        QCOMPARE(scene.value("allow_generated_fallback").toBool(false), true);
        QCOMPARE(scene.value("scene_json_path").toString(), strScene);
        QCOMPARE(scene.value("raw_json_path").toString(), dir.filePath(QStringLiteral("osm_data/raw.json")));
        QCOMPARE(scene.value("building_count").toInt(), 12);
        QCOMPARE(scene.value("area_count").toInt(), 3);
        QCOMPARE(scene.value("terrain_tile_count").toInt(), 4);
        QVERIFY(scene.value("updated_at_ms").isString());
        const qint64 stamp = scene.value("updated_at_ms").toString().toLongLong();
        QVERIFY(stamp >= before && stamp <= QDateTime::currentMSecsSinceEpoch());
        QCOMPARE(scene.value("scene_json_net_relative_path").toString(), QStringLiteral("osm_data/scene.json"));
        // The temporary folder lies outside the program folder.
        QVERIFY(!scene.contains("scene_json_app_relative_path"));
        // The compact form is stored.
        QVERIFY(!gNet.otherAttrsJson.contains(QLatin1Char('\n')));
        // The imported scene is handed to the 3D model for a later switch.
        QCOMPARE(pub.model.loaded.last(), strReported);
        QCOMPARE(pub.model.switched.last(), false);
    }

    void notRemembered_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("sceneImport");
        QTest::addColumn<QString>("warning");
        QTest::newRow("scene file missing")
            << QStringLiteral("gone.json") << true
            << QStringLiteral("OpenStreetMap: skip persisting OSM 3D scene metadata, scene JSON missing:");
        QTest::newRow("scene path blank") << QStringLiteral("   ") << true
                                          << QStringLiteral("OpenStreetMap: skip persisting OSM 3D scene metadata, "
                                                            "scene JSON missing: ");
        QTest::newRow("scene path names a folder")
            << QString() << true
            << QStringLiteral("OpenStreetMap: skip persisting OSM 3D scene metadata, scene JSON missing:");
        QTest::newRow("no scene import going") << QStringLiteral("scene.json") << false << QString();
    }

    // Nothing is remembered without an existing scene file or outside a scene import.
    void notRemembered()
    {
        QFETCH(QString, scene);
        QFETCH(bool, sceneImport);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        QVERIFY(writeScene(dir.filePath(QStringLiteral("scene.json"))));
        QString strScene = scene.trimmed().isEmpty() ? scene : dir.filePath(scene);
        if (scene.isNull())
            strScene = dir.path();
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 5));
        FakeDownloader fake;
        session.window->setTileDownloader(&fake);
        if (sceneImport)
            QVERIFY(session.window->startOsmSceneImportByBounds(1, 1, 2, 2, QString(), OsmSceneDownloadOptions()));
        gNet.otherAttrsJson = QStringLiteral("{\"keep\":1}");
        if (!warning.isEmpty()) {
            const QString strShown = QDir::cleanPath(strScene.trimmed());
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning.endsWith(QLatin1Char(' '))
                                                              ? warning.trimmed() + QLatin1Char(' ')
                                                              : warning + QLatin1Char(' ') + strShown));
        }
        session.window->persistOsmSceneMetadata(strScene, QString(), 1, 1, 1);
        QCOMPARE(gNet.otherAttrsJson, QStringLiteral("{\"keep\":1}"));
    }

    // A second scene replaces the first; the other keys stay.
    void rememberedTwice()
    {
        QTemporaryDir dir;
        QVERIFY(writeScene(dir.filePath(QStringLiteral("a/scene.json"))));
        QVERIFY(writeScene(dir.filePath(QStringLiteral("b/scene.json"))));
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 5));
        FakeDownloader fake;
        session.window->setTileDownloader(&fake);
        QVERIFY(session.window->startOsmSceneImportByBounds(1, 1, 2, 2, QString(), OsmSceneDownloadOptions()));
        gNet.otherAttrsJson = QStringLiteral("{\"keep\":[1,2]}");
        session.window->persistOsmSceneMetadata(dir.filePath("a/scene.json"), QString(), 1, 2, 3);
        session.window->persistOsmSceneMetadata(dir.filePath("b/scene.json"), dir.filePath("b/raw.json"), 4, 5, 6);
        QCOMPARE(storedAttrs().value("keep").toArray(), (QJsonArray{1, 2}));
        QCOMPARE(storedScene().value("scene_json_path").toString(), dir.filePath("b/scene.json"));
        QCOMPARE(storedScene().value("raw_json_path").toString(), dir.filePath("b/raw.json"));
        QCOMPARE(storedScene().value("building_count").toInt(), 4);
        QCOMPARE(storedAttrs().size(), 2);
        // A new import forgets it again, in memory and in the file.
        QVERIFY(session.window->startOsmSceneImportByBounds(1, 1, 2, 2, QString(), OsmSceneDownloadOptions()));
        QCOMPARE(gNet.otherAttrsJson, QStringLiteral("{\"keep\":[1,2]}"));
        QCOMPARE(attrsInFile(gsDbPath), storedAttrs());
    }

    // A record that cannot be written keeps the scene in memory, with a warning.
    void rememberedWithoutDatabase()
    {
        QTemporaryDir dir;
        QVERIFY(writeScene(dir.filePath(QStringLiteral("scene.json"))));
        const auto window = ShellTest::makeWindow();
        NetFilesTest::closeStorage();
        FakeDownloader fake;
        window->setTileDownloader(&fake);
        QVERIFY(window->startOsmSceneImportByBounds(1, 1, 2, 2, QString(), OsmSceneDownloadOptions()));
        gNet.otherAttrsJson.clear();
        QTest::ignoreMessage(QtWarningMsg,
                             "OpenStreetMap: failed to persist OSM 3D scene metadata to Net.otherAttrsJson.");
        window->persistOsmSceneMetadata(dir.filePath(QStringLiteral("scene.json")), QString(), 1, 1, 1);
        QCOMPARE(storedScene().value("scene_json_path").toString(), dir.filePath(QStringLiteral("scene.json")));
        QTest::ignoreMessage(QtWarningMsg, "OpenStreetMap: failed to clear stale OSM 3D scene metadata.");
        window->clearPersistedOsmSceneMetadata(QStringLiteral("test"));
        QCOMPARE(gNet.otherAttrsJson, QStringLiteral("{}"));
    }

    // The network file and its scene folder moved together: the stored
    // absolute path fails, the network-relative one finds the scene.
    void foundAfterMove()
    {
        QTemporaryDir dir;
        const QString strOld = dir.filePath(QStringLiteral("old"));
        const QString strNew = dir.filePath(QStringLiteral("new"));
        QVERIFY(QDir().mkpath(strOld));
        QVERIFY(writeScene(strOld + QStringLiteral("/osm_data/scene.json")));
        PubModel pub;
        {
            Session session;
            QVERIFY(session.open(strOld + QStringLiteral("/net.velk"), 5));
            openByPath(*session.window, strOld + QStringLiteral("/net.velk"), pub.model);
            FakeDownloader fake;
            finishSceneImport(*session.window, fake, strOld + QStringLiteral("/osm_data/scene.json"), QString(), 1);
        }
        QVERIFY(QDir().rename(strOld, strNew));
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("other.velk")), 5));
        pub.model.loaded.clear();
        const int nCleared = pub.model.cleared;
        openByPath(*session.window, strNew + QStringLiteral("/net.velk"), pub.model);
        QCOMPARE(pub.model.loaded, QStringList{canonical(strNew + QStringLiteral("/osm_data/scene.json"))});
        QCOMPARE(pub.model.cleared, nCleared);
        QCOMPARE(session.window->osm3DSceneMode(), 1);
    }

    void resolved_data()
    {
        QTest::addColumn<QJsonObject>("scene");
        QTest::addColumn<QString>("expected");
        // "@app/", "@net/" and "@out/" stand for the program folder, the
        // network's folder and a folder beside both.
        QTest::newRow("stored path exists")
            << QJsonObject{{"enabled", true}, {"mode", 1}, {"scene_json_path", " @net/a/../scene.json "}}
            << "@net/scene.json";
        QTest::newRow("program-folder relative after the stored path became invalid")
            << QJsonObject{{"enabled", true},
                           {"mode", 1},
                           {"scene_json_path", "@out/gone.json"},
                           {"scene_json_app_relative_path", "osm_scene_test/scene.json"},
                           {"scene_json_net_relative_path", "scene.json"}}
            << "@app/osm_scene_test/scene.json";
        QTest::newRow("network relative when the program-folder one is gone")
            << QJsonObject{{"enabled", true},
                           {"mode", 1},
                           {"scene_json_app_relative_path", "gone/scene.json"},
                           {"scene_json_net_relative_path", "scene.json"}}
            << "@net/scene.json";
        QTest::newRow("relative path leaving its folder")
            << QJsonObject{{"enabled", true}, {"mode", 1}, {"scene_json_net_relative_path", "../out/scene.json"}}
            << QString();
        QTest::newRow("link inside the folder to a file outside")
            << QJsonObject{{"enabled", true}, {"mode", 1}, {"scene_json_net_relative_path", "link.json"}}
            << QString();
        QTest::newRow("absolute path as a relative one")
            << QJsonObject{{"enabled", true}, {"mode", 1}, {"scene_json_net_relative_path", "@out/scene.json"}}
            << QString();
        QTest::newRow("no candidate") << QJsonObject{{"enabled", true}, {"mode", 1}} << QString();
        QTest::newRow("disabled")
            << QJsonObject{{"enabled", false}, {"mode", 1}, {"scene_json_path", "@net/scene.json"}} << QString();
        QTest::newRow("other mode")
            << QJsonObject{{"enabled", true}, {"mode", 2}, {"scene_json_path", "@net/scene.json"}} << QString();
    }

    // The remembered scene is looked for in order; only files inside their
    // root folder are taken from relative paths. Without one the 3D model's
    // cache is cleared.
    void resolved()
    {
        QFETCH(QJsonObject, scene);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString strNetDir = dir.filePath(QStringLiteral("net"));
        const QString strOut = dir.filePath(QStringLiteral("out"));
        const QString strApp = QDir::cleanPath(FileHelper::appDir());
        QVERIFY(writeScene(strNetDir + QStringLiteral("/scene.json")));
        QVERIFY(writeScene(strOut + QStringLiteral("/scene.json")));
        QVERIFY(writeScene(strApp + QStringLiteral("/osm_scene_test/scene.json")));
        QVERIFY(QFile::link(strOut + QStringLiteral("/scene.json"), strNetDir + QStringLiteral("/link.json")));
        const auto fill = [&](QString text) {
            return text.replace(QLatin1String("@app"), strApp)
                .replace(QLatin1String("@net"), strNetDir)
                .replace(QLatin1String("@out"), strOut);
        };
        for (const QString& strKey : scene.keys()) {
            if (scene.value(strKey).isString())
                scene.insert(strKey, fill(scene.value(strKey).toString()));
        }
        PubModel pub;
        Session session;
        QVERIFY(session.open(strNetDir + QStringLiteral("/net.velk"), 5));
        openByPath(*session.window, strNetDir + QStringLiteral("/net.velk"), pub.model);
        pub.model.cleared = 0;
        gNet.otherAttrsJson = QString::fromUtf8(QJsonDocument(QJsonObject{{kSceneKey, scene}}).toJson());
        const bool bRemembered = scene.value("enabled").toBool() && scene.value("mode").toInt() == 1;
        if (bRemembered && expected.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 "OpenStreetMap: persisted OSM 3D scene JSON is missing, skip auto load.");
        session.window->loadPersistedOsmSceneIfNeeded();
        if (expected.isEmpty()) {
            QVERIFY(pub.model.loaded.isEmpty());
            QCOMPARE(pub.model.cleared, 1);
        } else {
            QCOMPARE(pub.model.loaded, QStringList{canonical(fill(expected))});
            QCOMPARE(pub.model.cleared, 0);
        }
        QDir(strApp + QStringLiteral("/osm_scene_test")).removeRecursively();
    }

    void modelAnswers_data()
    {
        QTest::addColumn<bool>("model");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("warning");
        QTest::newRow("taken") << true << QString() << QString();
        QTest::newRow("model not initialized") << true << QStringLiteral("3D view Not Initialized yet") << QString();
        QTest::newRow("model suspended") << true << QStringLiteral("rendering SUSPENDED") << QString();
        QTest::newRow("model fails")
            << true << QStringLiteral("bad scene")
            << QStringLiteral("OpenStreetMap: failed to cache persisted OSM 3D scene: bad scene");
        QTest::newRow("no 3D model") << false << QString()
                                     << QStringLiteral("OpenStreetMap: VELK 3D model is not available, skip persisted "
                                                       "OSM 3D scene auto load.");
    }

    // Only a real failure of the 3D model is reported; the scene stays remembered.
    void modelAnswers()
    {
        QFETCH(bool, model);
        QFETCH(QString, answer);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        QVERIFY(writeScene(dir.filePath(QStringLiteral("scene.json"))));
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 5));
        PubModel pub;
        pub.model.answer = answer;
        IVelkModel* pPrevious = gpPubModel;
        if (!model)
            gpPubModel = nullptr;
        const QString strAttrs = QString::fromUtf8(QJsonDocument(QJsonObject{
            {kSceneKey, QJsonObject{{"enabled", true}, {"mode", 1},
                                    {"scene_json_path", dir.filePath(QStringLiteral("scene.json"))}}}}).toJson());
        gNet.otherAttrsJson = strAttrs;
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        session.window->loadPersistedOsmSceneIfNeeded();
        gpPubModel = pPrevious;
        QCOMPARE(pub.model.loaded.size(), model ? 1 : 0);
        QCOMPARE(session.window->osm3DSceneMode(), model ? 1 : 0);
        QCOMPARE(gNet.otherAttrsJson, strAttrs);
    }

    void rescaled_data()
    {
        QTest::addColumn<double>("newScale");
        QTest::addColumn<double>("growth");
        QTest::newRow("1.0 to 0.5 m per pixel") << 0.5 << 2.0;
        QTest::newRow("1.0 to 4.0 m per pixel") << 4.0 << 0.25;
        QTest::newRow("within the tolerance") << 1.000009 << 1.0;
        QTest::newRow("zero scale refused") << 0.0 << 1.0;
        QTest::newRow("negative scale refused") << -2.0 << 1.0;
    }

    // Links, connectors and junction areas are zoomed once by the ratio of
    // the scales; the neutral mode and the host signal come in every case.
    void rescaled()
    {
        QFETCH(double, newScale);
        QFETCH(double, growth);
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 5));
        gNet.config()->scale = 1.0;
        GLink* first = session.addLink(QStringLiteral("first"), 0);
        GLink* second = session.addLink(QStringLiteral("second"), 40);
        QVERIFY(first && second);
        QString error;
        Connector* record =
            gNetBuilder.createConnector(gDB, QStringLiteral("joint"), first->id(), second->id(), {1}, {1}, error);
        QVERIFY2(record, qPrintable(error));
        gNet.insertConnector(record);
        GConnector* connector = gNetBuilder.wrapConnector(record, true);
        QVERIFY(connector && !connector->mlGLaneConnector.isEmpty());
        // Stored lane-connector points, so that a second zoom would show.
        GLaneConnector* laneConnector = connector->mlGLaneConnector.first();
        laneConnector->buildJsonPoints();
        QVERIFY(!laneConnector->mpLaneConnector->centerLinePointsJson.isEmpty());
        const QList<QPointF> linkBefore{vertexAt(first, 0), vertexAt(first, first->mlGVertex.size() - 1),
                                        vertexAt(second, 0)};
        auto* area = new GConnectorArea();
        area->mlGConnector.append(connector);
        connector->mpGConnectorArea = area;
        area->mPolygon = QPolygonF(QVector<QPointF>{QPointF(10, 10), QPointF(20, 10), QPointF(20, 30)});
        gpScene->addItemToList(area);
        const QPolygonF areaBefore = area->mPolygon;
        const QJsonObject pointsBefore = laneConnector->mpLaneConnector->centerLinePointsJson;

        QSignalSpy info(session.window.get(), &VELK::forPythonOsmInfo);
        session.window->doSendVelkLonLat(1.5, 2.5, 3.5, 4.5, 2, true, QStringLiteral("/t"), QStringLiteral("/b"),
                                         newScale);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.first(), (QVariantList{1.5, 2.5, 3.5, 4.5, 2, true, "/t", "/b"}));
        QVERIFY(!gNet.mbBackgroundUpdating);
        QVERIFY(!gpView->isBatchOperation());
        const bool bChanged = growth != 1.0;
        QCOMPARE(gNet.config()->scale, bChanged ? newScale : 1.0);
        const QList<QPointF> linkAfter{vertexAt(first, 0), vertexAt(first, first->mlGVertex.size() - 1),
                                       vertexAt(second, 0)};
        for (int i = 0; i < linkBefore.size(); ++i)
            QCOMPARE(linkAfter.at(i), linkBefore.at(i) * growth);
        for (int i = 0; i < areaBefore.size(); ++i)
            QCOMPARE(area->mPolygon.at(i), areaBefore.at(i) * growth);
        // The connector, reached from both its links, is zoomed once: its
        // stored points grow by the same factor as the links.
        const QJsonArray before = pointsBefore.value("data").toArray();
        const QJsonArray after = laneConnector->mpLaneConnector->centerLinePointsJson.value("data").toArray();
        QCOMPARE(after.size(), before.size());
        QVERIFY(!after.isEmpty());
        for (int i = 0; i < after.size(); ++i) {
            for (const char* axis : {"x", "y"}) {
                const double expected = before.at(i).toObject().value(axis).toDouble() * growth;
                const double actual = after.at(i).toObject().value(axis).toDouble();
                QVERIFY2(qAbs(actual - expected) < 1e-6 * qMax(1.0, qAbs(expected)),
                         qPrintable(QStringLiteral("point %1 %2: expected %3, actual %4")
                                        .arg(i).arg(QLatin1String(axis)).arg(expected).arg(actual)));
            }
        }
        gNet.config()->scale = 1.0;
    }

    // A connector one of whose links is not registered in the scene drops
    // its stored lane-connector points instead of being zoomed.
    void rescaledWithUnregisteredLink()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 5));
        gNet.config()->scale = 1.0;
        GLink* first = session.addLink(QStringLiteral("first"), 0);
        GLink* second = session.addLink(QStringLiteral("second"), 40);
        QVERIFY(first && second);
        QString error;
        Connector* record =
            gNetBuilder.createConnector(gDB, QStringLiteral("joint"), first->id(), second->id(), {1}, {1}, error);
        QVERIFY2(record, qPrintable(error));
        gNet.insertConnector(record);
        GConnector* connector = gNetBuilder.wrapConnector(record, true);
        QVERIFY(connector && !connector->mlGLaneConnector.isEmpty());
        LaneConnector* lane = connector->mlGLaneConnector.first()->mpLaneConnector;
        connector->mlGLaneConnector.first()->buildJsonPoints();
        QVERIFY(!lane->centerLinePointsJson.isEmpty());
        gpScene->mlGLink.remove(second);
        session.window->doSendVelkLonLat(0, 0, 1, 1, 1, false, QString(), QString(), 0.5);
        gpScene->mlGLink.append(second);
        QVERIFY(lane->centerLinePointsJson.isEmpty());
        QVERIFY(lane->leftBreakPointsJson.isEmpty());
        QVERIFY(lane->rightBreakPointsJson.isEmpty());
        QCOMPARE(vertexAt(first, 0), QPointF(0, 0));
        QCOMPARE(vertexAt(first, first->mlGVertex.size() - 1), QPointF(200, 0));
        gNet.config()->scale = 1.0;
    }

    void baseMap_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("background shown") << true;
        QTest::newRow("background hidden") << false;
    }

    // The picture becomes the background item's and is stored as JPEG.
    void baseMap()
    {
        QFETCH(bool, shown);
        const auto window = ShellTest::makeWindow();
        gNet.config()->showBackgroundMap = shown;
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QPixmap picture = QPixmap::fromImage(image);
        window->doSetOsmBaseMap(picture);
        GBackgroundMap* map = gpScene->backgroundMap();
        QVERIFY(map);
        QCOMPARE(map->pixmap().size(), QSize(8, 6));
        QCOMPARE(map->isVisible(), shown);
        QVERIFY(!gNet.mbBackgroundUpdating);
        const QByteArray& bytes = gNet.config()->backgroundMap;
        QVERIFY(bytes.startsWith("\xFF\xD8"));
        QImage stored;
        QVERIFY(stored.loadFromData(bytes, "JPG"));
        QCOMPARE(stored.size(), QSize(8, 6));
        QVERIFY(qAbs(qRed(stored.pixel(3, 3)) - 255) < 8);
        // Queued from the downloader as well.
        FakeDownloader fake;
        window->setTileDownloader(&fake);
        gNet.config()->backgroundMap.clear();
        emit fake.forSendVelkBaseMap(picture);
        QTRY_VERIFY(!gNet.config()->backgroundMap.isEmpty());
    }

    void server_data()
    {
        QTest::addColumn<bool>("onlineMap");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("taken");
        QTest::newRow("online map shown") << true << "tianditu" << "tianditu";
        QTest::newRow("blank server is auto") << true << "  " << "auto";
        QTest::newRow("online map off") << false << "openstreetmap" << "openstreetmap";
    }

    // The settings dialog's choice goes to the downloader; its resolved name
    // reaches the online map page.
    void server()
    {
        QFETCH(bool, onlineMap);
        QFETCH(QString, configured);
        QFETCH(QString, taken);
        ShellTest::writeConfig(
            QJsonObject{{"__showonlinemap", onlineMap}, {"osm_map_server", configured}, {"__geoapikey", "key-1"}});
        const auto window = ShellTest::makeWindow({QStringLiteral("QUOREL")});
        QQmlContext* pContext = VELKViewTestAccess::context(*window);
        QVERIFY(pContext);
        const QVariant initial = pContext->contextProperty(QStringLiteral("osmServerName"));
        // Without a downloader nothing happens.
        window->applyConfiguredOsmMapServer(QStringLiteral("tianditu"));
        FakeDownloader fake;
        // The downloader takes the configuration's server and key and resolves.
        window->setTileDownloader(&fake);
        QCOMPARE(fake.resolved, QStringList{taken});
        QCOMPARE(fake.geoApiKey(), QStringLiteral("key-1"));
        if (onlineMap)
            QTRY_COMPARE(pContext->contextProperty(QStringLiteral("osmServerName")).toString(), taken);
        emit VELKViewTestAccess::settings(*window)->osmMapServerChosen(QStringLiteral("openstreetmap"));
        QCOMPARE(fake.osmServerName(), QStringLiteral("openstreetmap"));
        QCOMPARE(fake.resolved, (QStringList{taken, "openstreetmap"}));
        if (onlineMap)
            QTRY_COMPARE(pContext->contextProperty(QStringLiteral("osmServerName")).toString(),
                         QStringLiteral("openstreetmap"));
        window->onResolvedOsmServerNameChanged(QStringLiteral("tianditu"));
        QCoreApplication::processEvents();
        // With the online map off the page never hears of a server.
        QCOMPARE(pContext->contextProperty(QStringLiteral("osmServerName")),
                 onlineMap ? QVariant(QStringLiteral("tianditu")) : initial);
    }
};

QUOREL_TEST_MAIN(TestOsmPersistence)
#include "tst_OsmPersistence.moc"
