// The main window's small commands on the view and its panels: the run
// information line with its pedestrian figures, rectangle selection, select
// all of one kind, the background picture, status texts, the signal-group
// entry and the start-up work of the first show.

#include "tst_NetFiles_fixture.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/RunInfo.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <memory>
#include <thread>

class VELKViewTestAccess
{
public:
    static void showRunInfo(VELK& window, RunInfo& info) { window.showRunInfo(info); }
    static QDockWidget* sidePanel(const VELK& window) { return window.mpSidePanelDock; }
    static bool isShown(const VELK& window) { return window.mbShown; }
};

namespace {

using NetFilesTest::ChooserAnswer;
using NetFilesTest::Session;

QLabel* label(const VELK& window, const char* name)
{
    return window.findChild<QLabel*>(QLatin1String(name));
}

QLineEdit* field(const VELK& window, const char* name)
{
    return window.findChild<QLineEdit*>(QLatin1String(name));
}

QStringList namesOf(const QList<QGraphicsItem*>& items)
{
    QStringList names;
    for (QGraphicsItem* item : items)
        names << QString::number(item->type());
    return names;
}

} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QList<QGraphicsItem*>>(); }
    void init() { ShellTest::resetProcess(); }
    void cleanup() { ShellTest::resetProcess(); }

    // The figures arrive on the pedestrian manager's thread; the line shows
    // them, and the frame rate only with the view's flag.
    void runInformationLine_data()
    {
        QTest::addColumn<qint32>("total");
        QTest::addColumn<qint32>("current");
        QTest::addColumn<bool>("frameRate");
        QTest::addColumn<QString>("text");
        QTest::newRow("no pedestrians")
            << 0 << 0 << false << QStringLiteral("仿真时间:59秒,仿真倍速:1倍,总车数:4辆,实时车数:2辆,总人数:0人,实时人数:0人");
        QTest::newRow("pedestrians generated and present")
            << 12 << 5 << false << QStringLiteral("仿真时间:59秒,仿真倍速:1倍,总车数:4辆,实时车数:2辆,总人数:12人,实时人数:5人");
        QTest::newRow("frame rate shown") << 3 << 0 << true
                                          << QStringLiteral("仿真时间:59秒,仿真倍速:1倍,总车数:4辆,实时车数:2辆,"
                                                            "总人数:3人,实时人数:0人,帧率:24.5HZ");
    }

    void runInformationLine()
    {
        QFETCH(qint32, total);
        QFETCH(qint32, current);
        QFETCH(bool, frameRate);
        QFETCH(QString, text);
        const auto window = ShellTest::makeWindow();
        PedestrianRunInfo figures;
        figures.mnTotal = total;
        figures.mnCurrent = current;
        std::thread sender([&window, figures] { window->doPedestrianRunInfo(figures); });
        sender.join();
        gpView->mbDisplayRefreshRate = frameRate;

        RunInfo info;
        info.mSimuMSecs = 59999;
        info.mTotalVehiCount = 4;
        info.mRunningVehiCount = 2;
        info.mrFrameRate = 24.5;
        VELKViewTestAccess::showRunInfo(*window, info);
        QLineEdit* pField = field(*window, "mpRunInfoEdit");
        QCOMPARE(pField->text(), text);
        QCOMPARE(pField->cursorPosition(), 0);
    }

    void rectangleSelection()
    {
        const auto window = ShellTest::makeWindow();
        QAction* pPan = window->actionPan();
        pPan->setCheckable(true);
        pPan->setChecked(true);
        window->selectRanctangleMode();
        QVERIFY(!pPan->isChecked());
        QVERIFY(window->actionSelectRectangle()->isChecked());
        QCOMPARE(gpView->dragMode(), QGraphicsView::RubberBandDrag);
        QCOMPARE(gpView->rubberBandSelectionMode(), Qt::ContainsItemShape);
        QCOMPARE(gpView->cursor().shape(), Qt::CrossCursor);
        // Called from code: the message label is cleared, nothing recorded.
        QVERIFY(label(*window, "mpStatusMessageLabel")->text().isEmpty());
        QVERIFY(!window->actionTriggered());
    }

    void selectAll_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("selected");
        QTest::newRow("links") << QByteArray("selectAllGLinkMode") << 2 << 2;
        QTest::newRow("connectors") << QByteArray("selectAllGConnectorMode") << 1 << 1;
        QTest::newRow("decision points only listed") << QByteArray("selectAllGDeciPointMode") << 1 << 0;
        QTest::newRow("no bus stations") << QByteArray("selectAllGBusStationMode") << 0 << 0;
        QTest::newRow("no bus lines") << QByteArray("selectAllGBusLineMode") << 0 << 0;
    }

    void selectAll()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, listed);
        QFETCH(int, selected);
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 5));
        GLink* first = session.addLink(QStringLiteral("first"), 0);
        GLink* second = session.addLink(QStringLiteral("second"), 40);
        QVERIFY(first && second);
        QString error;
        Connector* record = gNetBuilder.createConnector(gDB, QStringLiteral("joint"), first->id(), second->id(), {1},
                                                        {1}, error);
        QVERIFY2(record, qPrintable(error));
        gNet.insertConnector(record);
        QVERIFY(gNetBuilder.wrapConnector(record, true));
        auto* point = new GDecisionPoint(50.0, first);
        QVERIFY(point->mpDecisionPoint);
        if (!gpScene->mlGDecisionPoint.contains(point))
            gpScene->mlGDecisionPoint.append(point);
        if (!point->scene())
            gpScene->scene()->addItem(point);
        // A selection made before is cleared by every command.
        first->setSelected(true);

        QSignalSpy listedSpy(session.window.get(), &VELK::forItemsSelected);
        QVERIFY(QMetaObject::invokeMethod(session.window.get(), command.constData()));
        QCOMPARE(gpScene->scene()->selectedItems().size(), selected);
        QCOMPARE(listedSpy.size(), listed > 0 ? 1 : 0);
        if (listed > 0) {
            const auto items = listedSpy.first().at(0).value<QList<QGraphicsItem*>>();
            QCOMPARE(items.size(), listed);
            QCOMPARE(listedSpy.first().at(1).toInt(), 0);
            // One kind only.
            const QStringList kinds = namesOf(items);
            QCOMPARE(kinds.count(kinds.first()), kinds.size());
        }
    }

    void backgroundPicture_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("taken");
        QByteArray png;
        {
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::red);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        QTest::newRow("picture") << "map.png" << png << true;
        QTest::newRow("picture under a wrong suffix") << "map.jpg" << png << true;
        QTest::newRow("no picture") << "map.bmp" << QByteArray("not a picture") << false;
        QTest::newRow("cancelled") << "" << QByteArray() << false;
    }

    void backgroundPicture()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        QString strPath;
        if (!fileName.isEmpty()) {
            strPath = dir.filePath(fileName);
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const auto window = ShellTest::makeWindow();
        GBackgroundMap* pMap = gpScene->backgroundMap();
        QVERIFY(pMap);
        const qint64 before = pMap->pixmap().cacheKey();
        ChooserAnswer chooser(strPath);
        window->selectBackgroundMap();

        QCOMPARE(chooser.requests.size(), 1);
        const UiPrompt::FileRequest& request = chooser.requests.first();
        QCOMPARE(request.caption, QStringLiteral("打开文件"));
        QCOMPARE(QDir::cleanPath(request.dir), QDir::cleanPath(FileHelper::appDir()));
        QCOMPARE(request.filter, QStringLiteral("选择图片文件 (*.jpg);;选择图片文件 (*.png);;选择图片文件 (*.bmp);;"
                                                "选择图片文件 (*.svg)"));
        QCOMPARE(request.selectedFilter, QStringLiteral("选择图片文件 (*.jpg)"));
        if (taken) {
            QCOMPARE(pMap->pixmap().size(), QSize(8, 6));
        } else {
            QCOMPARE(pMap->pixmap().cacheKey(), before);
        }
    }

    // The first message's timer clears whatever the label shows when it fires.
    void statusMessageTimeOut()
    {
        const auto window = ShellTest::makeWindow();
        QLabel* pLabel = label(*window, "mpStatusMessageLabel");
        window->showStatusMessage(QStringLiteral("first"), 100);
        window->showStatusMessage(QStringLiteral("second"));
        QCOMPARE(pLabel->text(), QStringLiteral("second"));
        QTRY_VERIFY_WITH_TIMEOUT(pLabel->text().isEmpty(), 2000);
    }

    void mousePosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("position") << "鼠标位置 :1.5, -2" << "鼠标位置 " << "1.5, -2";
        QTest::newRow("edge length") << "线段长度 :12.5m" << "线段长度 " << "12.5m";
        QTest::newRow("only colon first") << ":rest" << "" << "rest";
        QTest::newRow("two colons ignored") << "a:b:c" << "鼠标位置" << "";
    }

    void mousePosition()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(QString, value);
        const auto window = ShellTest::makeWindow();
        window->showMouseXY(text);
        QCOMPARE(::label(*window, "mpMousePosLabel")->text(), label);
        QCOMPARE(field(*window, "mpMousePosEdit")->text(), value);
    }

    void signalGroups_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("failureShown");
        QTest::newRow("network file saved before") << true << false << false;
        QTest::newRow("never saved, no file chosen") << false << false << true;
        QTest::newRow("never saved, file chosen") << false << true << false;
    }

    void signalGroups()
    {
        QFETCH(bool, saved);
        QFETCH(bool, chosen);
        QFETCH(bool, failureShown);
        QTemporaryDir dir;
        Session session;
        if (saved)
            QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 5));
        const QString strNew = dir.filePath(QStringLiteral("chosen.velk"));
        ChooserAnswer chooser(chosen ? strNew : QString());
        ShellTest::MessageRecorder boxes(QMessageBox::Yes);
        session.window->signalGroupManage();

        QCOMPARE(chooser.requests.size(), saved ? 0 : 1);
        if (!saved)
            QCOMPARE(chooser.requests.first().caption, QStringLiteral("请保存路网文件"));
        QCOMPARE(QFileInfo::exists(strNew), chosen);
        int failures = 0;
        for (const UiPrompt::Message& box : boxes.messages) {
            if (box.text == QStringLiteral("保存路网失败")) {
                ++failures;
                QCOMPARE(box.title, QStringLiteral("提示信息"));
                QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
            }
        }
        QCOMPARE(failures, failureShown ? 1 : 0);
    }

    void centreOnPoint_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("zoom");
        QTest::newRow("empty background, no zoom") << QSize() << 0.0 << QPointF(30, 40) << 1.0;
        QTest::newRow("picture 200 x 100, zoom 2") << QSize(200, 100) << 2.0 << QPointF(-70, -10) << 2.0;
        QTest::newRow("negative zoom ignored") << QSize(200, 100) << -1.0 << QPointF(-70, -10) << 1.0;
    }

    void centreOnPoint()
    {
        QFETCH(QSize, picture);
        QFETCH(double, scale);
        QFETCH(QPointF, centre);
        QFETCH(double, zoom);
        const auto window = ShellTest::makeWindow();
        if (picture.isValid()) {
            QPixmap pixmap(picture);
            pixmap.fill(Qt::blue);
            gpScene->backgroundMap()->setPixmap(pixmap);
        }
        const double before = gpView->transform().m11();
        window->doCenterOnXY(30.0, 40.0, scale);
        QCOMPARE(gpView->centerPoint(), centre);
        QCOMPARE(gpView->transform().m11(), before * zoom);
    }

    // The first show hooks the models up and opens a network once; an
    // embedded window leaves the hook-up to its host.
    void firstShow_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::newRow("own window") << false;
        QTest::newRow("embedded") << true;
    }

    void firstShow()
    {
        QFETCH(bool, embedded);
        const auto window = ShellTest::makeWindow(QStringList(), embedded, QJsonObject{{"__allowspopup", false}});
        QVERIFY(!VELKViewTestAccess::isShown(*window));
        {
            ShellTest::StdoutCapture output;
            window->show();
            // Only an own window loads the plug-ins itself.
            QCOMPARE(output.text().contains(QStringLiteral("loadPlugins ......\n")), !embedded);
        }
        QVERIFY(VELKViewTestAccess::isShown(*window));
        QCOMPARE(VELKViewTestAccess::sidePanel(*window) != nullptr, !embedded);
        // The temporary network opens from the event loop.
        QVERIFY(!gsDbPath.endsWith(QStringLiteral(".tmp")));
        QTRY_VERIFY_WITH_TIMEOUT(gsDbPath.endsWith(QStringLiteral(".tmp")), 5000);
        const QString strOpened = gsDbPath;
        QDockWidget* pDock = VELKViewTestAccess::sidePanel(*window);

        window->hide();
        {
            ShellTest::StdoutCapture output;
            window->show();
            QVERIFY(!output.text().contains(QStringLiteral("loadPlugins")));
        }
        QTest::qWait(50);
        QCOMPARE(gsDbPath, strOpened);
        QCOMPARE(VELKViewTestAccess::sidePanel(*window), pDock);
        NetFilesTest::closeStorage();
    }
};

QUOREL_TEST_MAIN(TestMainWindowCommands)
#include "tst_MainWindowCommands.moc"
