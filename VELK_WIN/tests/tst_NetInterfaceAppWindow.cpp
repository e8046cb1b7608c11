// The user interface's network interface with its main window, reached through
// the root interface as a plug-in reaches it: the open network's path, saving
// with the save's real result, opening a file directly or, for a Java host,
// later on the application's thread, and the scene size.

#include "tst_NetFiles_fixture.h"

#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/scene/GraphicsView.h"

#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtTest/QSignalSpy>

using namespace NetFilesTest;

namespace {

NetInterface* api()
{
    return gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
}

} // namespace

class TestNetInterfaceAppWindow : public QObject
{
    Q_OBJECT

private slots:
    void netFilePathIsTheOpenFile()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(api());
        const QString path = dir.filePath(QStringLiteral("path.velk"));
        QVERIFY(session.open(path, 5));
        QCOMPARE(api()->netFilePath(), path);
    }

    void saveRoadNetAnswersTheSave_data()
    {
        QTest::addColumn<bool>("temporary");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("logRefused");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a network file") << false << QString() << false << true;
        QTest::newRow("a network file that refuses the save's log row") << false << QString() << true << false;
        QTest::newRow("a temporary network saved under a chosen name") << true << QStringLiteral("kept") << false
                                                                       << true;
        QTest::newRow("a temporary network, the file choice cancelled") << true << QString() << false << false;
    }
    void saveRoadNetAnswersTheSave()
    {
        QFETCH(bool, temporary);
        QFETCH(QString, chosen);
        QFETCH(bool, logRefused);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        Session session;
        if (temporary)
            session.window->createTmpNetFile();
        else
            QVERIFY(session.open(dir.filePath(QStringLiteral("saved.velk")), 5));
        QVERIFY(session.addLink(QStringLiteral("drawn"), 0));
        if (logRefused) {
            QSqlQuery refuse(gDB);
            QVERIFY(refuse.exec(QStringLiteral(
                "CREATE TRIGGER no_log BEFORE INSERT ON Logger BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        }
        ChooserAnswer chooser(chosen.isEmpty() ? QString() : dir.filePath(chosen));
        ShellTest::MessageRecorder boxes;

        QCOMPARE(api()->saveRoadNet(), saved);

        if (saved)
            QCOMPARE(storedLinkNames(gDB.databaseName(), gNet.netId), QStringList{"drawn"});
        if (logRefused)
            QCOMPARE(boxes.messages.size(), 1);
    }

    void openNetFle_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("queued");
        QTest::newRow("a plug-in") << QString() << false;
        QTest::newRow("a Python host") << QStringLiteral("python") << false;
        QTest::newRow("a Java host") << QStringLiteral("java") << true;
        // Only the exact word queues.
        QTest::newRow("a host named Java") << QStringLiteral("Java") << false;
    }
    void openNetFle()
    {
        QFETCH(QString, host);
        QFETCH(bool, queued);
        QTemporaryDir dir;
        Session session;
        const QString first = dir.filePath(QStringLiteral("first.velk"));
        const QString second = dir.filePath(QStringLiteral("second.velk"));
        QVERIFY(session.window->createNetFileWithResource(second, 5, true));
        QVERIFY(session.open(first, 5));
        if (!host.isEmpty())
            gJsonConfig.insert(QStringLiteral("__secdevlang"), host);
        QSignalSpy beforeOpen(session.window.get(), &VELK::signalBeforeOpenNet);
        ShellTest::MessageRecorder boxes;

        api()->openNetFle(second);

        if (queued) {
            // Nothing yet, and no before-open signal on this path.
            QCOMPARE(gDB.databaseName(), first);
            QTRY_COMPARE(gDB.databaseName(), second);
            QCOMPARE(beforeOpen.count(), 0);
        } else {
            QCOMPARE(gDB.databaseName(), second);
            QCOMPARE(beforeOpen.count(), 1);
        }
        QCOMPARE(api()->netFilePath(), second);
    }

    void setSceneSizeFitsTheView()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("size.velk")), 5));
        gNet.config()->scale = 1.0;
        session.window->show();
        gpView->resetTransform();
        gpView->scale(50.0, 50.0);

        api()->setSceneSize(3000.0, 2000.0, UnitOfMeasure::Metric);

        QCOMPARE(api()->sceneWidth(UnitOfMeasure::Metric), 3000.0);
        QCOMPARE(api()->sceneHeigth(UnitOfMeasure::Metric), 2000.0);
        const QRectF applied = gpScene->sceneRect();
        gpScene->setSceneRectByConfig();
        QCOMPARE(applied, gpScene->sceneRect());
        // An empty network: the view is fitted to the whole scene.
        const QRectF shown = gpView->mapToScene(gpView->viewport()->rect()).boundingRect();
        QVERIFY2(shown.width() >= 0.9 * applied.width() || shown.height() >= 0.9 * applied.height(),
                 qPrintable(QStringLiteral("shown %1 x %2").arg(shown.width()).arg(shown.height())));
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceAppWindow)
#include "tst_NetInterfaceAppWindow.moc"
