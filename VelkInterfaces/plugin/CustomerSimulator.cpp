#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

CustomerSimulator::~CustomerSimulator() = default;
void CustomerSimulator::beforeStart(bool& keepOn) {}
void CustomerSimulator::afterStart() {}
void CustomerSimulator::afterPause() {}
void CustomerSimulator::afterStop() {}
bool CustomerSimulator::calcSimuConfig(Online::SimuConfig& config) { return false; }
QList<Online::DispatchInterval> CustomerSimulator::calcDynaDispatchParameters() { return {}; }
QList<Online::DecipointFlowRatioByInterval> CustomerSimulator::calcDynaFlowRatioParameters()
{
    return {};
}
QList<Online::SignalContralParam> CustomerSimulator::calcDynaSignalContralParameters()
{
    return {};
}
void CustomerSimulator::initVehicle(IVehicle* vehicle) {}
void CustomerSimulator::beforeCreateGVehiclesForBusLine(IBusLine* line, bool& create)
{
    create = true;
}
bool CustomerSimulator::beforeCalcLampColor(bool& keepOn) { return false; }
bool CustomerSimulator::calcLampColor(ISignalLamp* lamp) { return false; }
void CustomerSimulator::signalPhaseOnPeriodBegin(ISignalPhase* phase) {}
bool CustomerSimulator::reCalcToLeftLane(IVehicle* vehicle) { return false; }
bool CustomerSimulator::reCalcToRightLane(IVehicle* vehicle) { return false; }
void CustomerSimulator::beforeToLeftFreely(IVehicle* vehicle, bool& allowed) {}
void CustomerSimulator::beforeToRightFreely(IVehicle* vehicle, bool& allowed) {}
bool CustomerSimulator::reCalcToLeftFreely(IVehicle* vehicle) { return false; }
bool CustomerSimulator::reCalcToRightFreely(IVehicle* vehicle) { return false; }
bool CustomerSimulator::reCalcDismissChangeLane(IVehicle* vehicle) { return false; }
bool CustomerSimulator::reCalcdesirSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::reCalcdesirSpeed(IVehicle* vehicle, double& speed) { return false; }
bool CustomerSimulator::reSetFollowingType(IVehicle* vehicle, int& type) { return false; }
bool CustomerSimulator::reSetFollowingParam(IVehicle* vehicle, double& safeTimeInterval,
                                            double& safeDistance, UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::reSetFollowingParam(IVehicle* vehicle, double& safeTimeInterval,
                                            double& safeDistance)
{
    return false;
}
QList<Online::FollowingModelParam> CustomerSimulator::reSetFollowingParams() { return {}; }
QList<Online::FollowingParamByVehiType> CustomerSimulator::reSetFollowingParamsByVehiType()
{
    return {};
}
bool CustomerSimulator::reSetVehicleFront(IVehicle* vehicle, IVehicle*& front) { return false; }
bool CustomerSimulator::reSetDistanceFront(IVehicle* vehicle, double& distFront,
                                           double& safeDistance, UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::reSetDistanceFront(IVehicle* vehicle, double& distFront,
                                           double& safeDistance)
{
    return false;
}
bool CustomerSimulator::reSetSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::reSetSpeed(IVehicle* vehicle, double& speed) { return false; }
void CustomerSimulator::beforeMergingToLane(IVehicle* vehicle, bool& keepOn) {}
void CustomerSimulator::afterOneStep() {}
void CustomerSimulator::duringOneStep() {}
void CustomerSimulator::beforeNextRoad(IVehicle* vehicle, QGraphicsItem*& road, bool& keepOn) {}
QList<ILaneConnector*> CustomerSimulator::candidateLaneConnectors(
    IVehicle* vehicle, QList<ILaneConnector*> candidates)
{
    return candidates;
}
ILaneConnector* CustomerSimulator::candidateLaneConnector(IVehicle* vehicle,
                                                          ILaneConnector* chosen)
{
    return chosen;
}
void CustomerSimulator::beforeNextPoint(IVehicle* vehicle, bool& keepOn) {}
bool CustomerSimulator::nextPoint(IVehicle* vehicle, bool& keepDriving) { return false; }
QList<int> CustomerSimulator::calcLimitedLaneNumber(IVehicle* vehicle) { return {}; }
bool CustomerSimulator::calcSpeedLimitByLane(ILink* link, int laneNumber, double& limit,
                                             UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::calcSpeedLimitByLane(ILink* link, int laneNumber, double& limit)
{
    return false;
}
bool CustomerSimulator::calcMaxLimitedSpeed(IVehicle* vehicle, double& speed,
                                            UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::calcMaxLimitedSpeed(IVehicle* vehicle, double& speed) { return false; }
bool CustomerSimulator::calcDistToEventObj(IVehicle* vehicle, double& dist, UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::calcDistToEventObj(IVehicle* vehicle, double& dist) { return false; }
bool CustomerSimulator::calcChangeLaneSafeDist(IVehicle* vehicle, double& dist,
                                               UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::calcChangeLaneSafeDist(IVehicle* vehicle, double& dist) { return false; }
void CustomerSimulator::afterDistriRouting(IVehicle* vehicle, IDecisionPoint* point,
                                           IRouting* routing)
{
}
void CustomerSimulator::afterStep(IVehicle* vehicle) {}
bool CustomerSimulator::reCheckIfError(IVehicle* vehicle, bool& error) { return false; }
IVehicle* CustomerSimulator::checkIfErrorForSelfOrOthers(IVehicle* vehicle) { return nullptr; }
void CustomerSimulator::beforeParking(IVehicle* vehicle) {}
void CustomerSimulator::busOnArriving(IVehicle* bus, IBusStationLine* stop) {}
void CustomerSimulator::busArriving(IVehicle* bus, IBusStationLine* stop, int alighting,
                                    int alightingTime, int boarding, int boardingTime)
{
}
void CustomerSimulator::busOnLeaving(IVehicle* bus, IBusStationLine* stop, int alighting,
                                     int alightingTime, int boarding, int boardingTime,
                                     int onBoard)
{
}
bool CustomerSimulator::calcAcce(IVehicle* vehicle, double& acce, UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::calcAcce(IVehicle* vehicle, double& acce) { return false; }
bool CustomerSimulator::isCalcVehicleVector3D() { return false; }
bool CustomerSimulator::isExportCollecterInfo() { return false; }
QVector3D CustomerSimulator::calcVehicleEuler(IVehicle* vehicle, bool flag)
{
    return QVector3D(0.0f, 0.0f, 0.0f);
}
bool CustomerSimulator::reSetAcce(IVehicle* vehicle, double& acce, UnitOfMeasure* unit)
{
    return false;
}
bool CustomerSimulator::reSetAcce(IVehicle* vehicle, double& acce) { return false; }
void CustomerSimulator::afterCalcTracingType(IVehicle* vehicle) {}
bool CustomerSimulator::travelOnChangingTrace(IVehicle* vehicle) { return false; }
bool CustomerSimulator::leaveOffChangingTrace(IVehicle* vehicle, double dist, double& rest)
{
    return false;
}
void CustomerSimulator::leaveForNextLaneObj(IVehicle* vehicle, ILaneObject* from,
                                            ILaneObject* to)
{
}
bool CustomerSimulator::boundingRect(IVehicle* vehicle, QRectF& rect) const { return false; }
bool CustomerSimulator::shape(IVehicle* vehicle, QPainterPath& path) const { return false; }
bool CustomerSimulator::paintVehicle(IVehicle* vehicle, QPainter* painter) { return false; }
bool CustomerSimulator::paintVehicleWithRotation(IVehicle* vehicle, QPainter* painter,
                                                 double& rotation)
{
    return false;
}
void CustomerSimulator::rePaintVehicle(IVehicle* vehicle, QPainter* painter) {}
bool CustomerSimulator::reCalcAngle(IVehicle* vehicle, double& angle) { return false; }
bool CustomerSimulator::isStopDriving(IVehicle* vehicle) { return false; }
bool CustomerSimulator::isCalcDistToReduceArea() { return false; }
bool CustomerSimulator::recentTimeOfSpeedAndPos(int& time) { return false; }
void CustomerSimulator::exportVehiTrace(QString folder) {}
void CustomerSimulator::beforeStopVehicle(IVehicle* vehicle) {}
void CustomerSimulator::afterStopVehicle(IVehicle* vehicle) {}
bool CustomerSimulator::reSetSimuResultDir(QString& folder) { return false; }
void CustomerSimulator::writeSimuResult(QString folder) {}
QString CustomerSimulator::vehiRunInfo(IVehicle* vehicle) { return {}; }
bool CustomerSimulator::recoveredSnapshot() { return false; }
void CustomerSimulator::catchCustomConfigSnapshot(
    std::unordered_map<std::string, std::string>& values)
{
}
void CustomerSimulator::recoverCustomConfigSnapshot(
    const std::unordered_map<std::string, std::string>& values)
{
}
void CustomerSimulator::updateOnlineCmds(long long timestamp, long batch) {}
Online::CmdBatch* CustomerSimulator::getCmdBatch() { return nullptr; }
void CustomerSimulator::initPedestrian(IPedestrian* pedestrian) {}
void CustomerSimulator::afterPedestrianStep(IPedestrian* pedestrian) {}
void CustomerSimulator::afterStopPedestrian(long pedestrianId) {}
