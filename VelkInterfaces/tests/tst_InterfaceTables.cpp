#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"
#include "VelkInterfaces/online/OnlineInterface.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"
#include "VelkInterfaces/tests/tst_VtableSlot.h"

#include "tests/common/QuorelTest.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolBar>

#include <string>

namespace {

// Results whose type holds a comma, named so that they fit a table row.
using MultiVehis = QMap<long, QList<Online::DynsVehiWithTimestamp>>;
using UpdateVehis = QMap<long, Online::DynsVehiWithTimestamp>;
using Compositions = QMap<long, QHash<long, QList<Online::VehiComposition>>>;
using JsonArrays = QMap<long, QJsonArray>;

// GuiInterface has no destructor in its table.
constexpr int kNoDestructor = 1000;

} // namespace

// Plug-ins built against an older header call these interfaces by table
// position, so each operation must sit at its fixed number with its fixed
// signature; the defaults that are not empty values are checked beside them.
class TestInterfaceTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!VtableSlot::abiSupported())
            QSKIP("table positions are read for the Itanium ABI only");
    }

    void simuInterfaceOrder_data()
    {
        VtableSlot::addColumns();
        const int destructor = 0;
        VTABLE_ROW(SimuInterface, 1, IVehicleDrivingManagerTask*, (), vehicleDrivingManagerTask);
        VTABLE_ROW(SimuInterface, 2, QList<IVehicleDrivingTask*>, (), vehicleDrivingTasks);
        VTABLE_ROW(SimuInterface, 3, bool, (), byCpuTime);
        VTABLE_ROW(SimuInterface, 4, bool, (bool), setByCpuTime);
        VTABLE_ROW(SimuInterface, 5, void, (), startSimu);
        VTABLE_ROW(SimuInterface, 6, void, (), stepSimu);
        VTABLE_ROW(SimuInterface, 7, void, (), pauseSimu);
        VTABLE_ROW(SimuInterface, 8, void, (), stopSimu);
        VTABLE_ROW(SimuInterface, 9, bool, (), isRunning);
        VTABLE_ROW(SimuInterface, 10, bool, (), isPausing);
        VTABLE_ROW(SimuInterface, 11, bool, (), isRecordTrace);
        VTABLE_ROW(SimuInterface, 12, void, (bool), setIsRecordTrace);
        VTABLE_ROW(SimuInterface, 13, bool, (), isRecordPedestrianTrace);
        VTABLE_ROW(SimuInterface, 14, void, (bool), setIsRecordPedestrianTrace);
        VTABLE_ROW(SimuInterface, 15, bool, (), isRecordSignalLampStatus);
        VTABLE_ROW(SimuInterface, 16, void, (bool), setIsRecordSignalLampStatus);
        VTABLE_ROW(SimuInterface, 17, long, (), simuIntervalScheming);
        VTABLE_ROW(SimuInterface, 18, void, (long), setSimuIntervalScheming);
        VTABLE_ROW(SimuInterface, 19, int, (), simuAccuracy);
        VTABLE_ROW(SimuInterface, 20, void, (int), setSimuAccuracy);
        VTABLE_ROW(SimuInterface, 21, int, (), acceMultiples);
        VTABLE_ROW(SimuInterface, 22, void, (int), setAcceMultiples);
        VTABLE_ROW(SimuInterface, 23, void, (int), setThreadCount);
        VTABLE_ROW(SimuInterface, 24, int, (), randSeed);
        VTABLE_ROW(SimuInterface, 25, void, (int), setRandSeed);
        VTABLE_ROW(SimuInterface, 26, double, (), acceMultiplesReally);
        VTABLE_ROW(SimuInterface, 27, long, (), batchNumber);
        VTABLE_ROW(SimuInterface, 28, qint64, (long), timeOnBatchNumber);
        VTABLE_ROW(SimuInterface, 29, double, (), batchIntervalReally);
        VTABLE_ROW(SimuInterface, 30, qint64, (), startMSecsSinceEpoch);
        VTABLE_ROW(SimuInterface, 31, qint64, (), stopMSecsSinceEpoch);
        VTABLE_ROW(SimuInterface, 32, long, (), simuTimeIntervalWithAcceMutiples);
        VTABLE_ROW(SimuInterface, 33, long, (), vehiCountTotal);
        VTABLE_ROW(SimuInterface, 34, long, (), vehiCountRunning);
        VTABLE_ROW(SimuInterface, 35, IVehicle*, (long), getVehicle);
        VTABLE_ROW(SimuInterface, 36, QList<IVehicle*>, (), allVehiStarted);
        VTABLE_ROW(SimuInterface, 37, QList<IVehicle*>, (), allVehicle);
        VTABLE_ROW(SimuInterface, 38, QList<Online::VehicleStatus>, (long, UnitOfMeasure), getVehisStatus);
        VTABLE_ROW(SimuInterface, 39, QList<Online::VehiclePosition>, (long, UnitOfMeasure), getVehiTrace);
        VTABLE_ROW(SimuInterface, 40, QList<Online::SignalPhaseColor>, (bool), getSignalPhasesColor);
        VTABLE_ROW(SimuInterface, 41, QList<Online::VehiInfoCollected>, (), getVehisInfoCollected);
        VTABLE_ROW(SimuInterface, 42, QList<Online::VehiInfoAggregated>, (), getVehisInfoAggregated);
        VTABLE_ROW(SimuInterface, 43, QList<Online::VehiQueueCounted>, (), getVehisQueueCounted);
        VTABLE_ROW(SimuInterface, 44, QList<Online::VehiQueueAggregated>, (), getVehisQueueAggregated);
        VTABLE_ROW(SimuInterface, 45, QList<Online::VehiTravelDetected>, (), getVehisTravelDetected);
        VTABLE_ROW(SimuInterface, 46, QList<Online::VehiTravelAggregated>, (), getVehisTravelAggregated);
        VTABLE_ROW(SimuInterface, 47, IVehicle*, (Online::DynaVehiParam, bool, bool), createGVehicle);
        VTABLE_ROW(SimuInterface, 48, IVehicle*, (IBusLine*, double), createBus);
        VTABLE_ROW(SimuInterface, 49, QString, (), catchSnapshotAsString);
        VTABLE_ROW(SimuInterface, 50, bool, (QString), loadSnapshotFromString);
        VTABLE_ROW(SimuInterface, 51, void, (IVehicle*), stopVehicleDriving);
        VTABLE_ROW(SimuInterface, 52, void, (), pauseSimuOrNot);
        VTABLE_ROW(SimuInterface, 53, QList<IVehicle*>, (long), vehisInLink);
        VTABLE_ROW(SimuInterface, 54, QList<IVehicle*>, (long), vehisInLane);
        VTABLE_ROW(SimuInterface, 55, QList<IVehicle*>, (long), vehisInConnector);
        VTABLE_ROW(SimuInterface, 56, QList<IVehicle*>, (long, long, long), vehisInLaneConnector);
        VTABLE_ROW(SimuInterface, 57, QList<Online::SectionStatus>, (), calcTrafficStatus);
        VTABLE_ROW(SimuInterface, 58, bool, (long, double&, int&, UnitOfMeasure), queueRecently);
        VTABLE_ROW(SimuInterface, 59, QList<Online::Pedestrian::PedestrianStatus>, (long), getPedestriansStatusByRegionId);
        VTABLE_ROW(SimuInterface, 60, QList<IPedestrian*>, (), allPedestrianStarted);
        VTABLE_ROW(SimuInterface, 61, int, (), getGeneratedPedestrianCount);
        VTABLE_ROW(SimuInterface, 62, int, (), getActivePedestrianCount);
    }

    void simuInterfaceOrder() { compareSlot(); }

    void guiInterfaceOrder_data()
    {
        VtableSlot::addColumns();
        const int destructor = kNoDestructor;
        VTABLE_ROW(GuiInterface, 0, QMainWindow*, (), mainWindow);
        VTABLE_ROW(GuiInterface, 1, double, (), winWidth);
        VTABLE_ROW(GuiInterface, 2, double, (), winHeight);
        VTABLE_ROW(GuiInterface, 3, double, (), winX);
        VTABLE_ROW(GuiInterface, 4, double, (), winY);
        VTABLE_ROW(GuiInterface, 5, int, (QString, QString, QFlags<QMessageBox::StandardButton>, QWidget*), execCustomMessageBox);
        VTABLE_ROW(GuiInterface, 6, QTabWidget*, (), mainTabWidget);
        VTABLE_ROW(GuiInterface, 7, double, (), screenScaling);
        VTABLE_ROW(GuiInterface, 8, QMenuBar*, (), menuBar);
        VTABLE_ROW(GuiInterface, 9, QMenu*, (), fileMenu);
        VTABLE_ROW(GuiInterface, 10, QMenu*, (), viewMenu);
        VTABLE_ROW(GuiInterface, 11, QMenu*, (), netMenu);
        VTABLE_ROW(GuiInterface, 12, QMenu*, (), editorMenu);
        VTABLE_ROW(GuiInterface, 13, QMenu*, (), simuMenu);
        VTABLE_ROW(GuiInterface, 14, QMenu*, (), aboutMenu);
        VTABLE_ROW(GuiInterface, 15, QMenu*, (), menu3D);
        VTABLE_ROW(GuiInterface, 16, QMenu*, (), routingMenu);
        VTABLE_ROW(GuiInterface, 17, QMenu*, (), pluginMenu);
        VTABLE_ROW(GuiInterface, 18, QMenu*, (), evalMenu);
        VTABLE_ROW(GuiInterface, 19, QToolBar*, (), fileToolBar);
        VTABLE_ROW(GuiInterface, 20, QToolBar*, (), operToolBar);
        VTABLE_ROW(GuiInterface, 21, QToolBar*, (), netToolBar);
        VTABLE_ROW(GuiInterface, 22, QToolBar*, (), pedestrianToolBar);
        VTABLE_ROW(GuiInterface, 23, QToolBar*, (), systemToolBar);
        VTABLE_ROW(GuiInterface, 24, QToolBar*, (), simuToolBar);
        VTABLE_ROW(GuiInterface, 25, QToolBar*, (const QString&), addToolBar);
        VTABLE_ROW(GuiInterface, 26, QToolBar*, (QToolBar*, const QString&), insertToolBar);
        VTABLE_ROW(GuiInterface, 27, QAction*, (QWidget*), addWidgetToToolBar);
        VTABLE_ROW(GuiInterface, 28, void, (bool, QAction*), checkToolButtons);
        VTABLE_ROW(GuiInterface, 29, void, (bool), checkToolButtons);
        VTABLE_ROW(GuiInterface, 30, QStatusBar*, (), statusBar);
        VTABLE_ROW(GuiInterface, 31, QAction*, (), actionNewFile);
        VTABLE_ROW(GuiInterface, 32, QAction*, (), actionOpenFile);
        VTABLE_ROW(GuiInterface, 33, QAction*, (), actionClose);
        VTABLE_ROW(GuiInterface, 34, QAction*, (), actionCloseAll);
        VTABLE_ROW(GuiInterface, 35, QAction*, (), actionSave);
        VTABLE_ROW(GuiInterface, 36, QAction*, (), actionSaveOther);
        VTABLE_ROW(GuiInterface, 37, QAction*, (), actionExit);
        VTABLE_ROW(GuiInterface, 38, QAction*, (), actionSelectRectangle);
        VTABLE_ROW(GuiInterface, 39, QAction*, (), actionCalcDistance);
        VTABLE_ROW(GuiInterface, 40, QAction*, (), actionZoomIn);
        VTABLE_ROW(GuiInterface, 41, QAction*, (), actionZoomOut);
        VTABLE_ROW(GuiInterface, 42, QAction*, (), actionZoomFullExtent);
        VTABLE_ROW(GuiInterface, 43, QAction*, (), actionNullGMapTool);
        VTABLE_ROW(GuiInterface, 44, QAction*, (), actionPan);
        VTABLE_ROW(GuiInterface, 45, QAction*, (), actionRun);
        VTABLE_ROW(GuiInterface, 46, QAction*, (), actionStop);
        VTABLE_ROW(GuiInterface, 47, QAction*, (), actionPause);
        VTABLE_ROW(GuiInterface, 48, QAction*, (), actionBusLine);
        VTABLE_ROW(GuiInterface, 49, QAction*, (), actionBusStation);
        VTABLE_ROW(GuiInterface, 50, QAction*, (), actionSignalGroup);
        VTABLE_ROW(GuiInterface, 51, QAction*, (), actionSignalLamp);
        VTABLE_ROW(GuiInterface, 52, QAction*, (), actionVehicleType);
        VTABLE_ROW(GuiInterface, 53, QAction*, (), actionVehicleComposition);
        VTABLE_ROW(GuiInterface, 54, QAction*, (), actionChangeLaneParam);
        VTABLE_ROW(GuiInterface, 55, QAction*, (), actionTracingParam);
        VTABLE_ROW(GuiInterface, 56, QAction*, (), actionSetInteractionRelationship);
        VTABLE_ROW(GuiInterface, 57, QAction*, (), actionConfigInteractionParam);
        VTABLE_ROW(GuiInterface, 58, QAction*, (), actionInteractionSetting);
        VTABLE_ROW(GuiInterface, 59, QAction*, (), actionPedestrianModelParam);
        VTABLE_ROW(GuiInterface, 60, QAction*, (), actionDrivInfoCollecter);
        VTABLE_ROW(GuiInterface, 61, QAction*, (), actionQueueCounter);
        VTABLE_ROW(GuiInterface, 62, QAction*, (), actionTravelDetector);
        VTABLE_ROW(GuiInterface, 63, QAction*, (), actionSimuConfig);
        VTABLE_ROW(GuiInterface, 64, QAction*, (), actionEvalPubtrans);
        VTABLE_ROW(GuiInterface, 65, QAction*, (), actionSelectAllGLink);
        VTABLE_ROW(GuiInterface, 66, QAction*, (), actionSelectAllGConnector);
        VTABLE_ROW(GuiInterface, 67, QAction*, (), actionSelectAllGBusLine);
        VTABLE_ROW(GuiInterface, 68, QAction*, (), actionSelectAllGDeciPoint);
        VTABLE_ROW(GuiInterface, 69, QAction*, (), actionSelectAllGBusStation);
        VTABLE_ROW(GuiInterface, 70, QAction*, (), actionDispConfig);
        VTABLE_ROW(GuiInterface, 71, QAction*, (), actionPluginManager);
        VTABLE_ROW(GuiInterface, 72, QAction*, (), actionPedestrianType);
        VTABLE_ROW(GuiInterface, 73, QAction*, (), actionPedestrianComposition);
        VTABLE_ROW(GuiInterface, 74, QAction*, (), actionRectPdArea);
        VTABLE_ROW(GuiInterface, 75, QAction*, (), actionEllipsePdArea);
        VTABLE_ROW(GuiInterface, 76, QAction*, (), actionTrianglePdArea);
        VTABLE_ROW(GuiInterface, 77, QAction*, (), actionFanShapePdArea);
        VTABLE_ROW(GuiInterface, 78, QAction*, (), actionPolygonArea);
        VTABLE_ROW(GuiInterface, 79, QAction*, (), actionSideWalk);
        VTABLE_ROW(GuiInterface, 80, QAction*, (), actionCrossWalk);
        VTABLE_ROW(GuiInterface, 81, QAction*, (), actionQueueRegionArea);
        VTABLE_ROW(GuiInterface, 82, QAction*, (), actionPedestrianGenerator);
        VTABLE_ROW(GuiInterface, 83, QAction*, (), actionPedestrianPathEndPoint);
        VTABLE_ROW(GuiInterface, 84, QAction*, (), actionPedestrianPath);
        VTABLE_ROW(GuiInterface, 85, QAction*, (), actionPedestrianDecisionPoint);
        VTABLE_ROW(GuiInterface, 86, QAction*, (), actionPedestrianGateGroup);
        VTABLE_ROW(GuiInterface, 87, QAction*, (), actionLayer);
        VTABLE_ROW(GuiInterface, 88, void, (QAction*), setActionTriggered);
        VTABLE_ROW(GuiInterface, 89, QAction*, (), actionTriggered);
        VTABLE_ROW(GuiInterface, 90, void, (Qt::DockWidgetArea, QDockWidget*), addDockWidgetToMainWindow);
        VTABLE_ROW(GuiInterface, 91, void, (QDockWidget*), removeDockWidgetFromMainWindow);
        VTABLE_ROW(GuiInterface, 92, void, (), drawGrid);
        VTABLE_ROW(GuiInterface, 93, void, (), loadPlugins);
        VTABLE_ROW(GuiInterface, 94, void, (), releasePlugins);
    }

    void guiInterfaceOrder() { compareSlot(); }

    void onlineInterfaceOrder_data()
    {
        VtableSlot::addColumns();
        const int destructor = 0;
        VTABLE_ROW(Online::OnlineInterface, 1, void, (), initGui);
        VTABLE_ROW(Online::OnlineInterface, 2, void, (), initNet);
        VTABLE_ROW(Online::OnlineInterface, 3, void, (), initSimu);
        VTABLE_ROW(Online::OnlineInterface, 4, void, (bool), setOnline);
        VTABLE_ROW(Online::OnlineInterface, 5, void, (), startServers);
        VTABLE_ROW(Online::OnlineInterface, 6, void, (QString), setWorkspace);
        VTABLE_ROW(Online::OnlineInterface, 7, void, (QJsonObject), setConfig);
        VTABLE_ROW(Online::OnlineInterface, 8, QJsonObject, (), roadNetSVG);
        VTABLE_ROW(Online::OnlineInterface, 9, void, (), beforeStartSimu);
        VTABLE_ROW(Online::OnlineInterface, 10, bool, (Online::SimuConfig&), calcSimuConfig);
        VTABLE_ROW(Online::OnlineInterface, 11, bool, (long, ILink*, QList<int>&), calcLimitedLaneByVehiType);
        VTABLE_ROW(Online::OnlineInterface, 12, bool, (ILink*, int, double&), calcSpeedLimitByLane);
        VTABLE_ROW(Online::OnlineInterface, 13, Online::DispatchWithSource, (qint64), calcDispatchInterval);
        VTABLE_ROW(Online::OnlineInterface, 14, Online::FlowRatioWithSource, (qint64), calcFlowRatioInterval);
        VTABLE_ROW(Online::OnlineInterface, 15, Online::SignalContralWithSource, (qint64), calcSignalContral);
        VTABLE_ROW(Online::OnlineInterface, 16, QList<Online::DynaVehiParam>, (qint64), calcDynaVehisParam);
        VTABLE_ROW(Online::OnlineInterface, 17, Online::DynsVehiWithTimestamp, (qint64), calcDynaVehisWithTsParam);
        VTABLE_ROW(Online::OnlineInterface, 18, MultiVehis, (qint64), calcMultiDynaVehisWithTsParams);
        VTABLE_ROW(Online::OnlineInterface, 19, UpdateVehis, (qint64), calcUpdateDynaVehisWithTsParams);
        VTABLE_ROW(Online::OnlineInterface, 20, Compositions, (qint64), calcUpdateVehiComposition);
        VTABLE_ROW(Online::OnlineInterface, 21, JsonArrays, (qint64), calcDelVehicles);
        VTABLE_ROW(Online::OnlineInterface, 22, JsonArrays, (qint64), calcUpdateDeciPointFlowRatio);
        VTABLE_ROW(Online::OnlineInterface, 23, JsonArrays, (qint64), calcUpdateDispatchPoint);
        VTABLE_ROW(Online::OnlineInterface, 24, QList<Online::DynaAccidentZoneParam>, (), calcDynaAcciZoneParam);
        VTABLE_ROW(Online::OnlineInterface, 25, QList<Online::DynaRoadWorkZoneParam>, (), calcDynaRoadWorkZoneParam);
        VTABLE_ROW(Online::OnlineInterface, 26, QList<Online::FollowingModelParam>, (), calcFollowingParam);
        VTABLE_ROW(Online::OnlineInterface, 27, QList<Online::FollowingParamByVehiType>, (), calcFollowingParamByVehiType);
        VTABLE_ROW(Online::OnlineInterface, 28, bool, (), isPutVehisStatus);
        VTABLE_ROW(Online::OnlineInterface, 29, bool, (), isPutVehisInfoCollected);
        VTABLE_ROW(Online::OnlineInterface, 30, bool, (), isPutVehisQueueCounted);
        VTABLE_ROW(Online::OnlineInterface, 31, bool, (), isPutVehisTravelDetected);
        VTABLE_ROW(Online::OnlineInterface, 32, bool, (), isPutPedStatus);
        VTABLE_ROW(Online::OnlineInterface, 33, void, (qint64), afterOneStep);
        VTABLE_ROW(Online::OnlineInterface, 34, void, (qint64, QList<Online::VehicleStatus>&, Online::VehicleStatusToJson), putVehisStatus);
        VTABLE_ROW(Online::OnlineInterface, 35, void, (long, QList<Online::VehiclePosition>&), putVehisTrace);
        VTABLE_ROW(Online::OnlineInterface, 36, void, (QList<Online::SignalPhaseColor>&), putSignalPhasesColor);
        VTABLE_ROW(Online::OnlineInterface, 37, void, (qint64, QList<Online::VehiInfoCollected>&), putVehisInfoCollected);
        VTABLE_ROW(Online::OnlineInterface, 38, void, (qint64, QList<Online::VehiInfoAggregated>&), putVehisInfoAggregated);
        VTABLE_ROW(Online::OnlineInterface, 39, void, (qint64, QList<Online::VehiQueueCounted>&), putVehisQueueCounted);
        VTABLE_ROW(Online::OnlineInterface, 40, void, (qint64, QList<Online::VehiQueueAggregated>&), putVehisQueueAggregated);
        VTABLE_ROW(Online::OnlineInterface, 41, void, (qint64, QList<Online::VehiTravelDetected>&), putVehisTravelDetected);
        VTABLE_ROW(Online::OnlineInterface, 42, void, (qint64, QList<Online::VehiTravelAggregated>&), putVehisTravelAggregated);
        VTABLE_ROW(Online::OnlineInterface, 43, void, (QList<Online::VehicleParking>&), putVehisParkingInfo);
        VTABLE_ROW(Online::OnlineInterface, 44, void, (), afterStopSimu);
        VTABLE_ROW(Online::OnlineInterface, 45, QByteArray, (const QString&), getData);
        VTABLE_ROW(Online::OnlineInterface, 46, QByteArray, (void*, const QString&), getDataFromKafka);
        VTABLE_ROW(Online::OnlineInterface, 47, QByteArray, (), getSharedParalleParam);
        VTABLE_ROW(Online::OnlineInterface, 48, void, (std::string), shareSnapshotData);
        VTABLE_ROW(Online::OnlineInterface, 49, std::string, (), getSnapshotData);
        VTABLE_ROW(Online::OnlineInterface, 50, void, (), afterLoadNet);
        VTABLE_ROW(Online::OnlineInterface, 51, void, (const QString&, const QByteArray&), putData);
        VTABLE_ROW(Online::OnlineInterface, 52, void, (void*, qint64, QList<Online::VehicleStatus>&, Online::VehicleStatusToJson), putVehisStatusToKafka);
        VTABLE_ROW(Online::OnlineInterface, 53, void, (IVehicle*), resetVehicleWithJsonInfo);
        VTABLE_ROW(Online::OnlineInterface, 54, void, (QString), writeSimuResult);
        VTABLE_ROW(Online::OnlineInterface, 55, bool, (), isWSServerStart);
    }

    void onlineInterfaceOrder() { compareSlot(); }

    void simuDefaults()
    {
        SimuInterface simu;
        QCOMPARE(simu.simuIntervalScheming(), 3600L);
        QCOMPARE(simu.simuAccuracy(), 20);
        QCOMPARE(simu.acceMultiples(), 1);
        QCOMPARE(simu.acceMultiplesReally(), 1.0);
        QVERIFY(!simu.vehicleDrivingManagerTask());
        QVERIFY(simu.catchSnapshotAsString().isEmpty());
        QVERIFY(!simu.loadSnapshotFromString(QStringLiteral("AAEC")));
        double length = 5.0;
        int count = 3;
        QVERIFY(!simu.queueRecently(1, length, count));
        QCOMPARE(length, 5.0);
        QCOMPARE(count, 3);
    }

    void guiDefaultsShowAndAddNothing()
    {
        GuiInterface gui;
        QMainWindow window;
        QToolBar toolBar;
        QWidget widget;
        QCOMPARE(gui.execCustomMessageBox(QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Ok, &window), 0);
        QVERIFY(!gui.addWidgetToToolBar(&widget));
        QVERIFY(toolBar.actions().isEmpty());
        QVERIFY(!gui.addToolBar(QStringLiteral("plugin")));
        QVERIFY(!gui.mainWindow());
        QCOMPARE(gui.winWidth(), 0.0);
    }

private:
    void compareSlot()
    {
        QFETCH(int, expected);
        QFETCH(int, actual);
        QCOMPARE(actual, expected);
    }
};

QUOREL_TEST_MAIN(TestInterfaceTables)
#include "tst_InterfaceTables.moc"
