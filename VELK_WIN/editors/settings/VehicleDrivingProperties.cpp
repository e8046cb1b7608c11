#include "VELK_WIN/editors/settings/VehicleDrivingProperties.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/NeighborVehicle.h"
#include "VELK_SIMU/vehicle/RoadAndSegmIndex.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "VelkInterfaces/views/IRouting.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtGui/QTextCursor>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

constexpr int kDrivPropTitleText = 601;
constexpr int kDrivPropChangesText = 603;
constexpr int kDrivPropLeftText = 604;
constexpr int kDrivPropRightText = 605;
constexpr int kDrivPropNotYetText = 619;
constexpr int kDrivPropOnTargetText = 620;
constexpr int kDrivPropChangingText = 621;
constexpr int kDrivPropQueuedText = 622;
constexpr int kDrivPropCancelledText = 623;
constexpr int kDrivPropNoPathText = 624;
constexpr int kDrivPropWidth = 720;
constexpr int kDrivPropHeight = 520;
constexpr double kDrivPropMaxHeadway = 3600.0;
const char* const kDrivPropIcon = ":/Resources/images/images/VELK-icons_00.gif";

// Caption and value label, three pairs a row, in the window's order.
const std::pair<const char*, const char*> kDrivPropCells[] = {
    {"X坐标：", "lblXLoc"},
    {"道路ID：", "lblRoadID"},
    {"车辆长度：", "lblVehiLength"},
    {"Y坐标：", "lblYLoc"},
    {"下游道路ID：", "lblNextRoadID"},
    {"安全时距：", "lblSafeTimeInterval"},
    {"高程：", "lblZLoc"},
    {"路径ID：", "lblRoutingID"},
    {"停车距离：", "lblStopDistance"},
    {"速度：", "lblSpeed"},
    {"车道序号：", "lblLaneNumber"},
    {"前车时距：", "lblHeadwayFront"},
    {"期望速度：", "lblDesiredSpeed"},
    {"虚拟车道序号：", "lblVirtualLaneNumber"},
    {"前车间距：", "lblDistToVehiFront"},
    {"加速度：", "lblAccel"},
    {"总行驶距离：", "lblDrivingDistance"},
    {"后车间距：", "lblDistToVehiRear"},
    {"朝向角：", "lblAngle"},
    {"起点间距：", "lblDistToRoadStart"},
    {"左前车间距：", "lblDistToVehiLeftFront"},
    {"车道夹角：", "lblAngleToLane"},
    {"终点间距：", "lblDistToRoadEnd"},
    {"右前车间距：", "lblDistToVehiRightFront"},
    {"跟驰状态：", "lblFollowingType"},
    {"横向间距：", "lblDistToCenterLine"},
    {"左后车间距：", "lblDistToVehiLeftRear"},
    {"变道状态：", "lblTracingType"},
    {"变道意图：", "lblChanLaneInfo"},
    {"右后车间距：", "lblDistToVehiRightRear"},
};

QString drivPropFixed(double value, const char* suffix)
{
    return QString::number(value, 'f', 2) + QString::fromUtf8(suffix);
}

} // namespace

VehicleDrivingProperties::VehicleDrivingProperties()
    : QMainWindow(nullptr)
{
    buildForm();
    setWindowIcon(QIcon(QString::fromLatin1(kDrivPropIcon)));
    setAttribute(Qt::WA_ShowModal, true);
    resize(int(kDrivPropWidth / gScreenScaling), int(kDrivPropHeight / gScreenScaling));
}

VehicleDrivingProperties::~VehicleDrivingProperties() = default;

void VehicleDrivingProperties::buildForm()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormVehicleDrivingProperties"));
    setWindowTitle(tr("车辆行驶信息"));
    auto* layout = new QVBoxLayout(central);
    auto* grid = new QGridLayout;
    int cell = 0;
    for (const auto& entry : kDrivPropCells) {
        auto* value = new QLabel(central);
        value->setObjectName(QLatin1String(entry.second));
        mhValue.insert(QLatin1String(entry.second), value);
        grid->addWidget(new QLabel(tr(entry.first), central), cell / 3, (cell % 3) * 2);
        grid->addWidget(value, cell / 3, (cell % 3) * 2 + 1);
        ++cell;
    }
    layout->addLayout(grid);
    auto* group = new QGroupBox(tr("其它信息"), central);
    auto* groupLayout = new QVBoxLayout(group);
    mpTeInfo = new QTextEdit(group);
    mpTeInfo->setObjectName(QStringLiteral("teInfo"));
    mpTeInfo->setReadOnly(true);
    groupLayout->addWidget(mpTeInfo);
    layout->addWidget(group);

    const struct
    {
        const char* name;
        const char* text;
        void (VehicleDrivingProperties::*slot)();
    } buttons[] = {
        {"btnVehcleSelf", "本车", &VehicleDrivingProperties::vehicleSelf},
        {"btnVehcleFront", "前车", &VehicleDrivingProperties::vehicleFont},
        {"btnVehicleRear", "后车", &VehicleDrivingProperties::vehicleRear},
        {"btnVehcleLFront", "左前车", &VehicleDrivingProperties::vehicleLFont},
        {"btnVehcleLRear", "左后车", &VehicleDrivingProperties::vehicleLRear},
        {"btnVehcleRFront", "右前车", &VehicleDrivingProperties::vehicleRFont},
        {"btnVehcleRRear", "右后车", &VehicleDrivingProperties::vehicleRRear},
        {"btnReCalculate", "重新计算", &VehicleDrivingProperties::reCalculate},
        {"btnRefresh", "刷新", &VehicleDrivingProperties::refresh},
        {"btnCloseWindow", "退出", &VehicleDrivingProperties::closeWindow},
    };
    auto* row = new QHBoxLayout;
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(tr(entry.text), central);
        button->setObjectName(QLatin1String(entry.name));
        connect(button, &QPushButton::clicked, this, entry.slot);
        row->addWidget(button);
    }
    layout->addLayout(row);
    setCentralWidget(central);
}

GVehicle* VehicleDrivingProperties::storedVehicle() const
{
    if (mVehicleId == 0)
        return nullptr;
    return GVehicle::iToGVehicle(gVehicleSupervisor.findVehicleById(mVehicleId));
}

void VehicleDrivingProperties::openWindow(GVehicle* vehicle)
{
    mVehicleId = vehicle ? vehicle->id() : 0;
    showVehicle(vehicle);
    if (parentWidget() != QApplication::desktop())
        setParent(QApplication::desktop(), windowFlags());
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void VehicleDrivingProperties::clearValues()
{
    for (QLabel* label : qAsConst(mhValue))
        label->clear();
    mpTeInfo->clear();
}

void VehicleDrivingProperties::setValue(const char* name, const QString& text)
{
    if (QLabel* label = mhValue.value(QLatin1String(name)))
        label->setText(text);
}

QString VehicleDrivingProperties::followingTypeText(int followingType)
{
    static const QHash<int, int> texts = {{0, 606},  {1, 607},  {5, 609},  {6, 610},  {7, 611},
                                          {8, 612},  {9, 613},  {10, 614}, {11, 615}, {12, 616}};
    const auto it = texts.constFind(followingType);
    return it == texts.cend() ? QString() : uiTextTable()[*it];
}

QString VehicleDrivingProperties::tracingStateText(int k, bool traceEmpty, bool onTargetLane)
{
    if (k == 0)
        return QString();
    if (traceEmpty)
        return uiTextTable()[kDrivPropNotYetText];
    return uiTextTable()[onTargetLane ? kDrivPropOnTargetText : kDrivPropChangingText];
}

QString VehicleDrivingProperties::laneChangeIntentText(int k, int laneChangeState)
{
    if (k > 0)
        return uiTextTable()[kDrivPropChangesText].arg(uiTextTable()[kDrivPropLeftText]).arg(k);
    if (k < 0)
        return uiTextTable()[kDrivPropChangesText].arg(uiTextTable()[kDrivPropRightText]).arg(-k);
    return laneChangeState == -1 ? uiTextTable()[kDrivPropCancelledText] : QString();
}

double VehicleDrivingProperties::headwayFront(double gap, double speed)
{
    const double headway = gap / speed;
    if (std::isnan(headway) || headway < 0.0)
        return 0.0;
    return std::min(headway, kDrivPropMaxHeadway);
}

void VehicleDrivingProperties::showVehicle(GVehicle* vehicle)
{
    clearValues();
    if (!vehicle || !vehicle->driver())
        return;
    VehicleDriving* driver = vehicle->driver();
    const NeighborVehicle neighbours = vehicle->neighborVehicle(false);
    const double s = gNet.config()->scale;
    const UnitOfMeasure unit = UnitOfMeasure::Default;
    setWindowTitle(uiTextTable()[kDrivPropTitleText].arg(vehicle->id()));

    const bool onLink = vehicle->roadIsLink();
    setValue("lblXLoc", drivPropFixed(driver->mX * s, " (m)"));
    setValue("lblYLoc", drivPropFixed(driver->mY * s, " (m)"));
    setValue("lblZLoc", drivPropFixed(vehicle->v3z(), " (m)"));
    setValue("lblRoadID", QString::number(vehicle->roadId()) + (onLink ? QStringLiteral("  (Link)")
                                                                         : QStringLiteral("  (Conn)")));
    setValue("lblVehiLength", drivPropFixed(vehicle->length(unit) * s, " (m)"));
    if (ISection* next = driver->getNextRoad())
        setValue("lblNextRoadID", QString::number(next->id()) + (onLink ? QStringLiteral("  (Conn)")
                                                                        : QStringLiteral("  (Link)")));
    setValue("lblSafeTimeInterval", drivPropFixed(driver->safeTimeInterval(), " (s)"));
    if (IRouting* routing = driver->routing())
        setValue("lblRoutingID", QString::number(routing->id()));
    setValue("lblStopDistance", drivPropFixed(driver->stoppingDistance() * s, " (m)"));
    setValue("lblSpeed", drivPropFixed(vehicle->speed() * 3.6 * s, " (km/h)"));
    setValue("lblLaneNumber", QString::number(driver->laneNumber() + 1));
    if (vehicle->vehicleFront()) {
        setValue("lblHeadwayFront", drivPropFixed(headwayFront(neighbours.mrDistFront, vehicle->speed()), " (s)"));
        setValue("lblDistToVehiFront", drivPropFixed(vehicle->vehiDistFront(unit) * s, " (m)"));
    }
    setValue("lblDesiredSpeed", drivPropFixed(driver->desirSpeed(unit) * 3.6 * s, " (km/h)"));
    const int virtualLane = driver->mVirtualLaneNumber;
    if (virtualLane >= 0)
        setValue("lblVirtualLaneNumber", QString::number(virtualLane + 1));
    setValue("lblAccel", drivPropFixed(driver->mAcce * s, " (m/s²)"));
    setValue("lblDrivingDistance", drivPropFixed(driver->getVehiDrivDistance(unit) * s, " (m)"));
    if (vehicle->vehicleRear())
        setValue("lblDistToVehiRear", drivPropFixed(vehicle->vehiDistRear(unit) * s, " (m)"));
    setValue("lblAngle", drivPropFixed(driver->angle(), " (°)"));
    setValue("lblDistToRoadStart", drivPropFixed(driver->distToStartPoint(false, true, unit) * s, " (m)"));
    if (vehicle->vehicleLFront())
        setValue("lblDistToVehiLeftFront", drivPropFixed(vehicle->vehiDistLLaneFront(unit) * s, " (m)"));
    setValue("lblAngleToLane", drivPropFixed(driver->mAngleToRoad, " (°)"));
    setValue("lblDistToRoadEnd", drivPropFixed(driver->distToRoadEnd(false) * s, " (m)"));
    if (neighbours.mpVehicleRFront)
        setValue("lblDistToVehiRightFront", drivPropFixed(vehicle->vehiDistRLaneFront(unit) * s, " (m)"));
    setValue("lblFollowingType", followingTypeText(driver->followingType()));
    setValue("lblDistToCenterLine", drivPropFixed(std::fabs(driver->mLateralOffset), " (m)"));
    if (neighbours.mpVehicleLRear)
        setValue("lblDistToVehiLeftRear", drivPropFixed(vehicle->vehiDistLLaneRear(unit) * s, " (m)"));
    if (neighbours.mpVehicleRRear)
        setValue("lblDistToVehiRightRear", drivPropFixed(vehicle->vehiDistRLaneRear(unit) * s, " (m)"));
    const int k = driver->differToTargetLaneNumber();
    setValue("lblTracingType", tracingStateText(k, driver->changingTrace(unit).isEmpty(), driver->mbLaneSwitched));
    setValue("lblChanLaneInfo", laneChangeIntentText(k, driver->mTracingType));

    if (vehicle->isQueued())
        mpTeInfo->setPlainText(uiTextTable()[kDrivPropQueuedText]);
    // The driver stands because no lane leads on from where it is.
    if (driver->mbOnLimitedLane) {
        mpTeInfo->moveCursor(QTextCursor::End);
        if (!mpTeInfo->toPlainText().isEmpty())
            mpTeInfo->insertPlainText(QStringLiteral("\n"));
        mpTeInfo->insertPlainText(uiTextTable()[kDrivPropNoPathText]);
    }
    if (gpVelkPlugin) {
        if (CustomerSimulator* simulator = gpVelkPlugin->customerSimulator())
            mpTeInfo->append(simulator->vehiRunInfo(vehicle));
    }
}

void VehicleDrivingProperties::showNeighbour(GVehicle* (GVehicle::*neighbour)())
{
    clearValues();
    GVehicle* vehicle = storedVehicle();
    if (!vehicle)
        return;
    GVehicle* other = (vehicle->*neighbour)();
    if (!other) {
        VehicleDriving::mrDebugVehicleID = 0;
        return;
    }
    VehicleDriving::mrDebugVehicleID = other->id();
    showVehicle(other);
    other->update();
}

void VehicleDrivingProperties::vehicleFont()
{
    showNeighbour(&GVehicle::vehicleFront);
}

void VehicleDrivingProperties::vehicleRear()
{
    showNeighbour(&GVehicle::vehicleRear);
}

void VehicleDrivingProperties::vehicleLFont()
{
    showNeighbour(&GVehicle::vehicleLFront);
}

void VehicleDrivingProperties::vehicleLRear()
{
    showNeighbour(&GVehicle::vehicleLRear);
}

void VehicleDrivingProperties::vehicleRFont()
{
    showNeighbour(&GVehicle::vehicleRFront);
}

void VehicleDrivingProperties::vehicleRRear()
{
    showNeighbour(&GVehicle::vehicleRRear);
}

void VehicleDrivingProperties::vehicleSelf()
{
    clearValues();
    GVehicle* vehicle = storedVehicle();
    if (!vehicle)
        return;
    VehicleDriving::mrDebugVehicleID = vehicle->id();
    showVehicle(vehicle);
}

void VehicleDrivingProperties::refresh()
{
    showVehicle(storedVehicle());
}

void VehicleDrivingProperties::reCalculate()
{
    // The step runs on this thread; while the run's workers drive (a run
    // going on and not paused) it would race with them.
    if (gNetDisplayConfig.mbSimuRunning && !gSimuConfig.isPauseAll())
        return;
    GVehicle* vehicle = storedVehicle();
    if (!vehicle || !vehicle->driver())
        return;
    VehicleDriving* driver = vehicle->driver();
    if (!driver->roadAndSegm().mpRoad) {
        clearValues();
        return;
    }
    GLane* lane = nullptr;
    GLaneConnector* laneConnector = nullptr;
    vehicle->laneObj(lane, laneConnector);
    if (lane) {
        driver->nextLaneConnector(driver->mRoadAndSegm, true);
        GLaneConnector* next = driver->roadAndSegm().mpLaneConnector;
        if (next && gpScene && gpVehicleQueueCounterSimulator) {
            for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter)) {
                if (counter->mpGLane && counter->mpGLane == next->mpToGLane) {
                    gpVehicleQueueCounterSimulator->detect(counter);
                    break;
                }
            }
        }
    }
    if (driver->nextPoint()) {
        vehicle->setPos(vehicle->getPos(UnitOfMeasure::Default));
        vehicle->setZValue(driver->mZ + 0.0001);
    }
    driver->checkIfError();
    if (gpVelkPlugin) {
        if (CustomerSimulator* simulator = gpVelkPlugin->customerSimulator())
            simulator->afterStep(vehicle);
    }
    if (gpPubModel) {
        if (IModelSimu* simu = gpPubModel->modelSimu())
            simu->afterStep(vehicle);
    }
    clearValues();
    VehicleDriving::mrDebugVehicleID = vehicle->id();
    showVehicle(vehicle);
}

void VehicleDrivingProperties::closeWindow()
{
    close();
}

void VehicleDrivingProperties::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    event->accept();
}
