#include "VELK_WIN/mainwindow/VELKClass.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QIcon>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

#include <iterator>

namespace VELKClassForm {

constexpr char kContext[] = "VELKClass";
constexpr char kIconFolder[] = ":/Resources/images/images/";
// A tool tip that repeats the action's text.
constexpr char kSameAsText[] = "\x01";

enum ActionState : unsigned
{
    Plain = 0,
    Checkable = 1,
    Checked = 2,
    Disabled = 4,
};

struct ActionSpec
{
    QAction* VELKClass::*member;
    const char* objectName;
    const char* text;
    const char* toolTip;    // null: none
    const char* shortcut;   // null: none
    const char* icon;       // below kIconFolder; null: none
    unsigned state;
};

// In creation order.
const ActionSpec kActions[] = {
    {&VELKClass::actionNewFile, "actionNewFile", QT_TRANSLATE_NOOP("VELKClass", "新建"), kSameAsText, "Ctrl+N", "newFile.svg", Plain},
    {&VELKClass::actionOpenFile, "actionOpenFile", QT_TRANSLATE_NOOP("VELKClass", "打开"), kSameAsText, "Ctrl+O", "VELK-icons_02.gif", Plain},
    {&VELKClass::actionCopy, "actionCopy", QT_TRANSLATE_NOOP("VELKClass", "复制粘贴"), QT_TRANSLATE_NOOP("VELKClass", "ctrl + 鼠标右键拖拽"), nullptr, nullptr, Plain},
    {&VELKClass::actionOpenRecently, "actionOpenRecently", QT_TRANSLATE_NOOP("VELKClass", "打开最近常用"), kSameAsText, nullptr, nullptr, Disabled},
    {&VELKClass::actionClose, "actionClose", QT_TRANSLATE_NOOP("VELKClass", "关闭"), nullptr, "Ctrl+W", nullptr, Plain},
    {&VELKClass::actionCloseAll, "actionCloseAll", QT_TRANSLATE_NOOP("VELKClass", "关闭所有"), nullptr, "Ctrl+Shift+W", nullptr, Disabled},
    {&VELKClass::actionSave, "actionSave", QT_TRANSLATE_NOOP("VELKClass", "保存"), nullptr, "Ctrl+S", "VELK-icons_03.gif", Plain},
    {&VELKClass::actionSaveOther, "actionSaveOther", QT_TRANSLATE_NOOP("VELKClass", "另存为"), nullptr, "Ctrl+Shift+S", nullptr, Disabled},
    {&VELKClass::actionFromGIS, "actionFromGIS", QT_TRANSLATE_NOOP("VELKClass", "输入GIS网络"), nullptr, nullptr, nullptr, Disabled},
    {&VELKClass::actionToGIS, "actionToGIS", QT_TRANSLATE_NOOP("VELKClass", "输出GIS网络"), nullptr, nullptr, nullptr, Disabled},
    {&VELKClass::actionExit, "actionExit", QT_TRANSLATE_NOOP("VELKClass", "退出"), nullptr, "Ctrl+X", nullptr, Plain},
    {&VELKClass::actionPaste, "actionPaste", QT_TRANSLATE_NOOP("VELKClass", "粘贴"), nullptr, "Ctrl+V", nullptr, Disabled},
    {&VELKClass::actionImportBaseMap, "actionImportBaseMap", QT_TRANSLATE_NOOP("VELKClass", "导入底图"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionSaveConfig, "actionSaveConfig", QT_TRANSLATE_NOOP("VELKClass", "保存设置"), nullptr, nullptr, nullptr, Disabled},
    {&VELKClass::actionLoadConfig, "actionLoadConfig", QT_TRANSLATE_NOOP("VELKClass", "加载设置"), nullptr, nullptr, nullptr, Disabled},
    {&VELKClass::action3DSet, "action3DSet", QT_TRANSLATE_NOOP("VELKClass", "3D设置"), nullptr, nullptr, nullptr, Disabled},
    {&VELKClass::actionNetEditor, "actionNetEditor", QT_TRANSLATE_NOOP("VELKClass", "路网编辑"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionEditConfig, "actionEditConfig", QT_TRANSLATE_NOOP("VELKClass", "基本参数"), kSameAsText, nullptr, "VELK-icons_26.gif", Plain},
    {&VELKClass::actionAddVertex, "actionAddVertex", QT_TRANSLATE_NOOP("VELKClass", "设置断点"), kSameAsText, nullptr, "VELK-icons_13.gif", Plain},
    {&VELKClass::actionCreateGLink, "actionCreateGLink", QT_TRANSLATE_NOOP("VELKClass", "新建路段"), kSameAsText, nullptr, "VELK-icons_12.gif", Plain},
    {&VELKClass::actionCreateConnector, "actionCreateConnector", QT_TRANSLATE_NOOP("VELKClass", "建连接段"), kSameAsText, nullptr, "VELK-icons_14.gif", Plain},
    {&VELKClass::actionCalculateScale, "actionCalculateScale", QT_TRANSLATE_NOOP("VELKClass", "比例尺"), kSameAsText, nullptr, "VELK-icons_31.gif", Plain},
    {&VELKClass::actionSelectRectangle, "actionSelectRectangle", QT_TRANSLATE_NOOP("VELKClass", "框选"), kSameAsText, nullptr, "VELK-icons_07.gif", Plain},
    {&VELKClass::actionZoomIn, "actionZoomIn", QT_TRANSLATE_NOOP("VELKClass", "放大"), kSameAsText, nullptr, "VELK-icons_08.gif", Plain},
    {&VELKClass::actionZoomOut, "actionZoomOut", QT_TRANSLATE_NOOP("VELKClass", "缩小"), kSameAsText, nullptr, "VELK-icons_09.gif", Plain},
    {&VELKClass::actionZoomFullExtent, "actionZoomFullExtent", QT_TRANSLATE_NOOP("VELKClass", "全屏"), kSameAsText, nullptr, "VELK-icons_10.gif", Plain},
    {&VELKClass::actionNullGMapTool, "actionNullGMapTool", QT_TRANSLATE_NOOP("VELKClass", "取消工具"), kSameAsText, nullptr, "VELK-icons_11.gif", Plain},
    {&VELKClass::actionPan, "actionPan", QT_TRANSLATE_NOOP("VELKClass", "位移"), kSameAsText, nullptr, "VELK-icons_06.gif", Plain},
    {&VELKClass::actionNewRoute, "actionNewRoute", QT_TRANSLATE_NOOP("VELKClass", "新建路径"), kSameAsText, nullptr, "VELK-icons_16.gif", Plain},
    {&VELKClass::actionNewDeciPoint, "actionNewDeciPoint", QT_TRANSLATE_NOOP("VELKClass", "决策点"), kSameAsText, nullptr, "VELK-icons_15.png", Plain},
    {&VELKClass::actionDeleteRoute, "actionDeleteRoute", QT_TRANSLATE_NOOP("VELKClass", "删除路径"), kSameAsText, nullptr, "VELK-icons_17.gif", Plain},
    {&VELKClass::actionRun, "actionRun", QT_TRANSLATE_NOOP("VELKClass", "仿真运算"), kSameAsText, nullptr, "VELK-icons_28.gif", Plain},
    {&VELKClass::actionStop, "actionStop", QT_TRANSLATE_NOOP("VELKClass", "停止仿真运算"), kSameAsText, nullptr, "VELK-icons_30.gif", Plain},
    {&VELKClass::actionNewDeparturePoint, "actionNewDeparturePoint", QT_TRANSLATE_NOOP("VELKClass", "发车点"), kSameAsText, nullptr, "VELK-icons_20.gif", Plain},
    {&VELKClass::actionPause, "actionPause", QT_TRANSLATE_NOOP("VELKClass", "暂停"), kSameAsText, nullptr, "VELK-icons_29.gif", Plain},
    {&VELKClass::actionRunInfo, "actionRunInfo", QT_TRANSLATE_NOOP("VELKClass", "仿真运行基本信息"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::action, "action", QT_TRANSLATE_NOOP("VELKClass", "信号灯组"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionSignalGroup, "actionSignalGroup", QT_TRANSLATE_NOOP("VELKClass", "信号灯组管理"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionSignalLamp, "actionSignalLamp", QT_TRANSLATE_NOOP("VELKClass", "信号灯"), kSameAsText, nullptr, "VELK-icons_21.gif", Plain},
    {&VELKClass::actionVehicleType, "actionVehicleType", QT_TRANSLATE_NOOP("VELKClass", "车辆类型"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionVehicleConstitutent, "actionVehicleConstitutent", QT_TRANSLATE_NOOP("VELKClass", "车型组成"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionChangeLaneParam, "actionChangeLaneParam", QT_TRANSLATE_NOOP("VELKClass", "变道模型参数"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionTracingParam, "actionTracingParam", QT_TRANSLATE_NOOP("VELKClass", "跟驰模型参数"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionDrivInfoCollecter, "actionDrivInfoCollecter", QT_TRANSLATE_NOOP("VELKClass", "采集器"), QT_TRANSLATE_NOOP("VELKClass", "数据采集器"), nullptr, "VELK-icons_22.png", Plain},
    {&VELKClass::actionQueueCounter, "actionQueueCounter", QT_TRANSLATE_NOOP("VELKClass", "排队计数器"), kSameAsText, nullptr, "VELK-icons_23.gif", Plain},
    {&VELKClass::actionTravelDetector, "actionTravelDetector", QT_TRANSLATE_NOOP("VELKClass", "行程时间检测器"), kSameAsText, nullptr, "VELK-icons_24.gif", Plain},
    {&VELKClass::actionSimuConfig, "actionSimuConfig", QT_TRANSLATE_NOOP("VELKClass", "仿真参数设置"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionReduceSpeedArea, "actionReduceSpeedArea", QT_TRANSLATE_NOOP("VELKClass", "编辑减速区"), kSameAsText, nullptr, "VELK-icons_25.gif", Plain},
    {&VELKClass::actionBusStation, "actionBusStation", QT_TRANSLATE_NOOP("VELKClass", "公交站点"), kSameAsText, nullptr, "VELK-icons_18.gif", Plain},
    {&VELKClass::actionBusLine, "actionBusLine", QT_TRANSLATE_NOOP("VELKClass", "公交线路"), kSameAsText, nullptr, "VELK-icons_19.gif", Plain},
    {&VELKClass::actionSelectAllGLink, "actionSelectAllGLink", QT_TRANSLATE_NOOP("VELKClass", "全选路段"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionSelectAllGConnector, "actionSelectAllGConnector", QT_TRANSLATE_NOOP("VELKClass", "全选连接段"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionSelectAllGBusLine, "actionSelectAllGBusLine", QT_TRANSLATE_NOOP("VELKClass", "全选公交线路"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionSelectAllGDeciPoint, "actionSelectAllGDeciPoint", QT_TRANSLATE_NOOP("VELKClass", "全选决策点"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionSelectAllGBusStation, "actionSelectAllGBusStation", QT_TRANSLATE_NOOP("VELKClass", "全选公交站点"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionHelpAbout, "actionHelpAbout", QT_TRANSLATE_NOOP("VELKClass", "版权声明"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionDispConfig, "actionDispConfig", QT_TRANSLATE_NOOP("VELKClass", "图型显示选项"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionCalcDistance, "actionCalcDistance", QT_TRANSLATE_NOOP("VELKClass", "测距"), kSameAsText, nullptr, "VELK-icons_27.gif", Checkable},
    {&VELKClass::actionEvaluation, "actionEvaluation", QT_TRANSLATE_NOOP("VELKClass", "评价参数设置"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionVehiDistributeModel, "actionVehiDistributeModel", QT_TRANSLATE_NOOP("VELKClass", "发车分布"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionCutGLink, "actionCutGLink", QT_TRANSLATE_NOOP("VELKClass", "打断路段"), kSameAsText, nullptr, "VELK-icons_34.gif", Plain},
    {&VELKClass::actionPluginManager, "actionPluginManager", QT_TRANSLATE_NOOP("VELKClass", "插件管理"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionUserHandbook, "actionUserHandbook", QT_TRANSLATE_NOOP("VELKClass", "用户手册"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionContactWay, "actionContactWay", QT_TRANSLATE_NOOP("VELKClass", "联系方式"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionExpNetStruct, "actionExpNetStruct", QT_TRANSLATE_NOOP("VELKClass", "输出路网结构"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionGudeArrowEditor, "actionGudeArrowEditor", QT_TRANSLATE_NOOP("VELKClass", "导向箭头编辑"), kSameAsText, nullptr, "guideArrow.svg", Plain},
    {&VELKClass::actionVehiQueueChart, "actionVehiQueueChart", QT_TRANSLATE_NOOP("VELKClass", "排队计数器结果"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionVehiTravelChart, "actionVehiTravelChart", QT_TRANSLATE_NOOP("VELKClass", "行程时间及延误结果"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionVehiDrivinfoChart, "actionVehiDrivinfoChart", QT_TRANSLATE_NOOP("VELKClass", "数据采集器结果"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionBusLineChart, "actionBusLineChart", QT_TRANSLATE_NOOP("VELKClass", "公交运行结果"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionDetectorEditor, "actionDetectorEditor", QT_TRANSLATE_NOOP("VELKClass", "检测器"), kSameAsText, nullptr, "VELK-icons_36.gif", Plain},
    {&VELKClass::actionApiHandbook, "actionApiHandbook", QT_TRANSLATE_NOOP("VELKClass", "用户手册(C++API运用)"), QT_TRANSLATE_NOOP("VELKClass", "用户手册(API运用)"), nullptr, nullptr, Plain},
    {&VELKClass::actionPyApiHandBook, "actionPyApiHandBook", QT_TRANSLATE_NOOP("VELKClass", "用户手册(PythonAPI运用)"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionExpToPostgreSql, "actionExpToPostgreSql", QT_TRANSLATE_NOOP("VELKClass", "导出到 PostgreSql"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionUpdateToDB6, "actionUpdateToDB6", QT_TRANSLATE_NOOP("VELKClass", "升级路网到DB6"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionCreateSnapshot, "actionCreateSnapshot", QT_TRANSLATE_NOOP("VELKClass", "生成快照"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionLoadSnapshot, "actionLoadSnapshot", QT_TRANSLATE_NOOP("VELKClass", "加载快照"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionAccidentZone, "actionAccidentZone", QT_TRANSLATE_NOOP("VELKClass", "事故区"), kSameAsText, nullptr, "editAccidentZone.gif", Plain},
    {&VELKClass::actionSetInteractionRelationship, "actionSetInteractionRelationship", QT_TRANSLATE_NOOP("VELKClass", "冲突关系设置"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionConfigInteractionParam, "actionConfigInteractionParam", QT_TRANSLATE_NOOP("VELKClass", "冲突参数设置"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionInteractionSetting, "actionInteractionSetting", QT_TRANSLATE_NOOP("VELKClass", "冲突关系设置"), kSameAsText, nullptr, "interactionIcon.svg", Plain},
    {&VELKClass::actionRectPdArea, "actionRectPdArea", QT_TRANSLATE_NOOP("VELKClass", "矩形面域"), kSameAsText, nullptr, "pedestrianAreas/rect.svg", Plain},
    {&VELKClass::actionEllipsePdArea, "actionEllipsePdArea", QT_TRANSLATE_NOOP("VELKClass", "椭圆面域"), kSameAsText, nullptr, "pedestrianAreas/ellipse.svg", Plain},
    {&VELKClass::actionTrianglePdArea, "actionTrianglePdArea", QT_TRANSLATE_NOOP("VELKClass", "三角形面域"), kSameAsText, nullptr, "pedestrianAreas/triangle.svg", Plain},
    {&VELKClass::actionFanShapePdArea, "actionFanShapePdArea", QT_TRANSLATE_NOOP("VELKClass", "扇形面域"), kSameAsText, nullptr, "pedestrianAreas/fanShape.svg", Plain},
    {&VELKClass::actionPolygonArea, "actionPolygonArea", QT_TRANSLATE_NOOP("VELKClass", "多边形面域"), kSameAsText, nullptr, "pedestrianAreas/polygon.svg", Plain},
    {&VELKClass::actionSideWalk, "actionSideWalk", QT_TRANSLATE_NOOP("VELKClass", "人行道"), kSameAsText, nullptr, "pedestrianAreas/sideWalk.svg", Plain},
    {&VELKClass::actionCrossWalk, "actionCrossWalk", QT_TRANSLATE_NOOP("VELKClass", "人行横道"), kSameAsText, nullptr, "pedestrianAreas/crossWalk.svg", Plain},
    {&VELKClass::actionPedestrianGenerator, "actionPedestrianGenerator", QT_TRANSLATE_NOOP("VELKClass", "行人起点"), kSameAsText, nullptr, "pedestrianAreas/pedestrianGenerator.png", Plain},
    {&VELKClass::actionPedestrianPath, "actionPedestrianPath", QT_TRANSLATE_NOOP("VELKClass", "行人路径"), nullptr, nullptr, "pedestrianAreas/pedestrianPath.svg", Plain},
    {&VELKClass::actionPedestrianPathEndPoint, "actionPedestrianPathEndPoint", QT_TRANSLATE_NOOP("VELKClass", "行人终点"), kSameAsText, nullptr, "pedestrianAreas/pedestrianPathEndPoint.png", Plain},
    {&VELKClass::actionPedestrianType, "actionPedestrianType", QT_TRANSLATE_NOOP("VELKClass", "行人类型"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionPedestrianComposition, "actionPedestrianComposition", QT_TRANSLATE_NOOP("VELKClass", "行人组成"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionPedestrianDistributeModel, "actionPedestrianDistributeModel", QT_TRANSLATE_NOOP("VELKClass", "行人生成分布"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionQueueRegionArea, "actionQueueRegionArea", QT_TRANSLATE_NOOP("VELKClass", "扶梯"), kSameAsText, nullptr, "pedestrianAreas/queueRegion.png", Plain},
    {&VELKClass::actionPedestrianDecisionPoint, "actionPedestrianDecisionPoint", QT_TRANSLATE_NOOP("VELKClass", "行人决策点"), kSameAsText, nullptr, "pedestrianAreas/pedestrianDecisionPoint.png", Plain},
    {&VELKClass::actionClearRecent, "actionClearRecent", QT_TRANSLATE_NOOP("VELKClass", "清除所有记录"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionOpenTheDir, "actionOpenTheDir", QT_TRANSLATE_NOOP("VELKClass", "打开所在文件夹"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionElementDisplay, "actionElementDisplay", QT_TRANSLATE_NOOP("VELKClass", "可视化工具"), kSameAsText, nullptr, "colorPalette.svg", Plain},
    {&VELKClass::actionVehicleTrace, "actionVehicleTrace", QT_TRANSLATE_NOOP("VELKClass", "车辆轨迹输出"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionLampColor, "actionLampColor", QT_TRANSLATE_NOOP("VELKClass", "信号灯灯态输出"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionStepSimu, "actionStepSimu", QT_TRANSLATE_NOOP("VELKClass", "单步仿真"), kSameAsText, nullptr, "stepsimu2.png", Plain},
    {&VELKClass::actionLogWidget, "actionLogWidget", QT_TRANSLATE_NOOP("VELKClass", "日志窗口"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionHeatMapSTC, "actionHeatMapSTC", QT_TRANSLATE_NOOP("VELKClass", "时空拥堵热力图结果"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionLayer, "actionLayer", QT_TRANSLATE_NOOP("VELKClass", "图层窗口"), QT_TRANSLATE_NOOP("VELKClass", "图层"), nullptr, "pedestrianAreas/layer.png", Plain},
    {&VELKClass::action_signalControlScheme, "action_signalControlScheme", QT_TRANSLATE_NOOP("VELKClass", "信号机方案"), QT_TRANSLATE_NOOP("VELKClass", "新建信控方案"), nullptr, nullptr, Plain},
    {&VELKClass::actionOperBack, "actionOperBack", QT_TRANSLATE_NOOP("VELKClass", "撤回"), nullptr, nullptr, "operback.png", Plain},
    {&VELKClass::actionToolFile, "actionToolFile", QT_TRANSLATE_NOOP("VELKClass", "文件"), nullptr, nullptr, nullptr, Checkable | Checked},
    {&VELKClass::actionToolOperInfo, "actionToolOperInfo", QT_TRANSLATE_NOOP("VELKClass", "回撤"), nullptr, nullptr, nullptr, Checkable | Checked},
    {&VELKClass::actionToolOper, "actionToolOper", QT_TRANSLATE_NOOP("VELKClass", "场景操作"), nullptr, nullptr, nullptr, Checkable | Checked},
    {&VELKClass::actionToolNetEdit, "actionToolNetEdit", QT_TRANSLATE_NOOP("VELKClass", "基础路网编辑"), nullptr, nullptr, nullptr, Checkable | Checked},
    {&VELKClass::actionToolPedestrian, "actionToolPedestrian", QT_TRANSLATE_NOOP("VELKClass", "行人"), nullptr, nullptr, nullptr, Checkable | Checked},
    {&VELKClass::actionToolNetConfig, "actionToolNetConfig", QT_TRANSLATE_NOOP("VELKClass", "路网基础参数"), nullptr, nullptr, nullptr, Checkable | Checked},
    {&VELKClass::actionToolSimu, "actionToolSimu", QT_TRANSLATE_NOOP("VELKClass", "仿真"), nullptr, nullptr, nullptr, Checkable | Checked},
    {&VELKClass::action_EditMainline, "action_EditMainline", QT_TRANSLATE_NOOP("VELKClass", "干线设置"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionPedestrianModelParam, "actionPedestrianModelParam", QT_TRANSLATE_NOOP("VELKClass", "行人模型参数"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionZentV2X, "actionZentV2X", QT_TRANSLATE_NOOP("VELKClass", "车路协同"), nullptr, nullptr, nullptr, Checkable | Disabled},
    {&VELKClass::actionFerrolin, "actionFerrolin", QT_TRANSLATE_NOOP("VELKClass", "轨道交通"), nullptr, nullptr, nullptr, Checkable | Disabled},
    {&VELKClass::actionDuomix, "actionDuomix", QT_TRANSLATE_NOOP("VELKClass", "宏微观一体化仿真"), nullptr, nullptr, nullptr, Checkable | Disabled},
    {&VELKClass::actionSwitchBIM3D, "actionSwitchBIM3D", QT_TRANSLATE_NOOP("VELKClass", "BIM+3D"), nullptr, nullptr, nullptr, Checkable | Disabled},
    {&VELKClass::actionSwitchPedestrian, "actionSwitchPedestrian", QT_TRANSLATE_NOOP("VELKClass", "行人"), nullptr, nullptr, nullptr, Checkable | Disabled},
    {&VELKClass::actionSwitchParking, "actionSwitchParking", QT_TRANSLATE_NOOP("VELKClass", "停车场"), nullptr, nullptr, nullptr, Disabled},
    {&VELKClass::actionSwitchRoadWorkZone, "actionSwitchRoadWorkZone", QT_TRANSLATE_NOOP("VELKClass", "施工改扩建"), nullptr, nullptr, nullptr, Disabled},
    {&VELKClass::actionSwitchJunction, "actionSwitchJunction", QT_TRANSLATE_NOOP("VELKClass", "节点设置及动态可视化"), nullptr, nullptr, nullptr, Disabled},
    {&VELKClass::actionSwitchEmissions, "actionSwitchEmissions", QT_TRANSLATE_NOOP("VELKClass", "排放"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionPedestrianTravelChart, "actionPedestrianTravelChart", QT_TRANSLATE_NOOP("VELKClass", "行人行程时间及延误结果"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionPedestrianRegionEvaluationParam, "actionPedestrianRegionEvaluationParam", QT_TRANSLATE_NOOP("VELKClass", "行人面域评价参数"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionPedestrianRegionEvaluationChart, "actionPedestrianRegionEvaluationChart", QT_TRANSLATE_NOOP("VELKClass", "行人面域评价结果"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionConfigJsonSetting, "actionConfigJsonSetting", QT_TRANSLATE_NOOP("VELKClass", "设置"), QT_TRANSLATE_NOOP("VELKClass", "系统参数设置"), nullptr, "VELK-icons_37.png", Plain},
    {&VELKClass::actionPedestrianGateGroup, "actionPedestrianGateGroup", QT_TRANSLATE_NOOP("VELKClass", "行人闸机"), kSameAsText, nullptr, "pedestrianAreas/gateGroup.png", Plain},
    {&VELKClass::actionOfficialWebsite, "actionOfficialWebsite", QT_TRANSLATE_NOOP("VELKClass", "官方网站"), QT_TRANSLATE_NOOP("VELKClass", "访问QUOREL官方网站"), nullptr, nullptr, Plain},
    {&VELKClass::action_QUOREL_Platform, "action_QUOREL_Platform", QT_TRANSLATE_NOOP("VELKClass", "QUOREL论坛"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionSecondDevOnlineDoc, "actionSecondDevOnlineDoc", QT_TRANSLATE_NOOP("VELKClass", "二次开发在线文档"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionLaneChangeParam, "actionLaneChangeParam", QT_TRANSLATE_NOOP("VELKClass", "变道模型参数"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::action_SignalControlOptimization, "action_SignalControlOptimization", QT_TRANSLATE_NOOP("VELKClass", "单点信控优化"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::action_EditMainlineAdministrationparameter, "action_EditMainlineAdministrationparameter", QT_TRANSLATE_NOOP("VELKClass", "参数编辑"), nullptr, nullptr, nullptr, Plain},
    {&VELKClass::actionMove, "actionMove", QT_TRANSLATE_NOOP("VELKClass", "移动"), QT_TRANSLATE_NOOP("VELKClass", "ctrl + 鼠标左键拖拽"), nullptr, nullptr, Plain},
    {&VELKClass::actionPedestrianHeatmapParam, "actionPedestrianHeatmapParam", QT_TRANSLATE_NOOP("VELKClass", "行人面域实时可视化参数(热力图)"), kSameAsText, nullptr, nullptr, Plain},
    {&VELKClass::actionTester, "actionTester", QT_TRANSLATE_NOOP("VELKClass", "测试仪"), nullptr, nullptr, nullptr, Checkable | Disabled},
};

struct MenuSpec
{
    QMenu* VELKClass::*member;
    const char* objectName;
    QMenu* VELKClass::*parent;   // null: the menu bar
    const char* title;
};

// In creation order.
const MenuSpec kMenus[] = {
    {&VELKClass::fileMenu, "fileMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "文件")},
    {&VELKClass::menuRecentOpen, "menuRecentOpen", &VELKClass::fileMenu, QT_TRANSLATE_NOOP("VELKClass", "最近打开")},
    {&VELKClass::editorMenu, "editorMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "编辑")},
    {&VELKClass::viewMenu, "viewMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "查看")},
    {&VELKClass::menuSelectAll, "menuSelectAll", &VELKClass::viewMenu, QT_TRANSLATE_NOOP("VELKClass", "全选工具")},
    {&VELKClass::simuMenu, "simuMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "仿真")},
    {&VELKClass::aboutMenu, "aboutMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "帮助")},
    {&VELKClass::signalMenu, "signalMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "信控")},
    {&VELKClass::menuMainlineSignalControl, "menuMainlineSignalControl", &VELKClass::signalMenu, QT_TRANSLATE_NOOP("VELKClass", "干线信控优化")},
    {&VELKClass::netMenu, "netMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "路网")},
    {&VELKClass::netRoadMenu, "netRoadMenu", &VELKClass::netMenu, QT_TRANSLATE_NOOP("VELKClass", "道路与连接段")},
    {&VELKClass::netPedestrianMenu, "netPedestrianMenu", &VELKClass::netMenu, QT_TRANSLATE_NOOP("VELKClass", "行人面域")},
    {&VELKClass::netAssistMenu, "netAssistMenu", &VELKClass::netMenu, QT_TRANSLATE_NOOP("VELKClass", "辅助信息建模")},
    {&VELKClass::netTrafficControlMenu, "netTrafficControlMenu", &VELKClass::netMenu, QT_TRANSLATE_NOOP("VELKClass", "交通管控")},
    {&VELKClass::netBusMenu, "netBusMenu", &VELKClass::netMenu, QT_TRANSLATE_NOOP("VELKClass", "公交系统")},
    {&VELKClass::vehicleMenu, "vehicleMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "车辆与行人")},
    {&VELKClass::modelParamMenu, "modelParamMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "模型")},
    {&VELKClass::interactionMenu, "interactionMenu", &VELKClass::modelParamMenu, QT_TRANSLATE_NOOP("VELKClass", "冲突模型参数")},
    {&VELKClass::evalMenu, "evalMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "评价")},
    {&VELKClass::pedestrianEvaluationAndResultMenu, "pedestrianEvaluationAndResultMenu", &VELKClass::evalMenu, QT_TRANSLATE_NOOP("VELKClass", "行人评价设置及结果")},
    {&VELKClass::menu3D, "menu3D", nullptr, QT_TRANSLATE_NOOP("VELKClass", "3D")},
    {&VELKClass::pluginMenu, "pluginMenu", nullptr, QT_TRANSLATE_NOOP("VELKClass", "插件")},
    {&VELKClass::menuSwitchPlugin, "menuSwitchPlugin", &VELKClass::pluginMenu, QT_TRANSLATE_NOOP("VELKClass", "切换插件")},
    {&VELKClass::menuActiveModel, "menuActiveModel", &VELKClass::pluginMenu, QT_TRANSLATE_NOOP("VELKClass", "扩展模块")},
    {&VELKClass::menuRouting, "menuRouting", nullptr, QT_TRANSLATE_NOOP("VELKClass", "路径")},
    {&VELKClass::menuRoutingStatic, "menuRoutingStatic", &VELKClass::menuRouting, QT_TRANSLATE_NOOP("VELKClass", "静态路径")},
    {&VELKClass::menuRoutingPedestrian, "menuRoutingPedestrian", &VELKClass::menuRouting, QT_TRANSLATE_NOOP("VELKClass", "行人路径")},
};

// One entry of a menu or tool bar: an action, a submenu, or (both null) a separator.
struct Entry
{
    QAction* VELKClass::*action;
    QMenu* VELKClass::*submenu;
};

constexpr Entry separator() { return {nullptr, nullptr}; }
constexpr Entry act(QAction* VELKClass::*member) { return {member, nullptr}; }
constexpr Entry sub(QMenu* VELKClass::*member) { return {nullptr, member}; }

const Entry kFileMenuEntries[] = {
    act(&VELKClass::actionNewFile),
    act(&VELKClass::actionOpenFile),
    act(&VELKClass::actionOpenTheDir),
    sub(&VELKClass::menuRecentOpen),
    separator(),
    act(&VELKClass::actionClose),
    separator(),
    act(&VELKClass::actionSave),
    act(&VELKClass::actionSaveOther),
    act(&VELKClass::actionUpdateToDB6),
    act(&VELKClass::actionExpToPostgreSql),
    act(&VELKClass::actionExpNetStruct),
    separator(),
    act(&VELKClass::actionConfigJsonSetting),
    separator(),
    act(&VELKClass::actionExit),
};
const Entry kMenuRecentOpenEntries[] = {
    separator(),
    act(&VELKClass::actionClearRecent),
};
const Entry kEditorMenuEntries[] = {
    act(&VELKClass::actionEditConfig),
    act(&VELKClass::actionCalculateScale),
    act(&VELKClass::actionCalcDistance),
    act(&VELKClass::actionCopy),
    act(&VELKClass::actionMove),
};
const Entry kViewMenuEntries[] = {
    sub(&VELKClass::menuSelectAll),
    separator(),
    act(&VELKClass::actionElementDisplay),
    act(&VELKClass::actionDispConfig),
    separator(),
    act(&VELKClass::actionLayer),
    act(&VELKClass::actionLogWidget),
    separator(),
    act(&VELKClass::actionToolFile),
    act(&VELKClass::actionToolOperInfo),
    act(&VELKClass::actionToolOper),
    act(&VELKClass::actionToolNetEdit),
    act(&VELKClass::actionToolPedestrian),
    act(&VELKClass::actionToolNetConfig),
    act(&VELKClass::actionToolSimu),
};
const Entry kMenuSelectAllEntries[] = {
    act(&VELKClass::actionSelectAllGLink),
    act(&VELKClass::actionSelectAllGConnector),
    act(&VELKClass::actionSelectAllGDeciPoint),
    act(&VELKClass::actionSelectAllGBusStation),
    act(&VELKClass::actionSelectAllGBusLine),
};
const Entry kSimuMenuEntries[] = {
    act(&VELKClass::actionRun),
    act(&VELKClass::actionStepSimu),
    act(&VELKClass::actionPause),
    act(&VELKClass::actionStop),
    act(&VELKClass::actionSimuConfig),
    act(&VELKClass::actionRunInfo),
    act(&VELKClass::actionCreateSnapshot),
    act(&VELKClass::actionLoadSnapshot),
};
const Entry kAboutMenuEntries[] = {
    act(&VELKClass::actionHelpAbout),
    act(&VELKClass::actionUserHandbook),
    act(&VELKClass::actionApiHandbook),
    act(&VELKClass::actionPyApiHandBook),
    act(&VELKClass::actionContactWay),
    act(&VELKClass::actionOfficialWebsite),
    act(&VELKClass::action_QUOREL_Platform),
    act(&VELKClass::actionSecondDevOnlineDoc),
};
const Entry kSignalMenuEntries[] = {
    act(&VELKClass::actionSignalGroup),
    act(&VELKClass::action_signalControlScheme),
    act(&VELKClass::actionSignalLamp),
    act(&VELKClass::action_SignalControlOptimization),
    sub(&VELKClass::menuMainlineSignalControl),
};
const Entry kMenuMainlineSignalControlEntries[] = {
    act(&VELKClass::action_EditMainline),
    act(&VELKClass::action_EditMainlineAdministrationparameter),
};
const Entry kNetMenuEntries[] = {
    sub(&VELKClass::netRoadMenu),
    sub(&VELKClass::netPedestrianMenu),
    sub(&VELKClass::netTrafficControlMenu),
    sub(&VELKClass::netBusMenu),
    sub(&VELKClass::netAssistMenu),
};
const Entry kNetRoadMenuEntries[] = {
    act(&VELKClass::actionCreateGLink),
    act(&VELKClass::actionCutGLink),
    act(&VELKClass::actionAddVertex),
    act(&VELKClass::actionCreateConnector),
};
const Entry kNetPedestrianMenuEntries[] = {
    act(&VELKClass::actionRectPdArea),
    act(&VELKClass::actionEllipsePdArea),
    act(&VELKClass::actionTrianglePdArea),
    act(&VELKClass::actionFanShapePdArea),
    act(&VELKClass::actionPolygonArea),
    act(&VELKClass::actionSideWalk),
    act(&VELKClass::actionCrossWalk),
};
const Entry kNetAssistMenuEntries[] = {
    act(&VELKClass::actionGudeArrowEditor),
    act(&VELKClass::actionDrivInfoCollecter),
    act(&VELKClass::actionQueueCounter),
    act(&VELKClass::actionTravelDetector),
};
const Entry kNetTrafficControlMenuEntries[] = {
    act(&VELKClass::actionReduceSpeedArea),
    act(&VELKClass::actionAccidentZone),
};
const Entry kNetBusMenuEntries[] = {
    act(&VELKClass::actionBusStation),
    act(&VELKClass::actionBusLine),
};
const Entry kVehicleMenuEntries[] = {
    act(&VELKClass::actionVehicleType),
    act(&VELKClass::actionVehicleConstitutent),
    act(&VELKClass::actionVehiDistributeModel),
    act(&VELKClass::actionNewDeparturePoint),
    act(&VELKClass::actionPedestrianType),
    act(&VELKClass::actionPedestrianComposition),
    act(&VELKClass::actionPedestrianDistributeModel),
};
const Entry kModelParamMenuEntries[] = {
    act(&VELKClass::actionTracingParam),
    act(&VELKClass::actionLaneChangeParam),
    sub(&VELKClass::interactionMenu),
    act(&VELKClass::actionPedestrianModelParam),
};
const Entry kInteractionMenuEntries[] = {
    act(&VELKClass::actionSetInteractionRelationship),
    act(&VELKClass::actionConfigInteractionParam),
};
const Entry kEvalMenuEntries[] = {
    act(&VELKClass::actionEvaluation),
    act(&VELKClass::actionVehiDrivinfoChart),
    act(&VELKClass::actionVehiQueueChart),
    act(&VELKClass::actionVehiTravelChart),
    act(&VELKClass::actionBusLineChart),
    act(&VELKClass::actionHeatMapSTC),
    act(&VELKClass::actionVehicleTrace),
    act(&VELKClass::actionLampColor),
    sub(&VELKClass::pedestrianEvaluationAndResultMenu),
};
const Entry kPedestrianEvaluationAndResultMenuEntries[] = {
    act(&VELKClass::actionPedestrianTravelChart),
    separator(),
    act(&VELKClass::actionPedestrianRegionEvaluationParam),
    act(&VELKClass::actionPedestrianRegionEvaluationChart),
    separator(),
    act(&VELKClass::actionPedestrianHeatmapParam),
};
const Entry kPluginMenuEntries[] = {
    sub(&VELKClass::menuSwitchPlugin),
    sub(&VELKClass::menuActiveModel),
};
const Entry kMenuSwitchPluginEntries[] = {
    act(&VELKClass::actionZentV2X),
    act(&VELKClass::actionFerrolin),
    act(&VELKClass::actionDuomix),
    act(&VELKClass::actionTester),
};
const Entry kMenuActiveModelEntries[] = {
    act(&VELKClass::actionSwitchPedestrian),
};
const Entry kMenuRoutingEntries[] = {
    sub(&VELKClass::menuRoutingStatic),
    sub(&VELKClass::menuRoutingPedestrian),
};
const Entry kMenuRoutingStaticEntries[] = {
    act(&VELKClass::actionNewDeciPoint),
    act(&VELKClass::actionNewRoute),
    act(&VELKClass::actionDeleteRoute),
};
const Entry kMenuRoutingPedestrianEntries[] = {
    act(&VELKClass::actionPedestrianGenerator),
    act(&VELKClass::actionPedestrianPathEndPoint),
    act(&VELKClass::actionPedestrianPath),
    act(&VELKClass::actionPedestrianDecisionPoint),
};

struct MenuFill
{
    QMenu* VELKClass::*menu;
    const Entry* entries;
    int count;
};

#define QUOREL_FORM_FILL(menu, entries) {&VELKClass::menu, entries, int(std::size(entries))}
const MenuFill kMenuFills[] = {
    QUOREL_FORM_FILL(fileMenu, kFileMenuEntries),
    QUOREL_FORM_FILL(menuRecentOpen, kMenuRecentOpenEntries),
    QUOREL_FORM_FILL(editorMenu, kEditorMenuEntries),
    QUOREL_FORM_FILL(viewMenu, kViewMenuEntries),
    QUOREL_FORM_FILL(menuSelectAll, kMenuSelectAllEntries),
    QUOREL_FORM_FILL(simuMenu, kSimuMenuEntries),
    QUOREL_FORM_FILL(aboutMenu, kAboutMenuEntries),
    QUOREL_FORM_FILL(signalMenu, kSignalMenuEntries),
    QUOREL_FORM_FILL(menuMainlineSignalControl, kMenuMainlineSignalControlEntries),
    QUOREL_FORM_FILL(netMenu, kNetMenuEntries),
    QUOREL_FORM_FILL(netRoadMenu, kNetRoadMenuEntries),
    QUOREL_FORM_FILL(netPedestrianMenu, kNetPedestrianMenuEntries),
    QUOREL_FORM_FILL(netAssistMenu, kNetAssistMenuEntries),
    QUOREL_FORM_FILL(netTrafficControlMenu, kNetTrafficControlMenuEntries),
    QUOREL_FORM_FILL(netBusMenu, kNetBusMenuEntries),
    QUOREL_FORM_FILL(vehicleMenu, kVehicleMenuEntries),
    QUOREL_FORM_FILL(modelParamMenu, kModelParamMenuEntries),
    QUOREL_FORM_FILL(interactionMenu, kInteractionMenuEntries),
    QUOREL_FORM_FILL(evalMenu, kEvalMenuEntries),
    QUOREL_FORM_FILL(pedestrianEvaluationAndResultMenu, kPedestrianEvaluationAndResultMenuEntries),
    QUOREL_FORM_FILL(pluginMenu, kPluginMenuEntries),
    QUOREL_FORM_FILL(menuSwitchPlugin, kMenuSwitchPluginEntries),
    QUOREL_FORM_FILL(menuActiveModel, kMenuActiveModelEntries),
    QUOREL_FORM_FILL(menuRouting, kMenuRoutingEntries),
    QUOREL_FORM_FILL(menuRoutingStatic, kMenuRoutingStaticEntries),
    QUOREL_FORM_FILL(menuRoutingPedestrian, kMenuRoutingPedestrianEntries),
};
#undef QUOREL_FORM_FILL

// The menus on the menu bar, left to right.
QMenu* VELKClass::*const kMenuBarOrder[] = {
    &VELKClass::fileMenu,
    &VELKClass::editorMenu,
    &VELKClass::viewMenu,
    &VELKClass::netMenu,
    &VELKClass::vehicleMenu,
    &VELKClass::menuRouting,
    &VELKClass::signalMenu,
    &VELKClass::modelParamMenu,
    &VELKClass::simuMenu,
    &VELKClass::menu3D,
    &VELKClass::evalMenu,
    &VELKClass::pluginMenu,
    &VELKClass::aboutMenu,
};

struct ToolBarSpec
{
    QToolBar* VELKClass::*member;
    const char* objectName;
    const char* title;
    const Entry* entries;
    int count;
};

const Entry kFileToolBarEntries[] = {
    act(&VELKClass::actionNewFile),
    act(&VELKClass::actionOpenFile),
    act(&VELKClass::actionSave),
};
const Entry kOperInfoToolBarEntries[] = {
    act(&VELKClass::actionOperBack),
};
const Entry kOperToolBarEntries[] = {
    act(&VELKClass::actionNullGMapTool),
    act(&VELKClass::actionPan),
    act(&VELKClass::actionSelectRectangle),
    act(&VELKClass::actionZoomIn),
    act(&VELKClass::actionZoomOut),
    act(&VELKClass::actionZoomFullExtent),
};
const Entry kNetToolBarEntries[] = {
    act(&VELKClass::actionCreateGLink),
    act(&VELKClass::actionCutGLink),
    act(&VELKClass::actionAddVertex),
    act(&VELKClass::actionCreateConnector),
    act(&VELKClass::actionNewDeciPoint),
    act(&VELKClass::actionNewRoute),
    act(&VELKClass::actionDeleteRoute),
    act(&VELKClass::actionBusStation),
    act(&VELKClass::actionBusLine),
    act(&VELKClass::actionNewDeparturePoint),
    act(&VELKClass::actionSignalLamp),
    act(&VELKClass::actionReduceSpeedArea),
    act(&VELKClass::actionAccidentZone),
    act(&VELKClass::actionInteractionSetting),
    act(&VELKClass::actionGudeArrowEditor),
    act(&VELKClass::actionDrivInfoCollecter),
    act(&VELKClass::actionQueueCounter),
    act(&VELKClass::actionTravelDetector),
};
const Entry kSystemToolBarEntries[] = {
    act(&VELKClass::actionCalcDistance),
    act(&VELKClass::actionCalculateScale),
    act(&VELKClass::actionEditConfig),
    act(&VELKClass::actionElementDisplay),
    act(&VELKClass::actionConfigJsonSetting),
};
const Entry kSimuToolBarEntries[] = {
    act(&VELKClass::actionRun),
    act(&VELKClass::actionStepSimu),
    act(&VELKClass::actionPause),
    act(&VELKClass::actionStop),
};
const Entry kPedestrianToolBarEntries[] = {
    act(&VELKClass::actionLayer),
    act(&VELKClass::actionRectPdArea),
    act(&VELKClass::actionEllipsePdArea),
    act(&VELKClass::actionTrianglePdArea),
    act(&VELKClass::actionFanShapePdArea),
    act(&VELKClass::actionPolygonArea),
    act(&VELKClass::actionSideWalk),
    act(&VELKClass::actionCrossWalk),
    act(&VELKClass::actionPedestrianGenerator),
    act(&VELKClass::actionPedestrianPathEndPoint),
    act(&VELKClass::actionPedestrianPath),
    act(&VELKClass::actionPedestrianDecisionPoint),
    act(&VELKClass::actionQueueRegionArea),
    act(&VELKClass::actionPedestrianGateGroup),
};

#define QUOREL_FORM_TOOLBAR(member, title, entries) \
    {&VELKClass::member, #member, QT_TRANSLATE_NOOP("VELKClass", title), entries, int(std::size(entries))}
// Left to right; the status bar is made after the first one.
const ToolBarSpec kToolBars[] = {
    QUOREL_FORM_TOOLBAR(fileToolBar, "文件", kFileToolBarEntries),
    QUOREL_FORM_TOOLBAR(operInfoToolBar, "回撤", kOperInfoToolBarEntries),
    QUOREL_FORM_TOOLBAR(operToolBar, "场景操作", kOperToolBarEntries),
    QUOREL_FORM_TOOLBAR(netToolBar, "基础路网编辑", kNetToolBarEntries),
    QUOREL_FORM_TOOLBAR(systemToolBar, "路网基本参数", kSystemToolBarEntries),
    QUOREL_FORM_TOOLBAR(simuToolBar, "仿真", kSimuToolBarEntries),
    QUOREL_FORM_TOOLBAR(pedestrianToolBar, "行人", kPedestrianToolBarEntries),
};
#undef QUOREL_FORM_TOOLBAR

QString translated(const char* pText)
{
    return QCoreApplication::translate(kContext, pText);
}

void addEntries(VELKClass& form, QWidget* pTarget, const Entry* pEntries, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        const Entry& entry = pEntries[i];
        if (entry.action)
            pTarget->addAction(form.*entry.action);
        else if (entry.submenu)
            pTarget->addAction((form.*entry.submenu)->menuAction());
        else if (auto* pMenu = qobject_cast<QMenu*>(pTarget))
            pMenu->addSeparator();
        else if (auto* pToolBar = qobject_cast<QToolBar*>(pTarget))
            pToolBar->addSeparator();
    }
}

} // namespace VELKClassForm

using namespace VELKClassForm;

void VELKClass::setupUi(QMainWindow* pWindow)
{
    if (pWindow->objectName().isEmpty())
        pWindow->setObjectName(QStringLiteral("VELKClass"));
    pWindow->resize(1285, 746);
    pWindow->setWindowIcon(QIcon(QLatin1String(kIconFolder) + QLatin1String("VELK-icons_00.gif")));

    for (const ActionSpec& spec : kActions) {
        auto* pAction = new QAction(pWindow);
        pAction->setObjectName(QLatin1String(spec.objectName));
        if (spec.icon)
            pAction->setIcon(QIcon(QLatin1String(kIconFolder) + QLatin1String(spec.icon)));
        if (spec.state & Checkable)
            pAction->setCheckable(true);
        if (spec.state & Checked)
            pAction->setChecked(true);
        if (spec.state & Disabled)
            pAction->setEnabled(false);
        this->*spec.member = pAction;
    }

    centralWidget = new QWidget(pWindow);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    gridLayout_2 = new QGridLayout(centralWidget);
    gridLayout_2->setSpacing(6);
    gridLayout_2->setContentsMargins(11, 11, 11, 11);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    pWindow->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(pWindow);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(QRect(0, 0, 1285, 22));
    for (const MenuSpec& spec : kMenus) {
        QWidget* pParent = spec.parent ? static_cast<QWidget*>(this->*spec.parent) : static_cast<QWidget*>(menuBar);
        auto* pMenu = new QMenu(pParent);
        pMenu->setObjectName(QLatin1String(spec.objectName));
        this->*spec.member = pMenu;
    }
    pWindow->setMenuBar(menuBar);

    for (const ToolBarSpec& spec : kToolBars) {
        auto* pToolBar = new QToolBar(pWindow);
        pToolBar->setObjectName(QLatin1String(spec.objectName));
        if (spec.member == &VELKClass::pedestrianToolBar)
            pWindow->addToolBarBreak(Qt::TopToolBarArea);
        pWindow->addToolBar(Qt::TopToolBarArea, pToolBar);
        this->*spec.member = pToolBar;
        if (spec.member == &VELKClass::fileToolBar) {
            pToolBar->setFloatable(true);
            statusBar = new QStatusBar(pWindow);
            statusBar->setObjectName(QStringLiteral("statusBar"));
            pWindow->setStatusBar(statusBar);
        }
    }

    for (QMenu* VELKClass::*menu : kMenuBarOrder)
        menuBar->addAction((this->*menu)->menuAction());
    for (const MenuFill& fill : kMenuFills)
        addEntries(*this, this->*fill.menu, fill.entries, fill.count);
    for (const ToolBarSpec& spec : kToolBars)
        addEntries(*this, this->*spec.member, spec.entries, spec.count);

    retranslateUi(pWindow);
    QMetaObject::connectSlotsByName(pWindow);
}

void VELKClass::retranslateUi(QMainWindow* pWindow)
{
    pWindow->setWindowTitle(translated("VELK"));
    for (const ActionSpec& spec : kActions) {
        QAction* pAction = this->*spec.member;
        const QString strText = translated(spec.text);
        pAction->setText(strText);
        if (spec.toolTip)
            pAction->setToolTip(spec.toolTip == kSameAsText ? strText : translated(spec.toolTip));
        if (spec.shortcut)
            pAction->setShortcut(QKeySequence(translated(spec.shortcut)));
    }
    for (const MenuSpec& spec : kMenus)
        (this->*spec.member)->setTitle(translated(spec.title));
    for (const ToolBarSpec& spec : kToolBars)
        (this->*spec.member)->setWindowTitle(translated(spec.title));
}
