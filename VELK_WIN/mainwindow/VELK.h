#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_WIN/mainwindow/VELKClass.h"

#include "VELK_DB/log/AppVersion.h"
#include "VELK_DB/log/MessageSeam.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "VELK_MODEL/PedestrianModel/PedestrianRunInfo.h"
#include "VELK_WIN/osm/TileDownloader.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QPixmap>
#include <QtWidgets/QMainWindow>

#include <atomic>
#include <string>

class CustomTabWidget;
namespace Ui {
class FormConfigEditor;
}
class IVehicleDrivingManagerTask;
class IVehicleDrivingTask;
class RunControl;
class RunInfo;
class GMapTool;
class GMapToolAddConnector;
class GMapToolAddDeciPoint;
class GMapToolAddDeparturePoint;
class GMapToolEditAccidentZone;
class GMapToolEditVehicleDetector;
class GMapToolScale;
class GMapToolInteractionSetting;
class GMapToolEditBusLine;
class GMapToolEditBusStation;
class GBusStation;
class GAccidentZone;
class GMapToolAddRouting;
class GMapToolCutLink;
class GMapToolEditDrivInfoCollecter;
class GMapToolEditQueueCounter;
class GMapToolEditReduceSpeedArea;
class GMapToolEditSignalLamp;
class GMapToolEditVehicleTravelDetector;
class GMapToolGuideArrow;
class GMapToolRun;
class GMapToolDeleteRoute;
class GMapToolAddLink;
class GMapToolAddVertex;
class GMapToolCalcDistance;
class ConfigJsonSettingDialog;
class ConnectorProperties;
class CreatSignalControlScheme;
class CreatSignalLamp;
class SignalLampEditor;
class CreateCrossWalkSignalLamp;
class DisplayConfigurationEditor;
class GGuideArrow;
class GReduceSpeedArea;
class GSignalLamp;
class GVehicleDetector;
class GVehicleDrivInfoCollector;
class GVehicleQueueCounter;
class GVehicleTravelDetector;
class GVertex;
class HelpAboutWindow;
class IVehicle;
class LayerManagePage;
class LogDockWidget;
class NetDisplayEditor;
class ReduceSpeedAreaEditor;
class SimulateBaseInfo;
class SimulateConfigurationEditor;
class TGraphicsTrafficLightItem;
class VehicleConsEditor;
class VehicleDetectorEditor;
class VehicleDrivInfoCollecterEditor;
class VehicleDrivInfoCollecterProperties;
class VehicleDrivingProperties;
class VehicleQueueCounterEditor;
class VehicleQueueCounterProperties;
class VehicleTravelDetectorEditor;
class VehicleTravelDetectorProperties;
class VehicleTypeEditor;
class DecisionPointModify;
class AccidentZoneEditor;
class ItemSelected;
class QGraphicsItem;
class BusLineProperties;
class GBusLine;
class GBusStation;
class DecisionPointProperties;
class DeparturePointEditor;
class GConnector;
class GDecisionPoint;
class GDeparturePoint;
class GLink;
class LinkModify;
class LinkProperties;
class GraphicsView;
class PluginManager;
class PluginManagerWindow;
class QDockWidget;
class QGraphicsItem;
class QShowEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QQmlContext;
class QQuickView;
class QTcpSocket;
class QTimer;
class QToolButton;
class SimulateConfiguration;
class VehicleDrivingManagerTask;

// The one main window of the process. Its constructor is the start-up of the
// interactive system: it decides the configuration, the storage settings and
// the network to open first, builds the form, the view and scene, the status
// bar and the plug-in manager, publishes the root interface gpVelkInterface
// (unless one exists) and wires every signal. Nothing is loaded or shown
// there; the caller shows the window. The window is also the GuiInterface
// that the view and the GUI interface object reach. Its destruction (or
// doReleaseAll) takes everything down once, in a fixed order.
//
// Windows of later parts of the user interface join the constructor at their
// place in the creation order.
class VELK_WIN_EXPORT VELK : public QMainWindow, public GuiInterface
{
    Q_OBJECT

public:
    VELK(char** argv, int argc, QWidget* parent = nullptr, Qt::WindowFlags flags = {}, bool embedded = false,
         QJsonObject config = QJsonObject());
    ~VELK() override;

    // The window as GuiInterface: accessors of the form's objects.
    QMainWindow* mainWindow() override;
    double winWidth() override;
    double winHeight() override;
    double winX() override;
    double winY() override;
    QMenuBar* menuBar() override;
    QMenu* fileMenu() override;
    QMenu* viewMenu() override;
    QMenu* netMenu() override;
    QMenu* editorMenu() override;
    QMenu* simuMenu() override;
    QMenu* aboutMenu() override;
    QMenu* menu3D() override;
    QMenu* routingMenu() override;
    QMenu* pluginMenu() override;
    QMenu* evalMenu() override;
    QToolBar* fileToolBar() override;
    QToolBar* operToolBar() override;
    QToolBar* netToolBar() override;
    QToolBar* pedestrianToolBar() override;
    QToolBar* systemToolBar() override;
    QToolBar* simuToolBar() override;
    QStatusBar* statusBar() override;
    void checkToolButtons(bool bChecked, QAction* pKeep) override;
    void checkToolButtons(bool bChecked) override;
    QAction* actionNewFile() override;
    QAction* actionOpenFile() override;
    QAction* actionClose() override;
    QAction* actionCloseAll() override;
    QAction* actionSave() override;
    QAction* actionSaveOther() override;
    QAction* actionExit() override;
    QAction* actionSelectRectangle() override;
    QAction* actionCalcDistance() override;
    QAction* actionZoomIn() override;
    QAction* actionZoomOut() override;
    QAction* actionZoomFullExtent() override;
    QAction* actionNullGMapTool() override;
    QAction* actionPan() override;
    QAction* actionRun() override;
    QAction* actionStop() override;
    QAction* actionPause() override;
    QAction* actionBusLine() override;
    QAction* actionBusStation() override;
    QAction* actionSignalGroup() override;
    QAction* actionSignalLamp() override;
    QAction* actionVehicleType() override;
    QAction* actionVehicleComposition() override;
    QAction* actionChangeLaneParam() override;
    QAction* actionTracingParam() override;
    QAction* actionSetInteractionRelationship() override;
    QAction* actionConfigInteractionParam() override;
    QAction* actionInteractionSetting() override;
    QAction* actionPedestrianModelParam() override;
    QAction* actionDrivInfoCollecter() override;
    QAction* actionQueueCounter() override;
    QAction* actionTravelDetector() override;
    QAction* actionSimuConfig() override;
    QAction* actionEvalPubtrans() override;
    QAction* actionSelectAllGLink() override;
    QAction* actionSelectAllGConnector() override;
    QAction* actionSelectAllGBusLine() override;
    QAction* actionSelectAllGDeciPoint() override;
    QAction* actionSelectAllGBusStation() override;
    QAction* actionDispConfig() override;
    QAction* actionPluginManager() override;
    QAction* actionPedestrianType() override;
    QAction* actionPedestrianComposition() override;
    QAction* actionRectPdArea() override;
    QAction* actionEllipsePdArea() override;
    QAction* actionTrianglePdArea() override;
    QAction* actionFanShapePdArea() override;
    QAction* actionPolygonArea() override;
    QAction* actionSideWalk() override;
    QAction* actionCrossWalk() override;
    QAction* actionQueueRegionArea() override;
    QAction* actionPedestrianGenerator() override;
    QAction* actionPedestrianPathEndPoint() override;
    QAction* actionPedestrianPath() override;
    QAction* actionPedestrianDecisionPoint() override;
    QAction* actionPedestrianGateGroup() override;
    QAction* actionLayer() override;
    void setActionTriggered(QAction* pAction) override;
    QAction* actionTriggered() override;
    void addDockWidgetToMainWindow(Qt::DockWidgetArea area, QDockWidget* pDockWidget) override;
    void removeDockWidgetFromMainWindow(QDockWidget* pDockWidget) override;
    // Start-up plug-in loading: the configured library, else the registry default.
    void loadPlugins() override;
    // Deletes the plug-in manager window and the manager with every plug-in.
    void releasePlugins() override;

    QAction* actionAddVertex();
    QAction* actionCalculateScale();
    QAction* actionDeciPoint();

    // The central tab widget (returned to plug-ins as mainTabWidget).
    CustomTabWidget* centralTabWidget() const { return mpMainTabWidget; }
    const VELKClass& form() const { return ui; }
    PluginManager* pluginManager() const { return mpPluginManager; }
    PluginManagerWindow* pluginManagerWindow() const { return mpPluginManagerWindow; }
    // The network the first show opens; empty for a temporary network.
    const QString& startNetFilePath() const { return mNetFilePath; }
    // The view's smooth-refresh and frame-rate switches taken from the configuration.
    bool isRefreshSmooth() const { return mbRefreshSmooth; }
    bool isDisplayRefreshRate() const { return mbDisplayRefreshRate; }
    bool isEmbedded() const { return mbEmbedded; }
    const QString& startStamp() const { return mStartStamp; }
    const AppVersion& appVersion() const { return mAppVersion; }

    // Stores a valid, non-null value in gJsonConfig (not in the file).
    void setConfigProperty(QString key, QVariant value);
    void writeDataToReg(QString name, QVariant value);
    // The registry value, invalid when missing.
    QVariant readDataFromReg(QString key);

    // Registers a plug-in an embedding host made; false (with a message) when
    // one of that name is registered.
    bool loadCppPluginFromMem(VelkPlugin* plugin);
    void initPluginMenu(QString name);
    // The plug-in menu's switches: set (checked) or clear the default plug-in.
    void activePlugin(QAction* action, QString baseName);
    // Hooks the models up once they exist; makes the side panel.
    void afterActiveSoftware();
    // The plug-in folder: "velkplugins" in the program folder.
    QString pluginFolder() const;

    // The status bar's own message area, without time-out.
    void messageToolButton(QString text);
    // The message label; cleared again after timeout milliseconds when positive.
    void showStatusMessage(QString text, int timeout);
    // "label:value" into the mouse-position label and field; other text changes nothing.
    void showMouseXY(QString text);
    void showViewScale(QString text);
    // The handbook file whose name holds strName, empty when none.
    QString docFilePath(QString strName);

public slots:
    void doReleaseAll();
    // Fits the network view to the whole network (without grid and base map).
    void zoomFullExtent();
    // Loads the plug-in that setDefaultPlugin named (invoked by name by hosts).
    void doLoadPlugin();
    void doCallPluginMethod(QString& method, QList<void*>& args);
    void pluginManagerMode();
    // Shows the current plug-in's name in the title.
    void doVelkPluginChanged();
    void checkToolBarStatus();
    void onTabWidgetClicked(int index);
    void doShowViewScale(qreal scale);
    // The previous map import has finished (or not).
    void setPrevIsFinishFlag(bool bFinished);

    // ---- Run control (VELK_run.cpp, VELK_runtimers.cpp, VELK_runparallel.cpp) ----
public:
    // Display intervals of a run, milliseconds: the vehicle refresh (one
    // step's real time less 3 ms) and the run information (one simulated
    // second's real time); at least 1.
    static int refreshIntervalMs(double accuracy, double speedUp);
    static int runInfoIntervalMs(double speedUp);
    // The view's in-between frames per step and whether vehicles are placed
    // directly, for m = trunc(accuracy x speed-up) steps per real second.
    struct Smoothing
    {
        int frames = 0;
        bool direct = true;
    };
    static Smoothing smoothingFor(double accuracy, double speedUp, double refreshRate, double minSteps,
                                  double maxSteps, Smoothing previous);
    // The one-line run summary shown in the status bar.
    static QString runInfoText(const RunInfo& info, double speedUp, bool withFrameRate,
                               const PedestrianRunInfo& pedestrians = PedestrianRunInfo());

    // The run's engine threads as the programming interface sees them.
    IVehicleDrivingManagerTask* vehicleDrivingManagerTask();
    QList<IVehicleDrivingTask*> vehicleDrivingTasks();
    RunControl* runControl() const { return mpRunControl; }
    bool isStarting() const { return mbStarting; }
    bool isStopping() const { return mbStopping; }
    // The stop sequence proper (also used when the window goes or a network opens).
    void stopSimu();
    void setPauseValue(bool pause);
    // Scene flags and detector ranges before a fresh start.
    void processBeforeStartSimu();
    // Sets the pause flag when it is not set.
    void pauseSimu();
    // Asks the engine to stop and waits, serving events, until it has.
    void checkIfStop();
    // Waits for the run's threads and deletes them.
    void releaseDrivingTask();
    // The parallel-run message: one binary WebSocket message to the fixed
    // port on the loopback address (host and port do not enter it); 0.
    int sendSnapshot(std::string host, int port, std::string data);
    // Asks for the window to be closed later, through the event loop.
    void emitForCloseWindow();
    // A line per worker thread that ended, for the run information window.
    const QString& processLog() const { return mProcessLog; }

public slots:
    void runMode();
    void runStepMode();
    void pauseMode();
    void stopMode();
    void checkIfReStartSimu();
    void doStartSimu();
    void doStopSimu();
    void doThreadNotRunning(const long& id);
    void doThreadFinished(const long& id);
    void doVehiRefreshTimer();
    void doVehiInfoTimer();
    // Lamps and connector detectors follow their angles; the undo controls
    // and the detail flag follow the scene and the view.
    void doUpkeepTimer();
    // Re-times a going run after its settings changed.
    void doSimuConfigChanged();
    // Tells every peer of "parallel_info" (root interface configuration).
    void doParallelSimu();
    // Closes the window, then quits the application.
    void doCloseWindow();

private:
    // The engine's run control for this window, wired to the stop command.
    void createRunControl();
    // Sizes and starts the display timers and the view's smoothing for a fresh start.
    void startDisplay();
    // Hands the run to the engine: a step, or a start or resume.
    void startSimu(bool bStep);
    // Action states of a starting (bStep: a step command) or stopped run.
    void setRunActions(bool bStep);
    void setStopActions();
    void resetMapTool();
    void showRunInfo(RunInfo& info);
    RunControl* mpRunControl = nullptr;
    QString mProcessLog;
    // ---- end of run control ----

signals:
    void signalBeforeOpenNet();
    void forOpenNetFile();
    void forSavedNetFile();
    void forFinishedSimu();
    void forStartSimu();
    void forStartedSimu();
    void forNewFile();
    void forCloseEvent();
    void forCloseWindow();
    void forPythonOsmInfo(double lon1, double lat1, double lon2, double lat2, int parseLevel, bool bCreateBaseMap,
                          QString tilePath, QString baseMapPath);
    void forOsmSceneImportFinished(bool bSuccess, QString sceneJsonPath, QString rawJsonPath, int buildingCount,
                                   int areaCount, int terrainTileCount, QString errMsg);
    void forPythonTaskPro(int pro, int size);

private:
    // Tests reach the private steps and members through it.
    friend class VELKTestAccess;

    // Construction steps.
    void readConfiguration(char** argv, int argc, const QJsonObject& config);
    void createViewAndScene();
    void setInitialActionStates();
    void readReleaseHistory();
    void createInterfaces();
    void createOnlineMapPage(const QJsonObject& config);
    void createCentralTabs();

    void checkableToolButtons();
    void initToolButton();
    void messageToolButton(QObject* sender);
    void createStatusBar();
    void createSidePanel();

    void createConnections();
    void connectToolBarToggles();
    void connectByName();
    // Shows or hides one tool bar from its configuration key; see initConfigV4.
    void restoreToolBarVisibility(QJsonObject& config, const QString& key, QAction* action, QToolBar* toolBar,
                                  bool bForce, bool bShowAll, bool& bChanged);
    // Puts one tool bar's visibility into gJsonConfig and writes the file.
    void writeToolBarKey(const QString& key, bool bVisible);

    void initConfigV4();
    void restoreRecentOpen(const QJsonObject& config);
    void updateConfigRecentOpen();
    void saveConfigRecentOpen();
    // The engine's run configuration, null until the engine publishes one.
    SimulateConfiguration* runConfiguration();

    void releaseAll();
    void releaseEditWindows();
    void releasePropertyWindows();
    void releaseMapTools();
    void releaseSatusBar();

    VELKClass ui;

    QString mStartStamp;
    QTimer* mpUpkeepTimer = nullptr;
    QTimer* mpVehiInfoTimer = nullptr;
    QTimer* mpVehiRefreshTimer = nullptr;
    QList<GMapTool*> mlMapTools;
    QTcpSocket* mpTcpSocket = nullptr;
    QString mAppVersionName;
    QString mAppVersionDate;
    PluginManager* mpPluginManager = nullptr;
    PluginManagerWindow* mpPluginManagerWindow = nullptr;
    bool mbShown = false;
    QString mNetFilePath;
    int mnRunCount = 0;
    bool mbStarting = false;
    bool mbStopping = false;
    bool mbReleased = false;
    // The message seam's handler before the window installed its own boxes.
    MessageSeam::Handler mPreviousMessageHandler;
    AppVersion mAppVersion;
    qint64 mScrollContents = 0;
    bool mbEmbedded = false;
    VelkPlugin mDefaultPlugin;
    QQuickView* mpOsmQuickView = nullptr;
    QWidget* mpOsmContainer = nullptr;
    QQmlContext* mpOsmContext = nullptr;
    bool mbShowOnlineMap = true;
    bool mbOsmPageLoaded = false;
    QDockWidget* mpSidePanelDock = nullptr;
    bool mbPrevIsFinish = true;
    QMap<QString, QAction*> mRecentNetActions;
    QAction* mpTopRecentAction = nullptr;
    int mLastAutoSaveOperCount = 0;
    qint64 mLastAutoSaveTime = 0;
    CustomTabWidget* mpMainTabWidget = nullptr;

    GraphicsView* mpView = nullptr;
    bool mbRefreshSmooth = false;
    bool mbDisplayRefreshRate = false;
    // Guarded: a plug-in's or model's action may be deleted while remembered.
    QPointer<QAction> mpActionTriggered;
    QToolButton* mpOperInfoButton = nullptr;

    QLabel* mpStatusMessageLabel = nullptr;
    QLabel* mpZoomLabel = nullptr;
    QLineEdit* mpZoomEdit = nullptr;
    QLabel* mpMousePosLabel = nullptr;
    QLineEdit* mpMousePosEdit = nullptr;
    QProgressBar* mpStatusProgressBar = nullptr;
    QLabel* mpRunProgressLabel = nullptr;
    QLineEdit* mpRunInfoEdit = nullptr;

    // ---- Editing modes and map tools (VELK_modes.cpp) ----
public slots:
    void calcDistanceMode();
    void addLinkMode();
    void addVertexMode();
    // The break-point tool, reached by name (no action of its own).
    void editVertex();
    void addConnectorMode();
    void deleteRouteMode();
    void addDeciPointMode();
    void addDeparturePointMode();
    // No map tool; type true also resets the 3D model's buttons.
    void nullGMapTool(bool type);
    void nullGMapTool();
    void panMode();
    // The view's undo key (Ctrl+Backspace or Z) while no run has started.
    void doKeyReleased(Qt::Modifier modifier, Qt::Key key);
    void actionCopy();
    void actionMove();
    void contectWayMode();
    // Rebuilds the operation-history menu: the newest 20 records, newest on top.
    void checkOperInfo();
    // Undoes the scene's newest operation; false when nothing was undone.
    bool doOperBack();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void createMapTools();
    // The common switch: deactivate, uncheck, install, cursor, report.
    void switchMapTool(GMapTool* tool, Qt::CursorShape cursor, bool bReport);
    GMapToolCalcDistance* mpCalcDistanceTool = nullptr;
    GMapToolAddLink* mpAddLinkTool = nullptr;
    GMapToolAddVertex* mpAddVertexTool = nullptr;
    GMapToolAddConnector* mpAddConnectorTool = nullptr;
    GMapToolDeleteRoute* mpDeleteRouteTool = nullptr;
    GMapToolAddDeciPoint* mpAddDeciPointTool = nullptr;
    GMapToolAddDeparturePoint* mpAddDeparturePointTool = nullptr;

    // ---- Object tools: zones, detectors, scale, buses (VELK_modes.cpp) ----
public slots:
    void editDetectorMode();
    void editAccidentZoneMode();
    void calculateSaceMode();
    void editBusStationMode();
    void editBusLineMode();
    // Also toggles the interaction-relationship dialog when that command sent it.
    void editInteractionMode();

public:
    // Hands an accident zone to the accident-zone editor; false when no
    // editor took it (the tool then discards a new zone).
    bool openAccidentZoneEditor(GAccidentZone* zone, bool isNew);
    // Hands a bus station to the bus-station editor; false when no editor
    // took it (the tool then discards a new station).
    bool openBusStationEditor(GBusStation* station, bool isNew);

private:
    void createObjectMapTools();
    GMapToolEditVehicleDetector* mpEditVehicleDetectorTool = nullptr;
    GMapToolEditAccidentZone* mpEditAccidentZoneTool = nullptr;
    GMapToolScale* mpScaleTool = nullptr;
    GMapToolEditBusStation* mpEditBusStationTool = nullptr;
    GMapToolEditBusLine* mpEditBusLineTool = nullptr;
    GMapToolInteractionSetting* mpInteractionSettingTool = nullptr;
    // ---- end of object tools ----
    // ---- end of editing modes ----

    // ---- Route, element editing and link cutting tools (VELK_modes.cpp) ----
public slots:
    void addRouteMode();
    void editDrivInfoCollecterMode();
    void editQueueCounterMode();
    void editTravelDetectorMode();
    void editReduceSpeedAreaMode();
    void editSignalLampMode();
    void editGuideArrowMode();
    void cutLinkMode();

private:
    void createRouteAndElementTools();
    GMapToolAddRouting* mpAddRoutingTool = nullptr;
    GMapToolEditDrivInfoCollecter* mpEditDrivInfoCollecterTool = nullptr;
    GMapToolEditQueueCounter* mpEditQueueCounterTool = nullptr;
    GMapToolEditVehicleTravelDetector* mpEditTravelDetectorTool = nullptr;
    GMapToolEditReduceSpeedArea* mpEditReduceSpeedAreaTool = nullptr;
    GMapToolEditSignalLamp* mpEditSignalLampTool = nullptr;
    GMapToolGuideArrow* mpGuideArrowTool = nullptr;
    GMapToolRun* mpRunTool = nullptr;
    GMapToolCutLink* mpCutLinkTool = nullptr;
    // ---- end of route, element editing and link cutting tools ----

    // ---- Element editors and property windows (VELK_openers.cpp) ----
public slots:
    void doLinkModify(GLink* link);
    void doLinkProperties(GLink* link);
    void doConnectorEditor(GConnector* connector);
    void doConnectorProperties(GConnector* connector);
    void doDeparturePointEditorOpen(GDeparturePoint* point);
    void doDecisionPointModifyOpen(GDecisionPoint* point);
    void doDecisionPointProperties(GDecisionPoint* point);
    void editVehiDistriModelMode();
    void editPedestrianDistriModelMode();
    void doVertexEditor(GVertex* vertex);
    void doGuideArrowEditor(GGuideArrow* arrow);
    void doVehicleDrivingProperties(IVehicle* item);
    void doVehicleDrivInfoCollecterEditor(GVehicleDrivInfoCollector* collector);
    void doVehicleDrivInfoCollecterProperties(GVehicleDrivInfoCollector* collector);
    void doVehicleQueueCounterEditor(GVehicleQueueCounter* counter);
    void doVehicleQueueCounterProperties(GVehicleQueueCounter* counter);
    void doVehicleTravelDetectorEditor(GVehicleTravelDetector* detector);
    void doVehicleTravelDetectorProperties(GVehicleTravelDetector* detector);
    void doReduceSpeedAreaEditor(GReduceSpeedArea* area);
    void doVehicleDetectorEditor(GVehicleDetector* detector);
    void doSignalLampEditor(GSignalLamp* lamp);
    // Modal: returns when the cross-walk lamp dialog closes.
    void doTGraphicsTrafficLightEditor(TGraphicsTrafficLightItem* light);
    void doBusLineEditor(GBusLine* line);
    void doBusLineProperties(GBusLine* line);
    void doBusStationEditor(GBusStation* station);
    // The object search window (gpItemSelected): the objects picked in the
    // view, all objects of one kind, or all departure points.
    void doItemSelected(QList<QGraphicsItem*>& items);
    void doListDeparturePoint();
    void creatSignalcontrolscheme();
    void editVehicleTypeMode();
    void editVehicleConsMode();
    // Settings window; the inputs a going run cannot take are locked.
    void simuConfigMode();
    // Refreshes gRunInfo and shows it in the run information window.
    void simuBaseInfo();
    void openConfigJsonSettingDialog();
    // Adds the log dock to the bottom area and shows it, or closes it.
    void openLogWidget();
    // Shows or hides the layer dock; nothing while a run goes.
    void toggleLayerManagePage();
    void editElementDisplayMode();
    void editDispConfig();
    void helpAboutMode();

private:
    // The single instances of the editors, built hidden by the constructor.
    void createEditWindows();
    SimulateConfigurationEditor* mpSimulateConfigurationEditor = nullptr;
    SimulateBaseInfo* mpSimulateBaseInfo = nullptr;
    VehicleTypeEditor* mpVehicleTypeEditor = nullptr;
    VehicleConsEditor* mpVehicleConsEditor = nullptr;
    VehicleDrivingProperties* mpVehicleDrivingProperties = nullptr;
    VehicleDrivInfoCollecterEditor* mpVehicleDrivInfoCollecterEditor = nullptr;
    VehicleDrivInfoCollecterProperties* mpVehicleDrivInfoCollecterProperties = nullptr;
    VehicleQueueCounterEditor* mpVehicleQueueCounterEditor = nullptr;
    VehicleQueueCounterProperties* mpVehicleQueueCounterProperties = nullptr;
    VehicleTravelDetectorEditor* mpVehicleTravelDetectorEditor = nullptr;
    VehicleTravelDetectorProperties* mpVehicleTravelDetectorProperties = nullptr;
    ReduceSpeedAreaEditor* mpReduceSpeedAreaEditor = nullptr;
    CreatSignalControlScheme* mpCreatSignalControlScheme = nullptr;
    VehicleDetectorEditor* mpVehicleDetectorEditor = nullptr;
    CreatSignalLamp* mpCreatSignalLamp = nullptr;
    SignalLampEditor* mpSignalLampEditor = nullptr;
    CreateCrossWalkSignalLamp* mpCreateCrossWalkSignalLamp = nullptr;
    ConfigJsonSettingDialog* mpConfigJsonSettingDialog = nullptr;
    LogDockWidget* mpLogDockWidget = nullptr;
    LayerManagePage* mpLayerManagePage = nullptr;
    NetDisplayEditor* mpNetDisplayEditor = nullptr;
    DisplayConfigurationEditor* mpDisplayConfigurationEditor = nullptr;
    HelpAboutWindow* mpHelpAboutWindow = nullptr;
    LinkModify* mpLinkModify = nullptr;
    LinkProperties* mpLinkProperties = nullptr;
    ConnectorProperties* mpConnectorProperties = nullptr;
    DeparturePointEditor* mpDeparturePointEditor = nullptr;
    DecisionPointModify* mpDecisionPointModify = nullptr;
    DecisionPointProperties* mpDecisionPointProperties = nullptr;
    // Opened by the accident-zone map tool, which is handed this one.
    AccidentZoneEditor* mpAccidentZoneEditor = nullptr;
    BusLineProperties* mpBusLineProperties = nullptr;
    // Editors the object search window opens by item type.
    void registerSearchOpeners();
    // ---- end of element editors ----

    // ---- Network files: new, open, close, save, backups, conversion, export ----
public slots:
    void newFile();
    // A fresh temporary network in this process's own temporary folder.
    void createTmpNetFile();
    void openDbFile();
    void openFileByPath(QString netFilePath);
    // Opens mNetFilePath.
    void openFileByPath();
    void doLoadNetFileByPath(QString const& netFilePath);
    void openPostgreSql(long& netId);
    void openRecentNet(QAction* action);
    void closeNet();
    void clearRecentNet();
    void openCurrNetDir();
    // Whether the network was written (false when refused, cancelled or failed).
    bool saveNetData(bool bSaveAs = false, bool bShow = true);
    void saveAs();
    void doSaveNetData();
    void updateToDB6();
    void processBeforeUpdateToDB6();
    void expToPostgreSql();

    // ---- Network-structure export (VELK_export.cpp) ----
public slots:
    // Asks for a folder and writes the five structure files there; the menu
    // action "actionExpNetStruct" confirms, a call after loading does not.
    void doExportNetStructure();
    // ---- end of network-structure export ----

public:
    bool createNetFile(QString caption);
    bool createNetFileWithResource(QString path, long version, bool bNoRegistry);
    void afterChangeNetFile(bool bResetDisplay);
    bool isNetworkAvailable();
    // A pedestrian area of any of the seven kinds is in the scene.
    bool pedestrianAreasExist() const;
    // This process's folder of temporary networks, under the program's
    // temporary folder (other instances keep theirs).
    static QString tempNetFolder();
    // The backups of a network file in the backup folder: base name, "_",
    // 14 digits, ".backup"; oldest first.
    static QStringList backupsOf(const QString& strNetFile);

private:
    friend class SaveDataWatcherWindow;
    // The time text of the network log and this installation's number in it.
    static QString logTime();
    static long installationId();
    // The run's manager thread, null without a run.
    static VehicleDrivingManagerTask* runManager();
    bool hasUnsavedEdits() const;
    // Stores the id counters, then asks whether to save (and saves on Yes);
    // answers the button chosen.
    int offerToSave(QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No);
    // The "log" row of a save; false when it cannot be written (shown).
    bool logSave();
    void keepBackup();
    void stopRunBeforeOpen(bool bWhenStepped);
    QString fileFilter(const QString& strDefault) const;
    void fileDialogStart(QString& strDir, QString& strSelectedFilter);
    QString askNetworkName();
    void clearStatusFields();
    // The opening step of the loader (VELK_netopen.cpp): without a window,
    // with the modal progress window, a network of the server database, and
    // the server's network selector.
    bool loadNetFileSilently(const QString& path);
    bool openNetFileInteractive(const QString& path);
    bool openServerNetInteractive(long netId);
    void showServerNetSelector();
    // ---- end of network files ----

    // ---- Run information, view and panel commands, network services, map
    // import entry points (VELK_runinfo.cpp, VELK_view.cpp, VELK_network.cpp,
    // VELK_osm.cpp) ----
public:
    // The latest pedestrian figures of the run, for the run information line.
    PedestrianRunInfo pedestrianRunInfo() const;
    // One request and its answer over TCP: "OK", or the connection or read
    // time-out text. Only a numeric address is taken; lines received are appended.
    QString CallSocketServer(QString host, int port, QString request, QStringList& lines);
    // A road-network import of the box, replacing the open network; false
    // (with the reason in pErrMsg when given) when refused.
    bool startOsmImportByBounds(double lon1, double lat1, double lon2, double lat2, int parseLevel, QString tilePath,
                                QString baseMapPath, bool bDownBaseMap, int zoomLevel, bool force,
                                QString* pErrMsg = nullptr, bool bCreateOsm3D = false, int nOsm3DSceneMode = 0);
    // A 3D-scene-only import of the box; the open network stays.
    bool startOsmSceneImportByBounds(double lon1, double lat1, double lon2, double lat2, QString saveDataPath,
                                     const OsmSceneDownloadOptions& options, QString* pErrMsg = nullptr);
    // Takes the downloader of the map import (not owned) and wires its signals.
    void setTileDownloader(TileDownloader* downloader);
    TileDownloader* tileDownloader() const { return mpTileDownloader; }
    // 1 while the current import also builds a 3D scene.
    int osm3DSceneMode() const { return mnOsm3DSceneMode; }
    bool isPrevImportFinished() const { return mbPrevIsFinish; }
    // Loads the online map page once, when the online map is enabled.
    void ensureOsmOnlineMapLoaded();
    // Forgets the 3D scene remembered with the open network.
    void clearPersistedOsmSceneMetadata(const QString& reason);
    // Remembers an imported 3D scene in the network record ("osm3d_scene" of
    // its other attributes) while the 3D-scene mode is 1.
    void persistOsmSceneMetadata(const QString& sceneJsonPath, const QString& rawJsonPath, int buildingCount,
                                 int areaCount, int terrainTileCount);
    // After an open by path: hands a remembered scene to the 3D model, or
    // clears the model's scene cache.
    void loadPersistedOsmSceneIfNeeded();
    // The settings dialog's server choice, resolved by the downloader.
    void applyConfiguredOsmMapServer(const QString& server);
    QString getAppVersionName() const { return mAppVersionName; }
    QString appVersionDate() const { return mAppVersionDate; }
    QString baseUri() const { return mBaseUri; }
    // The probed page of isNetworkAvailable: "__networkprobeurl", else the default.
    static QString networkProbeUrl();

public slots:
    // Stores the figures the pedestrian manager sends (on its own thread).
    void doPedestrianRunInfo(PedestrianRunInfo info);
    void selectRanctangleMode();
    void selectAllGLinkMode();
    void selectAllGConnectorMode();
    void selectAllGDeciPointMode();
    void selectAllGBusStationMode();
    void selectAllGBusLineMode();
    void selectBackgroundMap();
    void showStatusMessage(QString message);
    void signalGroupManage();
    void setAppVersionName(QString name);
    void setAppVersionDate(QString date);
    void setBaseUri(QString uri);
    void showOsmInline(bool bShow);
    void showOsmInline();
    // The downloader's progress, passed on to an embedding host.
    void doSendTaskPro(int pro, int size);
    // An import's box and scale: the network is rescaled to the new scale.
    void doSendVelkLonLat(double lon1, double lat1, double lon2, double lat2, int parseLevel, bool bCreateBaseMap,
                          QString tilePath, QString baseMapPath, double newScale);
    // An import's stitched picture becomes the network's background (JPEG).
    void doSetOsmBaseMap(QPixmap pixMap);
    // The resolved tile server, for the online map page.
    void onResolvedOsmServerNameChanged(const QString& strOsmServerName);
    // The download dialog's request: starts the road import, or warns with
    // the reason it was refused.
    void doDownTiles(double lon1, double lat1, double lon2, double lat2, int parseLevel, QString tilePath,
                     QString baseMapPath, bool bDownBaseMap, int zoomLevel, bool force, bool bCreateOsm3D,
                     int nOsm3DSceneMode);
    // Slots hosts reach by name: centre on a point of the background map (and
    // zoom by scale when positive), reset the tool buttons, the scroll value.
    void doCenterOnXY(double x, double y, double scale);
    void doCheckToolButtons(bool b);
    void doScrollContents(qint64& value);

signals:
    // The objects a select-all command chose, for the object-selection window
    // (mode 0: a double click shows properties).
    void forItemsSelected(QList<QGraphicsItem*> items, int mode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class VELKViewTestAccess;
    // The common steps of the select-all commands.
    void listSelected(QList<QGraphicsItem*> items);
    // The routes of the last pressed decision point take that point's
    // selection state again (before a mode that leaves the map tools).
    void reapplyPressedPointRoutes();
    // The end of a 3D-scene import: relayed, then remembered and cached.
    void doOsmSceneFinished(bool bSuccess, QString sceneJsonPath, QString rawJsonPath, int buildingCount,
                            int areaCount, int terrainTileCount, QString errMsg);
    // A remembered scene's file: the stored path, else the program-folder or
    // network-folder relative one; empty when none names an existing file.
    QString resolvePersistedOsmScenePath(const QJsonObject& scene) const;
    // Stores root as the network's other attributes and writes the record.
    bool storeOsmOtherAttrs(const QJsonObject& root);
    std::atomic<qint32> mnPedestrianTotal{0};
    std::atomic<qint32> mnPedestrianCurrent{0};
    QString mBaseUri;
    TileDownloader* mpTileDownloader = nullptr;
    int mnOsm3DSceneMode = 0;
    // ---- end of run information, view, network services and map import ----
    // ---- Snapshots of a distributed run (VELK_snapshot.cpp) ----
public slots:
    // Stores the cluster's snapshot of the going run; nothing without a run or cluster.
    void createSnapshot();
    // Hands a chosen snapshot file to the cluster, (re)starting the run first.
    void loadSnapshot();

public:
    // The snapshot file of a run started at startMSecs at simulated time
    // simuMSecs: one folder per run start and network file name.
    static QString snapshotFilePath(qint64 startMSecs, const QString& strNetFile, long simuMSecs);
    // ---- end of snapshots ----

    // ---- Basic-parameter window of the network (VELK_configeditor.cpp) ----
public slots:
    // Opens the window (built on first use) filled from the network's configuration.
    void editConfig();
    // Leaves the window: the picture shown at opening comes back.
    void closeConfigEditor();
    // Empties the background picture and its stored bytes.
    void removeBackgroup();
    // Applies the form to the configuration, rescaling the drawing when the scale changed.
    void saveConfig();

public:
    // The window while it is open, else null.
    QMainWindow* configEditorWindow() const;
    // Every network item's coordinates divided by the factor (> 0), in bulk mode.
    static void rescaleNetwork(double factor);

private:
    void closeConfigEditorWindow();
    QPointer<QMainWindow> mpConfigEditorWindow;
    QSharedPointer<Ui::FormConfigEditor> mpConfigEditorForm;
    // The picture and the scale text shown when the window opened.
    QPixmap mConfigEditorPixmap;
    QString mConfigEditorScaleText;
    // ---- end of basic-parameter window ----

    // ---- Leaving: closing the window and the exit command (VELK_netfile_lifecycle.cpp) ----
public slots:
    // Stops a going run (asking first), offers to save unsaved edits and quits.
    void exitApp();

protected:
    // Resumes a paused run, stops it, offers to save unsaved edits; Cancel keeps the window.
    void closeEvent(QCloseEvent* event) override;

private:
    // A driving worker of the run is running.
    bool drivingWorkerRunning() const;
    // ---- end of leaving ----

    // ---- Help: handbooks and web pages (VELK_help.cpp) ----
public:
    enum class WebLink
    {
        OfficialWebsite,
        SecondDevOnlineDoc,
        Platform,
    };
    // The page of a web link; the web site's English page when the
    // configuration names a language other than "zh_CN".
    static QUrl webLinkUrl(WebLink link, const QJsonObject& config);
    // Hands the URL to the desktop when it is an http or https page or a file
    // inside the documentation folder; false when refused or not opened.
    static bool openLink(const QUrl& url);

public slots:
    void userHandbookMode();
    void apiHandbookMode();
    void pyApiHandbookMode();
    // Opens the handbook whose file name holds strName; warns when it is
    // missing or cannot be opened.
    void openHandbook(QString strName);
    void doActionOfficialWebsite();
    void doActionSecondDevOnlineDoc();
    void doAction_QUOREL_Platform();

private:
    void openWebLink(WebLink link);
    // ---- end of help ----

    // ---- Automatic save while editing (VELK_autosave.cpp) ----
public slots:
    // Shows the mouse position, then saves when an automatic save is due.
    void doShowMouseXY(QString& text);

public:
    // Saves in place when auto-save is on, the network is no temporary one,
    // more operations than the step were added or undone and more minutes
    // than the interval passed since the last automatic save (now: seconds
    // since the epoch); true when it saved.
    bool autoSaveIfDue(qint64 now);
    // ---- end of automatic save ----
};
