#pragma once

// What the engine's tests use around the network fixture: vehicles placed by
// hand on lanes (for the index, the searches and the driver), fast run
// settings, and a plug-in that snapshots every vehicle at the end of each
// step while the workers wait.

#include "EngineTestNetwork.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/common/RandomNumbers.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QMutex>
#include <QtCore/QVector>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace EngineTest {

// Frees what a run or a hand placement left: vehicles, the supervisor's
// tables and every pool block.
inline void releaseEngineState()
{
    VehicleDrivingManagerTask manager;
    manager.releaseVehiclesAndDetecInfos();
    gSpeedAndPosition.releaseAll();
    gVehicleTraceMemPool.releaseAll();
    gGVehicleMemPool.releaseAll();
    gLampStatusMemPool.releaseAll();
    gLampStatusMemPool_.releaseAll();
}

// Vehicles put on lanes by hand, started, queued and registered on their road.
class PlacedVehicles
{
public:
    PlacedVehicles() { gVehicleSupervisor.init(); }
    ~PlacedVehicles() { releaseEngineState(); }
    PlacedVehicles(const PlacedVehicles&) = delete;
    PlacedVehicles& operator=(const PlacedVehicles&) = delete;

    GVehicle* onLane(GLink* link, int lane, double dist, double speed, const VehicleType& type = Network::carType(1))
    {
        MemCache::MemNode<GVehicle>* node = gGVehicleMemPool.take();
        GVehicle* vehicle = &node->data;
        delete vehicle->mpVehicle;
        vehicle->mpVehicle = nullptr;
        vehicle->init(link, new Vehicle(type, ++mSeed));
        vehicle->reInit();
        vehicle->initLane(lane, dist, speed, UnitOfMeasure::Default);
        vehicle->setStarted(true);
        vehicle->mbInQueue = true;
        gVehicleSupervisor.appendGVehicleToQueue(node);
        gVehicleSupervisor.put(vehicle, link, true);
        return vehicle;
    }

    // The per-step index pass of the manager.
    static void index()
    {
        gVehicleSupervisor.calcGVehicleOnLane();
        gVehicleSupervisor.calcGVehicleOnLaneConnector();
        gVehicleSupervisor.calcGVehicleFirstOnLaneObject();
    }

private:
    long mSeed = 100;
};

// Run settings for quick headless runs, restored afterwards.
class FastRun
{
public:
    FastRun(int seconds, int workers, int seed)
    {
        gSimuConfig.inital();
        gSimuConfig.mSimuTimeInterval = seconds;
        gSimuConfig.mThreadCount = workers;
        gSimuConfig.mRandSeed = seed;
        gSimuConfig.mSimuAccuracy = 10;
        gSimuConfig.mbVehiDistWithPossion = false;
        gSimuConfig.mbWriteSimuResult = false;
        gSimuConfig.mEfficiency = 1;
        // No pacing to the wall clock.
        gSimuConfig.setAcceMultiples(1000000);
        Vehicle::generId = 0;
    }
    ~FastRun()
    {
        gSimuConfig.inital();
        gNetDisplayConfig.mbSimuRunning = false;
    }
    FastRun(const FastRun&) = delete;
    FastRun& operator=(const FastRun&) = delete;
};

// One vehicle as seen at the end of a step.
struct Sample
{
    int step = 0;
    long id = 0;
    long roadId = 0;
    bool onLink = true;
    long laneObjectId = 0;
    int laneNumber = 0;
    int tracing = 0;
    double dist = 0.0;       // along the lane or lane connector
    double speed = 0.0;
    double length = 0.0;
    double x = 0.0;
    double y = 0.0;
    long routingId = 0;

    bool operator==(const Sample& o) const
    {
        return step == o.step && id == o.id && roadId == o.roadId && onLink == o.onLink
               && laneObjectId == o.laneObjectId && laneNumber == o.laneNumber && tracing == o.tracing
               && dist == o.dist && speed == o.speed && x == o.x && y == o.y;
    }
};

// Plug-in hooks that snapshot the started vehicles at the end of every step
// (the manager's afterOneStep, with the workers parked) and can throw once.
class Recorder : public CustomerSimulator
{
public:
    void afterOneStep() override
    {
        QVector<Sample> samples;
        const int step = gSimuConfig.batchNumber();
        for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
            VehicleDriving* driver = vehicle->driver();
            if (!vehicle->isStarted() || !driver)
                continue;
            const RoadAndSegmIndex position = driver->roadAndSegm();
            if (!position.mpRoad)
                continue;
            Sample s;
            s.step = step;
            s.id = vehicle->id();
            s.roadId = position.mpRoad->id();
            s.onLink = position.mpRoad->gtype() == GLink::kType;
            s.laneObjectId = s.onLink ? (position.mpLane ? position.mpLane->id() : 0) : laneConnectorKey(position.mpLaneConnector);
            s.laneNumber = driver->mLaneNumber;
            s.tracing = driver->mTracingType;
            s.dist = driver->mCurrDistanceInRoad;
            s.speed = driver->mCurrSpeed;
            s.length = vehicle->length(UnitOfMeasure::Default);
            s.x = driver->mX;
            s.y = driver->mY;
            s.routingId = driver->mpRouting ? driver->mpRouting->id() : 0;
            samples.append(s);
        }
        steps.append(samples);
        ++count;
        if (onStep)
            onStep(step);
        if (throwAtStep >= 0 && step == throwAtStep) {
            throwAtStep = -1;
            throw std::runtime_error("hook failure");
        }
    }

    // A lane connector by the ids of its lanes: its own id comes from the
    // scene's sequence and differs between two builds of one network.
    static long laneConnectorKey(GLaneConnector* lc)
    {
        if (!lc)
            return 0;
        const long from = lc->mpFromGLane ? lc->mpFromGLane->id() : 0;
        const long to = lc->mpToGLane ? lc->mpToGLane->id() : 0;
        return from * 1000000 + to;
    }

    // Every vehicle id that was ever seen started.
    QSet<long> seenIds() const
    {
        QSet<long> ids;
        for (const QVector<Sample>& step : steps) {
            for (const Sample& s : step)
                ids.insert(s.id);
        }
        return ids;
    }

    QVector<QVector<Sample>> steps;
    std::atomic<int> count{0};   // steps recorded, read from the test thread
    std::function<void(int)> onStep;
    int throwAtStep = -1;
};

class RecordingPlugin : public VelkPlugin
{
public:
    RecordingPlugin() : mOld(gpVelkPlugin) { gpVelkPlugin = this; }
    ~RecordingPlugin() override { gpVelkPlugin = mOld; }
    CustomerSimulator* customerSimulator() override { return &recorder; }
    Recorder recorder;

private:
    VelkPlugin* mOld;
};

} // namespace EngineTest
