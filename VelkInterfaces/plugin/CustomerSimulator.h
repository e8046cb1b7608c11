#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QVector3D>

#include <string>
#include <unordered_map>

class IBusLine;
class IBusStationLine;
class IDecisionPoint;
class ILaneConnector;
class ILaneObject;
class ILink;
class IPedestrian;
class IRouting;
class ISignalLamp;
class ISignalPhase;
class IVehicle;
class QGraphicsItem;
class QPainter;
class QPainterPath;
class QRectF;

namespace Online {
struct CmdBatch;
struct DecipointFlowRatioByInterval;
struct DispatchInterval;
struct FollowingModelParam;
struct FollowingParamByVehiType;
struct SignalContralParam;
struct SimuConfig;
}

// Simulation hooks of a plug-in. Hooks are notifications, vetoes (a bool&
// that comes in true; false suppresses the built-in action), overrides (true:
// the output replaces the built-in value) and suppliers (a non-empty result is
// applied). Per-vehicle hooks run on several engine worker threads at once and
// the host takes no lock: an implementation guards its own shared state.
// A plain hook h(..., double&) works in scene units; its unit variant
// h(..., double&, UnitOfMeasure*) is offered the value in metres.
class VELKINTERFACES_EXPORT CustomerSimulator
{
public:
    virtual ~CustomerSimulator();
    virtual void beforeStart(bool& keepOn);
    virtual void afterStart();
    virtual void afterPause();
    virtual void afterStop();
    virtual bool calcSimuConfig(Online::SimuConfig& config);
    virtual QList<Online::DispatchInterval> calcDynaDispatchParameters();
    virtual QList<Online::DecipointFlowRatioByInterval> calcDynaFlowRatioParameters();
    virtual QList<Online::SignalContralParam> calcDynaSignalContralParameters();
    virtual void initVehicle(IVehicle* vehicle);
    // Sets create to true: buses are created unless the plug-in says otherwise.
    virtual void beforeCreateGVehiclesForBusLine(IBusLine* line, bool& create);
    virtual bool beforeCalcLampColor(bool& keepOn);
    virtual bool calcLampColor(ISignalLamp* lamp);
    virtual void signalPhaseOnPeriodBegin(ISignalPhase* phase);
    virtual bool reCalcToLeftLane(IVehicle* vehicle);
    virtual bool reCalcToRightLane(IVehicle* vehicle);
    virtual void beforeToLeftFreely(IVehicle* vehicle, bool& allowed);
    virtual void beforeToRightFreely(IVehicle* vehicle, bool& allowed);
    virtual bool reCalcToLeftFreely(IVehicle* vehicle);
    virtual bool reCalcToRightFreely(IVehicle* vehicle);
    virtual bool reCalcDismissChangeLane(IVehicle* vehicle);
    virtual bool reCalcdesirSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit);
    virtual bool reCalcdesirSpeed(IVehicle* vehicle, double& speed);
    virtual bool reSetFollowingType(IVehicle* vehicle, int& type);
    virtual bool reSetFollowingParam(IVehicle* vehicle, double& safeTimeInterval,
                                     double& safeDistance, UnitOfMeasure* unit);
    virtual bool reSetFollowingParam(IVehicle* vehicle, double& safeTimeInterval,
                                     double& safeDistance);
    virtual QList<Online::FollowingModelParam> reSetFollowingParams();
    virtual QList<Online::FollowingParamByVehiType> reSetFollowingParamsByVehiType();
    virtual bool reSetVehicleFront(IVehicle* vehicle, IVehicle*& front);
    virtual bool reSetDistanceFront(IVehicle* vehicle, double& distFront, double& safeDistance,
                                    UnitOfMeasure* unit);
    virtual bool reSetDistanceFront(IVehicle* vehicle, double& distFront, double& safeDistance);
    virtual bool reSetSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit);
    virtual bool reSetSpeed(IVehicle* vehicle, double& speed);
    virtual void beforeMergingToLane(IVehicle* vehicle, bool& keepOn);
    virtual void afterOneStep();
    virtual void duringOneStep();
    virtual void beforeNextRoad(IVehicle* vehicle, QGraphicsItem*& road, bool& keepOn);
    // Returns the candidates: an empty answer keeps the built-in candidates.
    virtual QList<ILaneConnector*> candidateLaneConnectors(IVehicle* vehicle,
                                                           QList<ILaneConnector*> candidates);
    // Returns the chosen connector: null keeps the engine's choice.
    virtual ILaneConnector* candidateLaneConnector(IVehicle* vehicle, ILaneConnector* chosen);
    virtual void beforeNextPoint(IVehicle* vehicle, bool& keepOn);
    virtual bool nextPoint(IVehicle* vehicle, bool& keepDriving);
    virtual QList<int> calcLimitedLaneNumber(IVehicle* vehicle);
    // The limit is in km/h in both variants.
    virtual bool calcSpeedLimitByLane(ILink* link, int laneNumber, double& limit,
                                      UnitOfMeasure* unit);
    virtual bool calcSpeedLimitByLane(ILink* link, int laneNumber, double& limit);
    virtual bool calcMaxLimitedSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit);
    virtual bool calcMaxLimitedSpeed(IVehicle* vehicle, double& speed);
    virtual bool calcDistToEventObj(IVehicle* vehicle, double& dist, UnitOfMeasure* unit);
    virtual bool calcDistToEventObj(IVehicle* vehicle, double& dist);
    virtual bool calcChangeLaneSafeDist(IVehicle* vehicle, double& dist, UnitOfMeasure* unit);
    virtual bool calcChangeLaneSafeDist(IVehicle* vehicle, double& dist);
    virtual void afterDistriRouting(IVehicle* vehicle, IDecisionPoint* point, IRouting* routing);
    virtual void afterStep(IVehicle* vehicle);
    virtual bool reCheckIfError(IVehicle* vehicle, bool& error);
    // Non-null names a faulty vehicle: this one stops at once, another at its next step.
    virtual IVehicle* checkIfErrorForSelfOrOthers(IVehicle* vehicle);
    virtual void beforeParking(IVehicle* vehicle);
    virtual void busOnArriving(IVehicle* bus, IBusStationLine* stop);
    virtual void busArriving(IVehicle* bus, IBusStationLine* stop, int alighting,
                             int alightingTime, int boarding, int boardingTime);
    virtual void busOnLeaving(IVehicle* bus, IBusStationLine* stop, int alighting,
                              int alightingTime, int boarding, int boardingTime, int onBoard);
    virtual bool calcAcce(IVehicle* vehicle, double& acce, UnitOfMeasure* unit);
    virtual bool calcAcce(IVehicle* vehicle, double& acce);
    virtual bool isCalcVehicleVector3D();
    virtual bool isExportCollecterInfo();
    virtual QVector3D calcVehicleEuler(IVehicle* vehicle, bool flag);
    virtual bool reSetAcce(IVehicle* vehicle, double& acce, UnitOfMeasure* unit);
    virtual bool reSetAcce(IVehicle* vehicle, double& acce);
    virtual void afterCalcTracingType(IVehicle* vehicle);
    virtual bool travelOnChangingTrace(IVehicle* vehicle);
    virtual bool leaveOffChangingTrace(IVehicle* vehicle, double dist, double& rest);
    // to is null when the vehicle leaves the network.
    virtual void leaveForNextLaneObj(IVehicle* vehicle, ILaneObject* from, ILaneObject* to);
    virtual bool boundingRect(IVehicle* vehicle, QRectF& rect) const;
    virtual bool shape(IVehicle* vehicle, QPainterPath& path) const;
    virtual bool paintVehicle(IVehicle* vehicle, QPainter* painter);
    virtual bool paintVehicleWithRotation(IVehicle* vehicle, QPainter* painter, double& rotation);
    virtual void rePaintVehicle(IVehicle* vehicle, QPainter* painter);
    virtual bool reCalcAngle(IVehicle* vehicle, double& angle);
    virtual bool isStopDriving(IVehicle* vehicle);
    virtual bool isCalcDistToReduceArea();
    virtual bool recentTimeOfSpeedAndPos(int& time);
    virtual void exportVehiTrace(QString folder);
    virtual void beforeStopVehicle(IVehicle* vehicle);
    virtual void afterStopVehicle(IVehicle* vehicle);
    virtual bool reSetSimuResultDir(QString& folder);
    virtual void writeSimuResult(QString folder);
    virtual QString vehiRunInfo(IVehicle* vehicle);
    virtual bool recoveredSnapshot();
    virtual void catchCustomConfigSnapshot(std::unordered_map<std::string, std::string>& values);
    virtual void recoverCustomConfigSnapshot(
        const std::unordered_map<std::string, std::string>& values);
    virtual void updateOnlineCmds(long long timestamp, long batch);
    virtual Online::CmdBatch* getCmdBatch();
    virtual void initPedestrian(IPedestrian* pedestrian);
    virtual void afterPedestrianStep(IPedestrian* pedestrian);
    virtual void afterStopPedestrian(long pedestrianId);
};
