#pragma once

// Signal plans with several phases, their lamps, and the four detector kinds
// placed by hand on the test network's lanes. Declare the fixture after the
// Network: it removes and frees everything it made before the network goes.

#include "EngineTestRun.h"

#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"

namespace EngineTest {

class Detectors
{
public:
    explicit Detectors(Network& net) : mNet(net) {}
    ~Detectors()
    {
        GraphicsScene& scene = mNet.scene();
        for (GSignalLamp* lamp : qAsConst(mLamps)) {
            scene.mlGSignalLamp.removeAll(lamp);
            lamp->mStatusList.drain(gLampStatusMemPool);
            delete lamp;
        }
        for (GVehicleDetector* detector : qAsConst(mDetectors)) {
            scene.mlGVehicleDetector.removeAll(detector);
            VehicleDetector* record = detector->mpVehicleDetector;
            delete detector;
            delete record;
        }
        for (GVehicleDrivInfoCollector* collector : qAsConst(mCollectors)) {
            scene.mlGVehicleDrivInfoCollector.removeAll(collector);
            delete collector;
        }
        for (GVehicleQueueCounter* counter : qAsConst(mCounters)) {
            scene.mlGVehicleQueueCounter.removeAll(counter);
            delete counter;
        }
        for (GVehicleTravelDetector* item : qAsConst(mTravelItems)) {
            scene.mlGVehicleTravelDetector.removeAll(item);
            delete item;
        }
        qDeleteAll(mTravelRecords);
        for (SignalController* controller : qAsConst(mControllers)) {
            scene.mlSignalController.removeAll(controller);
            for (SignalPlan* plan : controller->getPlans()) {
                qDeleteAll(plan->getPhases());
                delete plan;
            }
            delete controller;
        }
    }

    // A plan of phases with the given colour intervals, found by the scene.
    SignalPlan* addPlan(int id, const QList<QList<Online::ColorInterval>>& phases)
    {
        auto* controller = new SignalController;
        controller->TrafficLightId = id;
        auto* plan = new SignalPlan(id, QStringLiteral("plan%1").arg(id), 0, 0, 0, 100000);
        int serial = 0;
        for (const auto& colours : phases) {
            auto* phase = new SignalPhase;
            phase->mId = id * 10 + (++serial);
            phase->serialNumber = serial;
            phase->colorList = colours;
            phase->mSignalPlan = plan;
            plan->addPhase(phase);
        }
        plan->controller = controller;
        controller->planList.append(plan);
        mNet.scene().mlSignalController.append(controller);
        mControllers.append(controller);
        return plan;
    }

    // A lamp of the plan's phase `number` on lane `laneNumber` (1-based) of the link.
    GSignalLamp* addLamp(int id, GLink* link, int laneNumber, SignalPlan* plan, int number)
    {
        GLane* lane = link->mlGLane.at(laneNumber - 1);
        auto* record = new SignalLamp;
        record->signalLampID = id;
        SignalPhase* phase = plan->getPhases().at(number - 1);
        record->phases.append(phase);
        record->phase = phase;
        record->laneID = int(lane->id());
        QPointF point;
        int index = 0;
        lane->getPointAndIndexByDist(lane->length() - 5.0, point, index);
        record->x = point.x();
        record->y = point.y();
        auto* lamp = new GSignalLamp(lane, record);
        mNet.scene().mlGSignalLamp.append(lamp);
        mLamps.append(lamp);
        return lamp;
    }

    // A detector `distToEnd` before the end of lane `laneNumber`, zone `length` long.
    GVehicleDetector* addDetector(int id, GLink* link, int laneNumber, double distToEnd, double length, int planId,
                                  int phase, int maxGreen = 120, QList<int> types = {1})
    {
        auto* record = new VehicleDetector;
        record->vehicleDetectorId = id;
        record->name = QStringLiteral("det%1").arg(id);
        record->signalGroupID = planId;
        record->phaseNumber = phase;
        record->roadId = int(link->id());
        record->laneNumber = laneNumber;
        record->toLaneNumber = -1;
        record->distToTerminal = distToEnd;
        record->length = length;
        record->maxGreen = maxGreen;
        for (int code : types) {
            VehicleType type;
            type.vehicleTypeCode = code;
            record->vehiTypes.append(type);
        }
        auto* detector = new GVehicleDetector(record);
        mNet.scene().mlGVehicleDetector.append(detector);
        mDetectors.append(detector);
        return detector;
    }

    GVehicleDrivInfoCollector* addCollector(int id, GLink* link, int laneNumber, double distance, int interval = 300,
                                            int endTime = 3600)
    {
        auto* record = new VehicleDrivInfoCollector;
        record->collecterID = id;
        record->name = QStringLiteral("col%1").arg(id);
        record->roadID = int(link->id());
        record->laneNumber = laneNumber;
        record->toLaneNumber = -1;
        record->distance = distance;
        record->dataInterval = interval;
        record->endTime = endTime;
        auto* collector = new GVehicleDrivInfoCollector(record);
        mNet.scene().mlGVehicleDrivInfoCollector.append(collector);
        mCollectors.append(collector);
        return collector;
    }

    GVehicleQueueCounter* addQueueCounter(int id, GLink* link, int laneNumber, double distance)
    {
        auto* record = new VehicleQueueCounter;
        record->queueCounterID = id;
        record->name = QStringLiteral("queue%1").arg(id);
        record->roadID = int(link->id());
        record->laneNumber = laneNumber;
        record->toLaneNumber = 0;
        record->distance = distance;
        record->startTime = 1;
        record->endTime = 3600;
        record->dataInterval = 300;
        auto* counter = new GVehicleQueueCounter(record);
        mNet.scene().mlGVehicleQueueCounter.append(counter);
        mCounters.append(counter);
        return counter;
    }

    // Start and end item of a travel detector across whole links.
    QPair<GVehicleTravelDetector*, GVehicleTravelDetector*> addTravel(int id, GLink* from, double startDist, GLink* to,
                                                                      double endDist, int interval = 300)
    {
        auto* record = new VehicleTravelDetector;
        record->detectorId = id;
        record->name = QStringLiteral("travel%1").arg(id);
        record->startRoadId = int(from->id());
        record->startDist = startDist;
        record->teminalRoadId = int(to->id());
        record->teminalDist = endDist;
        record->dataInterval = interval;
        mTravelRecords.append(record);
        auto* start = new GVehicleTravelDetector(record, true);
        auto* end = new GVehicleTravelDetector(record, false);
        start->mpPartner = end;
        end->mpPartner = start;
        mNet.scene().mlGVehicleTravelDetector.append(start);
        mNet.scene().mlGVehicleTravelDetector.append(end);
        mTravelItems << start << end;
        return {start, end};
    }

private:
    Network& mNet;
    QList<SignalController*> mControllers;
    QList<GSignalLamp*> mLamps;
    QList<GVehicleDetector*> mDetectors;
    QList<GVehicleDrivInfoCollector*> mCollectors;
    QList<GVehicleQueueCounter*> mCounters;
    QList<GVehicleTravelDetector*> mTravelItems;
    QList<VehicleTravelDetector*> mTravelRecords;
};

// Sets the simulation time (ms) through the step number at accuracy 10.
inline void setSimuTimeMs(int ms)
{
    gSimuConfig.mSimuAccuracy = 10;
    gSimuConfig.setBatchNumber(ms / 100);
}

} // namespace EngineTest
