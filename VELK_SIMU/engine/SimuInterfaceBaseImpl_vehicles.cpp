// The simulation interface: vehicles and buses created on demand, and
// vehicles stopped on demand. The checks run on the caller's thread; the
// creation itself runs between two steps, while every worker waits.
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/common/RandomNumbers.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/BetweenSteps.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IVelkCluster.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QDebug>

#include <memory>

namespace SimuInterfaceVehiclesLocal {

// Keys of the streams that on-demand vehicles and buses draw from; they keep
// clear of the departure points' and bus lines' own keys.
constexpr long kOnDemandVehicleKey = 7000001;
constexpr long kOnDemandBusKey = 9000001;

// The vehicle-initialisation hooks of the plug-in and the models.
void callInitVehicle(GVehicle* vehicle)
{
    if (CustomerSimulator* hooks = gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr)
        hooks->initVehicle(vehicle);
    if (IModelSimu* models = gpPubModel ? gpPubModel->modelSimu() : nullptr)
        models->initVehicle(vehicle);
}

enum class Handed { Done, Posted, Refused };

// Runs `work` where it cannot meet a driving worker: at once when no run
// steps, between two steps during a run (waiting for it), or, from a thread
// that cannot wait, posted for the next pause. Refused when the run ended
// before the work's turn.
Handed runBetweenSteps(const BetweenSteps::Task& work)
{
    if (!gBetweenSteps.isOpen()) {
        work();
        return Handed::Done;
    }
    if (!gBetweenSteps.canWait())
        return gBetweenSteps.post(work) ? Handed::Posted : Handed::Refused;
    return gBetweenSteps.runAndWait(work) ? Handed::Done : Handed::Refused;
}

// A pool item ready for a new vehicle (the record of its previous vehicle freed).
MemCache::MemNode<GVehicle>* takeItem()
{
    MemCache::MemNode<GVehicle>* node = gGVehicleMemPool.take();
    if (!node)
        return nullptr;
    delete node->data.mpVehicle;
    node->data.mpVehicle = nullptr;
    return node;
}

} // namespace SimuInterfaceVehiclesLocal

IVehicle* SimuInterfaceBaseImpl::createGVehicle(Online::DynaVehiParam param, bool bStartNow, bool bUseParamLane)
{
    // 1. The cluster may let a request through while this process runs nothing.
    const bool clusterActive = gpVelkCluster && gpVelkCluster->createVehicle(&param, bStartNow, bUseParamLane);
    if (!clusterActive && !simulationRunning()) {
        qWarning("failed to create dynaVehi: is not running");
        return nullptr;
    }
    // 2.
    if (!param.name.isEmpty()) {
        if (IVehicle* existing = gVehicleSupervisor.findVehicleByName(param.name)) {
            qWarning("find vehi by name, name: %s", qUtf8Printable(param.name));
            return existing;
        }
    }
    // 3.
    if (param.dist < 0.0) {
        qCritical("dynaVehi dist is %lf (negative)", param.dist);
        return nullptr;
    }
    const double dist = EngineUnits::m(param.dist);
    GLink* link = nullptr;
    GLaneConnector* laneConnector = nullptr;
    // 4.–6.
    if (param.laneNumber >= 0 && gpScene) {
        if (param.toLaneNumber < 0) {
            link = gpScene->findGLinkByLinkID(param.roadId);
            if (link) {
                GLane* lane = param.laneNumber < link->mlGLane.size() ? link->mlGLane.at(param.laneNumber) : nullptr;
                if (!lane || lane->length() < dist) {
                    qCritical("GLink: dynaVehi laneNumber %d is illegal", param.laneNumber);
                    return nullptr;
                }
            }
        } else if (GConnector* connector = gpScene->findGConnectorByConnID(param.roadId)) {
            for (GLaneConnector* lc : connector->mlGLaneConnector) {
                if (lc->mpFromGLane && lc->mpToGLane && lc->mpFromGLane->number() == param.laneNumber
                    && lc->mpToGLane->number() == param.toLaneNumber) {
                    laneConnector = lc;
                    break;
                }
            }
            if (!laneConnector) {
                qCritical("GConnector: can't find right LaneConnector");
                return nullptr;
            }
            if (laneConnector->length() < dist) {
                qCritical("GConnector: GLaneConnector %ld length %lf is less than dynaVehi dist %lf(m) ",
                          static_cast<long>(laneConnector->id()), laneConnector->length(), param.dist);
                return nullptr;
            }
        }
    }
    // 7.
    if (!link && !laneConnector) {
        qCritical("link and connector are both null, road id: %ld, laneNum: %d, toLaneNum: %d",
                  static_cast<long>(param.roadId), param.laneNumber, param.toLaneNumber);
        return nullptr;
    }
    // 8.–14. between two steps. A thread that drives vehicles gets no
    // answer: its vehicle comes at the next pause.
    using namespace SimuInterfaceVehiclesLocal;
    auto created = std::make_shared<IVehicle*>(nullptr);
    const Online::DynaVehiParam copy = param;
    const Handed handed = runBetweenSteps([this, created, copy, bStartNow, bUseParamLane, link, laneConnector]() {
        *created = createOnDemand(copy, bStartNow, bUseParamLane, link, laneConnector);
    });
    if (handed == Handed::Posted)
        qWarning("dynaVehi is created between two steps");
    else if (handed == Handed::Refused)
        qWarning("failed to create dynaVehi: is not running");
    return handed == Handed::Done ? *created : nullptr;
}

IVehicle* SimuInterfaceBaseImpl::createOnDemand(const Online::DynaVehiParam& param, bool bStartNow,
                                                bool bUseParamLane, GLink* link, GLaneConnector* laneConnector)
{
    using namespace SimuInterfaceVehiclesLocal;
    // 8. The draw comes from the run's seeded stream, keyed by the number of
    // vehicles so far, so a seeded run is reproduced.
    long key = kOnDemandVehicleKey + Vehicle::generId.load();
    const long c = gRandomNumberManager.randomNumber(1)->rand(key);
    const VehicleType type = VehicleType::findVeicleType(ghVehicleType, static_cast<long>(param.vehiTypeCode));
    auto* vehicle = new Vehicle(type, c);
    const int points = gpScene ? gpScene->mlGDeparturePoint.size() : 0;
    const int lines = gpScene ? gpScene->mlGBusLine.size() : 0;
    vehicle->miId += (points + lines) * 100000 + 100000;
    // 9.
    vehicle->chooseLook(c);
    if (!param.color.isEmpty())
        vehicle->mColor = QColor(param.color);
    // 10.
    MemCache::MemNode<GVehicle>* node = takeItem();
    if (!node) {
        delete vehicle;
        return nullptr;
    }
    GVehicle* item = &node->data;
    if (laneConnector)
        item->init(laneConnector, vehicle);
    else
        item->init(link, vehicle);
    item->msName = param.name;
    item->createPicture();
    item->miOriginId = 0;
    VehicleDriving* driver = item->driver();
    driver->setFollowingType(0, 0, nullptr);
    // 11.
    const double now = static_cast<double>(static_cast<int>(simuTimeIntervalWithAcceMutiples()));
    item->mrSimuTimeOnCreate = now;
    item->mrStartSimuTime = now;
    driver->mSimuTimeOnCreate = now;
    driver->mStartSimuTime = now;
    driver->initalSpeed(driver->desirSpeed(UnitOfMeasure::Default), UnitOfMeasure::Default);
    // 12.
    if (laneConnector) {
        item->initLaneConnector(param.laneNumber, param.toLaneNumber, param.dist, param.speed, UnitOfMeasure::Metric);
    } else {
        const int laneNumber = bUseParamLane ? link->mlGLane.at(param.laneNumber)->number() : driver->mLaneNumber.load();
        item->initLane(laneNumber, param.dist, param.speed, UnitOfMeasure::Metric);
    }
    // 13.
    item->reInit();
    gVehicleSupervisor.appendGVehicleToQueue(node);
    item->mbStarted = bStartNow;
    item->setVisible(bStartNow);
    if (bStartNow)
        callInitVehicle(item);
    // 14.
    ISection* section = laneConnector ? static_cast<ISection*>(laneConnector->mpGConnector) : static_cast<ISection*>(link);
    gVehicleSupervisor.put(item, section, true);
    driver->mpNextRoad = nullptr;
    RoadAndSegmIndex position = driver->roadAndSegm();
    driver->nextRoad(position, false, false);
    return item;
}

IVehicle* SimuInterfaceBaseImpl::createBus(IBusLine* pBusLine, double startTime)
{
    GBusLine* line = GBusLine::iToBusLine(pBusLine);
    if (!line || !line->firstGLink())
        return nullptr;
    using namespace SimuInterfaceVehiclesLocal;
    auto created = std::make_shared<IVehicle*>(nullptr);
    const Handed handed =
        runBetweenSteps([this, created, line, startTime]() { *created = createBusBetweenSteps(line, startTime); });
    return handed == Handed::Done ? *created : nullptr;
}

IVehicle* SimuInterfaceBaseImpl::createBusBetweenSteps(IBusLine* pBusLine, double startTime)
{
    using namespace SimuInterfaceVehiclesLocal;
    GBusLine* line = GBusLine::iToBusLine(pBusLine);
    GLink* first = line ? line->firstGLink() : nullptr;
    if (!first)
        return nullptr;
    const int k = line->mBusCount;
    const long lineId = line->mpBusLine ? line->mpBusLine->busLineID : line->id();
    long key = lineId + k;
    const long r = gRandomNumberManager.randomNumber(0)->rand(key);
    const VehicleType type = VehicleDrivingManagerTask::busType();
    auto* vehicle = new Vehicle(type, r);
    // The spread of the desired speed: c in [0, 100] with a random sign, drawn
    // from the run's seeded stream (so a seeded run is reproduced).
    long spreadKey = kOnDemandBusKey + lineId * 1000 + k;
    const long c = gRandomNumberManager.randomNumber(1)->rand(spreadKey) % 101;
    const long sign = gRandomNumberManager.randomNumber(1)->rand(spreadKey) % 2 == 1 ? 1 : -1;
    vehicle->mrDesirSpeed = type.speedSD / 3.6 / EngineUnits::scale() * double(sign * c) / 100.0 + vehicle->mrDesirSpeed;
    vehicle->mColor = QColor(QStringLiteral("#00CD00"));

    // Unlike the line's own buses the driver does not look for its next road
    // here; the bus stands on the first link at once, hidden until it starts.
    GVehicle* bus = VehicleDrivingManagerTask::setUpBus(line, vehicle, startTime);
    if (!bus)
        return nullptr;
    bus->setVisible(false);
    callInitVehicle(bus);
    gVehicleSupervisor.put(bus, first, true);
    return bus;
}

void SimuInterfaceBaseImpl::stopVehicleDriving(IVehicle* pVehicle)
{
    GVehicle* vehicle = GVehicle::iToGVehicle(pVehicle);
    if (!vehicle)
        return;
    SimuInterfaceVehiclesLocal::runBetweenSteps([vehicle]() { vehicle->stopDriving(); });
}
