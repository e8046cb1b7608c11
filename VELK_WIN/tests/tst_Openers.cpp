// The main window's openers of its single windows: the menu commands open the
// window they name, element openers without an element open nothing, the log
// and layer docks toggle, the automatic-save keys are read at start, and the
// windows without a parent go with the main window.

#include "VELK_WIN/editors/arrow/GuideArrowEditor.h"
#include "VELK_WIN/editors/bus/BusLineEditor.h"
#include "VELK_WIN/editors/bus/BusStationEditor.h"
#include "VELK_WIN/editors/search/ItemSelected.h"
#include "VELK_WIN/editors/settings/SimulateConfigurationEditor.h"
#include "VELK_WIN/editors/vertex/VertexEditor.h"
#include "VELK_WIN/panels/LayerManagePage.h"
#include "VELK_WIN/panels/LogDockWidget.h"

#include "VELK_DB/records/config/AutoSaveSettings.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"

#include "tst_VELK_fixture.h"

#include <QtCore/QDateTime>
#include <QtGui/QVector2D>
#include <QtTest/QTest>
#include <QtWidgets/QTableWidget>

#include <memory>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QTabWidget>

using namespace ShellTest;

namespace {

// Every widget of the class, top-level windows and the main window's children.
QList<QWidget*> widgetsOf(VELK* window, const char* className)
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->inherits(className) && (!window || widget->window() == widget || window->isAncestorOf(widget)))
            found << widget;
    }
    return found;
}

int visibleOf(VELK* window, const char* className)
{
    int count = 0;
    for (QWidget* widget : widgetsOf(window, className))
        count += widget->isVisible() ? 1 : 0;
    return count;
}

// The parentless windows the main window makes.
const char* const kParentlessWindows[] = {"VehicleDrivingProperties", "CreatSignalControlScheme", "VertexEditor",
                                          "GuideArrowEditor", "LogDockWidget", "NetDisplayEditor", "SignalLampEditor"};

} // namespace

class TestOpeners : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetProcess();
        // Any question is answered at once, so no box can block a test.
        MessageSeam::setHandler([](const MessageSeam::Message& message) { Q_UNUSED(message);
            return int(QMessageBox::Ok); });
    }
    void cleanup()
    {
        gNetDisplayConfig.mbSimuRunning = false;
        resetProcess();
    }

    void commandOpensItsWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("simulation settings") << "actionSimuConfig" << "SimulateConfigurationEditor";
        QTest::newRow("run information") << "actionRunInfo" << "SimulateBaseInfo";
        QTest::newRow("vehicle types") << "actionVehicleType" << "VehicleTypeEditor";
        QTest::newRow("vehicle compositions") << "actionVehicleConstitutent" << "VehicleConsEditor";
        QTest::newRow("signal control scheme") << "action_signalControlScheme" << "CreatSignalControlScheme";
        QTest::newRow("configuration file settings") << "actionConfigJsonSetting" << "ConfigJsonSettingDialog";
        QTest::newRow("element display") << "actionElementDisplay" << "NetDisplayEditor";
        QTest::newRow("display options") << "actionDispConfig" << "DisplayConfigurationEditor";
        QTest::newRow("about") << "actionHelpAbout" << "HelpAboutWindow";
    }

    void commandOpensItsWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, windowClass);
        const QByteArray className = windowClass.toLatin1();
        const auto window = makeWindow();
        // One instance, built hidden.
        QCOMPARE(widgetsOf(window.get(), className.constData()).size(), 1);
        QCOMPARE(visibleOf(window.get(), className.constData()), 0);
        QAction* pAction = window->findChild<QAction*>(action);
        QVERIFY(pAction);
        pAction->setEnabled(true);
        pAction->trigger();
        QCOMPARE(visibleOf(window.get(), className.constData()), 1);
        // A second command reuses the window.
        pAction->trigger();
        QCOMPARE(widgetsOf(window.get(), className.constData()).size(), 1);
    }

    void settingsWindowFollowsTheRun()
    {
        const auto window = makeWindow();
        window->simuConfigMode();
        const QList<QWidget*> editors = widgetsOf(window.get(), "SimulateConfigurationEditor");
        QCOMPARE(editors.size(), 1);
        // No worker runs: the thread count and accuracy stay open.
        for (const char* name : {"cbxThreadCount", "spbAccuracy"}) {
            auto* child = editors.first()->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(child, name);
            QVERIFY2(child->isEnabled(), name);
        }
    }

    // Before any run: counts 0, no paused line, and the process part once.
    void runInformationBeforeARun()
    {
        const auto window = makeWindow();
        VELKTestAccess::processLog(*window) = QStringLiteral("worker 1 ended\n");
        gRunInfo.mTotalVehiCount = 9;
        window->simuBaseInfo();
        QCOMPARE(gRunInfo.mTotalVehiCount, qint64(0));
        QCOMPARE(gRunInfo.mRunningVehiCount, 0);
        const QStringList lines = gRunInfo.msRunInfoText.split(QLatin1Char('\n'));
        QVERIFY2(QDateTime::fromString(lines.value(0), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid(),
                 qPrintable(lines.value(0)));
        QCOMPARE(lines.mid(1), QStringList({"正在运行仿真线程数：0", "仿真结束线程数：0", "仿真停止状态线程数：0", "",
                                            "过程信息：", "worker 1 ended", ""}));
        QCOMPARE(visibleOf(window.get(), "SimulateBaseInfo"), 1);
        QVERIFY(VELKTestAccess::processLog(*window).isEmpty());

        // The second look shows an empty process part.
        window->simuBaseInfo();
        QVERIFY(gRunInfo.msRunInfoText.endsWith(QStringLiteral("过程信息：\n")));
        QVERIFY(!gRunInfo.msRunInfoText.contains(QStringLiteral("暂停车辆数")));
        gRunInfo.reset();
    }

    // The view's signals reach the openers by name: a signature that does not
    // match would leave the gesture without a window.
    void viewSignalOpensTheDetectorWindow_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("collector editor") << QByteArray("forVehicleDrivInfoCollecterEditor")
                                          << "VehicleDrivInfoCollecterEditor";
        QTest::newRow("collector properties") << QByteArray("forVehicleDrivInfoCollecterProperties")
                                              << "VehicleDrivInfoCollecterProperties";
        QTest::newRow("queue counter editor") << QByteArray("forVehicleQueueCounterEditor")
                                              << "VehicleQueueCounterEditor";
        QTest::newRow("queue counter properties") << QByteArray("forVehicleQueueCounterProperties")
                                                  << "VehicleQueueCounterProperties";
    }

    void viewSignalOpensTheDetectorWindow()
    {
        QFETCH(QByteArray, signal);
        QFETCH(QString, windowClass);
        const QByteArray className = windowClass.toLatin1();
        auto* collectorRecord = new VehicleDrivInfoCollector;
        collectorRecord->collecterID = 1;
        collectorRecord->roadID = 1;
        collectorRecord->laneNumber = 1;
        std::unique_ptr<GVehicleDrivInfoCollector> collector(new GVehicleDrivInfoCollector(collectorRecord));
        auto* counterRecord = new VehicleQueueCounter;
        counterRecord->queueCounterID = 1;
        counterRecord->roadID = 1;
        counterRecord->laneNumber = 1;
        std::unique_ptr<GVehicleQueueCounter> counter(new GVehicleQueueCounter(counterRecord));
        {
            const auto window = makeWindow();
            QVERIFY(gpView);
            const bool bCollector = signal.contains("Collecter");
            const bool bSent = bCollector ? QMetaObject::invokeMethod(gpView, signal.constData(), Qt::DirectConnection,
                                                                      Q_ARG(GVehicleDrivInfoCollector*, collector.get()))
                                          : QMetaObject::invokeMethod(gpView, signal.constData(), Qt::DirectConnection,
                                                                      Q_ARG(GVehicleQueueCounter*, counter.get()));
            QVERIFY(bSent);
            QCOMPARE(visibleOf(window.get(), className.constData()), 1);
        }
        // The windows went with the main window, before the elements.
        QVERIFY(widgetsOf(nullptr, className.constData()).isEmpty());
    }

    void elementOpenersWithoutElementOpenNothing()
    {
        const auto window = makeWindow();
        window->doVertexEditor(nullptr);
        window->doGuideArrowEditor(nullptr);
        window->doVehicleDrivingProperties(nullptr);
        window->doVehicleDrivInfoCollecterEditor(nullptr);
        window->doVehicleDrivInfoCollecterProperties(nullptr);
        window->doVehicleQueueCounterEditor(nullptr);
        window->doVehicleQueueCounterProperties(nullptr);
        window->doVehicleTravelDetectorEditor(nullptr);
        window->doVehicleTravelDetectorProperties(nullptr);
        window->doReduceSpeedAreaEditor(nullptr);
        window->doVehicleDetectorEditor(nullptr);
        window->doSignalLampEditor(nullptr);
        window->doTGraphicsTrafficLightEditor(nullptr);
        window->doBusLineEditor(nullptr);
        window->doBusLineProperties(nullptr);
        window->doBusStationEditor(nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible() || widget == window.get(), widget->metaObject()->className());
    }

    void logDockToggles()
    {
        const auto window = makeWindow();
        const QList<QWidget*> docks = widgetsOf(nullptr, "LogDockWidget");
        QCOMPARE(docks.size(), 1);
        QDockWidget* pDock = static_cast<LogDockWidget*>(docks.first())->dock();
        QVERIFY(pDock);
        window->openLogWidget();
        QVERIFY(!pDock->isHidden());
        QCOMPARE(window->dockWidgetArea(pDock), Qt::BottomDockWidgetArea);
        window->openLogWidget();
        QVERIFY(pDock->isHidden());
        window->findChild<QAction*>(QStringLiteral("actionLogWidget"))->trigger();
        QVERIFY(!pDock->isHidden());
    }

    void layerDockTogglesAndHidesForARun()
    {
        const auto window = makeWindow();
        VELKTestAccess::createSidePanel(*window);
        QDockWidget* pDock = VELKTestAccess::sidePanel(*window);
        QVERIFY(pDock);
        auto* pTabs = qobject_cast<QTabWidget*>(pDock->widget());
        QVERIFY(pTabs);
        QCOMPARE(pTabs->count(), 1);
        QVERIFY(qobject_cast<LayerManagePage*>(pTabs->widget(0)));
        QCOMPARE(pTabs->tabText(0), QStringLiteral("图层管理"));
        QCOMPARE(window->dockWidgetArea(pDock), Qt::LeftDockWidgetArea);

        QAction* pLayer = window->findChild<QAction*>(QStringLiteral("actionLayer"));
        QVERIFY(pDock->isHidden());
        window->toggleLayerManagePage();
        QVERIFY(!pDock->isHidden());
        QVERIFY(pLayer->isChecked());
        window->toggleLayerManagePage();
        QVERIFY(pDock->isHidden());
        QVERIFY(!pLayer->isChecked());

        // While a run goes the command changes nothing.
        gNetDisplayConfig.mbSimuRunning = true;
        window->toggleLayerManagePage();
        QVERIFY(pDock->isHidden());
        gNetDisplayConfig.mbSimuRunning = false;

        // A run start hides a shown dock.
        window->show();
        window->toggleLayerManagePage();
        QVERIFY(pDock->isVisible());
        emit window->forStartSimu();
        QVERIFY(!pDock->isVisible());
        QVERIFY(!pLayer->isChecked());
    }

    void autoSaveKeysAreRead_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<int>("step");
        QTest::newRow("both keys") << QJsonObject{{"__autosave", false}, {"__autosavestep", 7}} << false << 7;
        QTest::newRow("keys missing: unchanged") << QJsonObject() << true << 50;
        QTest::newRow("wrong types: unchanged") << QJsonObject{{"__autosave", "no"}, {"__autosavestep", "7"}} << true
                                                << 50;
    }

    void autoSaveKeysAreRead()
    {
        QFETCH(QJsonObject, config);
        QFETCH(bool, autoSave);
        QFETCH(int, step);
        gbAutoSave = true;
        gAutoSaveStep = 50;
        writeConfig(config);
        const auto window = makeWindow();
        QCOMPARE(gbAutoSave, autoSave);
        QCOMPARE(gAutoSaveStep, step);
        gbAutoSave = true;
        gAutoSaveStep = 50;
    }

    // The bus windows open from the view's signals; the object search window
    // lists all lines (mode 0) or the departure points (mode 1); all of them
    // and the accident zone editor go with the main window.
    void busAndSearchWindows()
    {
        auto* lineRecord = new BusLine;
        lineRecord->busLineID = 4;
        lineRecord->name = QStringLiteral("L4");
        BusStation stationRecord;
        stationRecord.busStationID = 9;
        {
            const auto window = makeWindow();
            QVERIFY(gpView && gpScene && gpBusLineEditor && gpBusStationEditor && gpItemSelected);
            QCOMPARE(widgetsOf(window.get(), "AccidentZoneEditor").size(), 1);
            QCOMPARE(widgetsOf(window.get(), "BusLineProperties").size(), 1);
            std::unique_ptr<GBusLine> line(new GBusLine(lineRecord, gpScene));
            std::unique_ptr<GBusStation> station(new GBusStation(&stationRecord));
            QVERIFY(QMetaObject::invokeMethod(gpView, "forBusLineEditor", Qt::DirectConnection,
                                              Q_ARG(GBusLine*, line.get())));
            QCOMPARE(visibleOf(window.get(), "BusLineEditor"), 1);
            gpBusLineEditor->close();
            QVERIFY(QMetaObject::invokeMethod(gpView, "forBusLineProperties", Qt::DirectConnection,
                                              Q_ARG(GBusLine*, line.get())));
            QCOMPARE(visibleOf(window.get(), "BusLineProperties"), 1);
            QVERIFY(QMetaObject::invokeMethod(gpView, "forBusStationEditor", Qt::DirectConnection,
                                              Q_ARG(GBusStation*, station.get())));
            QCOMPARE(visibleOf(window.get(), "BusStationEditor"), 1);
            gpBusStationEditor->close();

            window->doListDeparturePoint();   // none: the window stays as it was
            QVERIFY(!gpItemSelected->isVisible());
            gpScene->mlGBusLine.append(line.get());
            window->findChild<QAction*>(QStringLiteral("actionSelectAllGBusLine"))->trigger();
            QVERIFY(gpItemSelected->isVisible());
            QCOMPARE(gpItemSelected->allEntries().size(), 1);
            QCOMPARE(gpItemSelected->mode(), 0);
            gpItemSelected->close();
            // Objects picked in the view reach the window too.
            QList<QGraphicsItem*> picked{line.get()};
            emit gpView->forItemSelected(picked);
            QVERIFY(gpItemSelected->isVisible());
            gpScene->mlGBusLine.clear();
            gpItemSelected->close();
            gpScene->removeItem(line.get());
        }
        QVERIFY(!gpBusLineEditor && !gpBusStationEditor && !gpItemSelected);
        for (const char* className : {"AccidentZoneEditor", "BusLineProperties", "ItemSelected"})
            QVERIFY2(widgetsOf(nullptr, className).isEmpty(), className);
    }

    // A cross-walk lamp double-clicked in the object search opens the lamp
    // placing window (the view's double click opens the cross-walk dialog) and
    // leaves the view's edited item empty.
    void searchOpensCrossWalkLampInLampWindow()
    {
        const auto window = makeWindow();
        auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
        gpScene->mlCrossWalk.append(walk);
        gpScene->addItemToScene(walk->getItem());
        auto* record = new CrossWalkSignalLamp;
        record->crossWalkTrafficLightId = 12;
        record->name = QStringLiteral("w12");
        record->direction = QVector2D(1, 0);
        TGraphicsTrafficLightItem* lamp = walk->addTrafficLight(record, QPointF(2, 0));
        QVERIFY(lamp);
        QList<QGraphicsItem*> picked{lamp};
        emit gpView->forItemSelected(picked);
        auto* table = gpItemSelected->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QCOMPARE(table->rowCount(), 1);
        table->setCurrentCell(0, 0);
        table->clearSelection();
        table->item(0, 0)->setSelected(true);
        gpView->setCurrentItem(walk->getItem());
        gpItemSelected->doDoubleClicked(table->currentIndex());
        QCOMPARE(visibleOf(nullptr, "SignalLampEditor"), 1);
        QCOMPARE(visibleOf(window.get(), "CreateCrossWalkSignalLamp"), 0);
        QVERIFY(!gpView->currentItem());
        for (QWidget* editor : widgetsOf(nullptr, "SignalLampEditor"))
            editor->close();
        gpItemSelected->close();
    }

    void parentlessWindowsGoWithTheMainWindow()
    {
        {
            const auto window = makeWindow();
            QCOMPARE(gpVertexEditor, qobject_cast<VertexEditor*>(widgetsOf(nullptr, "VertexEditor").value(0)));
            QVERIFY(gpGuideArrowEditor);
            for (const char* className : kParentlessWindows)
                QVERIFY2(widgetsOf(nullptr, className).size() == 1, className);
            window->openLogWidget();
            window->creatSignalcontrolscheme();
            window->editElementDisplayMode();
        }
        QVERIFY(!gpVertexEditor);
        QVERIFY(!gpGuideArrowEditor);
        for (const char* className : kParentlessWindows)
            QVERIFY2(widgetsOf(nullptr, className).isEmpty(), className);
    }
};

QUOREL_TEST_MAIN(TestOpeners)
#include "tst_Openers.moc"
