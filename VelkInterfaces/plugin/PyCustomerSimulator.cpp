#include "VelkInterfaces/plugin/PyCustomerSimulator.h"

#include "VelkInterfaces/plugin/BoxedForwarding.h"

using BoxedForwarding::viaBoxes;

PyCustomerSimulator::~PyCustomerSimulator() = default;

void PyCustomerSimulator::beforeStart(bool& keepOn)
{
    viaBoxes([&](objbool& k) { ref_beforeStart(k); }, keepOn);
}

void PyCustomerSimulator::beforeCreateGVehiclesForBusLine(IBusLine* line, bool& create)
{
    viaBoxes([&](objbool& c) { ref_beforeCreateGVehiclesForBusLine(line, c); }, create);
}

bool PyCustomerSimulator::beforeCalcLampColor(bool& keepOn)
{
    return viaBoxes([&](objbool& k) { return ref_beforeCalcLampColor(k); }, keepOn);
}

void PyCustomerSimulator::beforeToLeftFreely(IVehicle* vehicle, bool& allowed)
{
    viaBoxes([&](objbool& a) { ref_beforeToLeftFreely(vehicle, a); }, allowed);
}

void PyCustomerSimulator::beforeToRightFreely(IVehicle* vehicle, bool& allowed)
{
    viaBoxes([&](objbool& a) { ref_beforeToRightFreely(vehicle, a); }, allowed);
}

bool PyCustomerSimulator::reCalcdesirSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& s, objUnitOfMeasure& u) {
        return ref_reCalcdesirSpeed_unit(vehicle, s, u);
    }, speed, unit);
}

bool PyCustomerSimulator::reCalcdesirSpeed(IVehicle* vehicle, double& speed)
{
    return viaBoxes([&](objreal& s) { return ref_reCalcdesirSpeed(vehicle, s); }, speed);
}

bool PyCustomerSimulator::reSetFollowingType(IVehicle* vehicle, int& type)
{
    return viaBoxes([&](objint& t) { return ref_reSetFollowingType(vehicle, t); }, type);
}

bool PyCustomerSimulator::reSetFollowingParam(IVehicle* vehicle, double& safeTimeInterval,
                                              double& safeDistance, UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& t, objreal& d, objUnitOfMeasure& u) {
        return ref_reSetFollowingParam_unit(vehicle, t, d, u);
    }, safeTimeInterval, safeDistance, unit);
}

bool PyCustomerSimulator::reSetFollowingParam(IVehicle* vehicle, double& safeTimeInterval,
                                              double& safeDistance)
{
    return viaBoxes([&](objreal& t, objreal& d) {
        return ref_reSetFollowingParam(vehicle, t, d);
    }, safeTimeInterval, safeDistance);
}

bool PyCustomerSimulator::reSetDistanceFront(IVehicle* vehicle, double& distFront,
                                             double& safeDistance, UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& f, objreal& d, objUnitOfMeasure& u) {
        return ref_reSetDistanceFront_unit(vehicle, f, d, u);
    }, distFront, safeDistance, unit);
}

bool PyCustomerSimulator::reSetDistanceFront(IVehicle* vehicle, double& distFront,
                                             double& safeDistance)
{
    return viaBoxes([&](objreal& f, objreal& d) {
        return ref_reSetDistanceFront(vehicle, f, d);
    }, distFront, safeDistance);
}

bool PyCustomerSimulator::reSetSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& s, objUnitOfMeasure& u) {
        return ref_reSetSpeed_unit(vehicle, s, u);
    }, speed, unit);
}

bool PyCustomerSimulator::reSetSpeed(IVehicle* vehicle, double& speed)
{
    return viaBoxes([&](objreal& s) { return ref_reSetSpeed(vehicle, s); }, speed);
}

void PyCustomerSimulator::beforeMergingToLane(IVehicle* vehicle, bool& keepOn)
{
    viaBoxes([&](objbool& k) { ref_beforeMergingToLane(vehicle, k); }, keepOn);
}

void PyCustomerSimulator::beforeNextRoad(IVehicle* vehicle, QGraphicsItem*& road, bool& keepOn)
{
    // Only keepOn is boxed: the road goes to the script as a plain pointer.
    viaBoxes([&](objbool& k) { ref_beforeNextRoad(vehicle, road, k); }, keepOn);
}

ILaneConnector* PyCustomerSimulator::candidateLaneConnector(IVehicle* vehicle,
                                                            ILaneConnector* chosen)
{
    return nullptr;
}

void PyCustomerSimulator::beforeNextPoint(IVehicle* vehicle, bool& keepOn)
{
    viaBoxes([&](objbool& k) { ref_beforeNextPoint(vehicle, k); }, keepOn);
}

bool PyCustomerSimulator::nextPoint(IVehicle* vehicle, bool& keepDriving)
{
    return viaBoxes([&](objbool& k) { return ref_nextPoint(vehicle, k); }, keepDriving);
}

bool PyCustomerSimulator::calcSpeedLimitByLane(ILink* link, int laneNumber, double& limit,
                                               UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& l, objUnitOfMeasure& u) {
        return ref_calcSpeedLimitByLane_unit(link, laneNumber, l, u);
    }, limit, unit);
}

bool PyCustomerSimulator::calcSpeedLimitByLane(ILink* link, int laneNumber, double& limit)
{
    return viaBoxes([&](objreal& l) {
        return ref_calcSpeedLimitByLane(link, laneNumber, l);
    }, limit);
}

bool PyCustomerSimulator::calcMaxLimitedSpeed(IVehicle* vehicle, double& speed,
                                              UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& s, objUnitOfMeasure& u) {
        return ref_calcMaxLimitedSpeed_unit(vehicle, s, u);
    }, speed, unit);
}

bool PyCustomerSimulator::calcMaxLimitedSpeed(IVehicle* vehicle, double& speed)
{
    return viaBoxes([&](objreal& s) { return ref_calcMaxLimitedSpeed(vehicle, s); }, speed);
}

bool PyCustomerSimulator::calcDistToEventObj(IVehicle* vehicle, double& dist, UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& d, objUnitOfMeasure& u) {
        return ref_calcDistToEventObj_unit(vehicle, d, u);
    }, dist, unit);
}

bool PyCustomerSimulator::calcDistToEventObj(IVehicle* vehicle, double& dist)
{
    return viaBoxes([&](objreal& d) { return ref_calcDistToEventObj(vehicle, d); }, dist);
}

bool PyCustomerSimulator::calcChangeLaneSafeDist(IVehicle* vehicle, double& dist,
                                                 UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& d, objUnitOfMeasure& u) {
        return ref_calcChangeLaneSafeDist_unit(vehicle, d, u);
    }, dist, unit);
}

bool PyCustomerSimulator::calcChangeLaneSafeDist(IVehicle* vehicle, double& dist)
{
    return viaBoxes([&](objreal& d) { return ref_calcChangeLaneSafeDist(vehicle, d); }, dist);
}

bool PyCustomerSimulator::reCheckIfError(IVehicle* vehicle, bool& error)
{
    return viaBoxes([&](objbool& e) { return ref_reCheckIfError(vehicle, e); }, error);
}

bool PyCustomerSimulator::calcAcce(IVehicle* vehicle, double& acce, UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& a, objUnitOfMeasure& u) {
        return ref_calcAcce_unit(vehicle, a, u);
    }, acce, unit);
}

bool PyCustomerSimulator::calcAcce(IVehicle* vehicle, double& acce)
{
    return viaBoxes([&](objreal& a) { return ref_calcAcce(vehicle, a); }, acce);
}

bool PyCustomerSimulator::reSetAcce(IVehicle* vehicle, double& acce, UnitOfMeasure* unit)
{
    return viaBoxes([&](objreal& a, objUnitOfMeasure& u) {
        return ref_reSetAcce_unit(vehicle, a, u);
    }, acce, unit);
}

bool PyCustomerSimulator::reSetAcce(IVehicle* vehicle, double& acce)
{
    return viaBoxes([&](objreal& a) { return ref_reSetAcce(vehicle, a); }, acce);
}

bool PyCustomerSimulator::leaveOffChangingTrace(IVehicle* vehicle, double dist, double& rest)
{
    return viaBoxes([&](objreal& r) {
        return ref_leaveOffChangingTrace(vehicle, dist, r);
    }, rest);
}

bool PyCustomerSimulator::paintVehicleWithRotation(IVehicle* vehicle, QPainter* painter,
                                                   double& rotation)
{
    return viaBoxes([&](objreal& r) {
        return ref_paintVehicleWithRotation(vehicle, painter, r);
    }, rotation);
}

bool PyCustomerSimulator::reCalcAngle(IVehicle* vehicle, double& angle)
{
    return viaBoxes([&](objreal& a) { return ref_reCalcAngle(vehicle, a); }, angle);
}

bool PyCustomerSimulator::recentTimeOfSpeedAndPos(int& time)
{
    return viaBoxes([&](objint& t) { return ref_recentTimeOfSpeedAndPos(t); }, time);
}

bool PyCustomerSimulator::reSetSimuResultDir(QString& folder)
{
    return viaBoxes([&](objstring& f) { return ref_reSetSimuResultDir(f); }, folder);
}

void PyCustomerSimulator::ref_beforeStart(objbool& keepOn) {}
void PyCustomerSimulator::ref_beforeCreateGVehiclesForBusLine(IBusLine* line, objbool& create)
{
    create.value = true;
}
bool PyCustomerSimulator::ref_beforeCalcLampColor(objbool& keepOn) { return false; }
void PyCustomerSimulator::ref_beforeToLeftFreely(IVehicle* vehicle, objbool& allowed) {}
void PyCustomerSimulator::ref_beforeToRightFreely(IVehicle* vehicle, objbool& allowed) {}
bool PyCustomerSimulator::ref_reCalcdesirSpeed(IVehicle* vehicle, objreal& speed) { return false; }
bool PyCustomerSimulator::ref_reSetFollowingType(IVehicle* vehicle, objint& type) { return false; }
bool PyCustomerSimulator::ref_reSetFollowingParam(IVehicle* vehicle, objreal& safeTimeInterval,
                                                  objreal& safeDistance)
{
    return false;
}
bool PyCustomerSimulator::ref_reSetDistanceFront(IVehicle* vehicle, objreal& distFront,
                                                 objreal& safeDistance)
{
    return false;
}
bool PyCustomerSimulator::ref_reSetSpeed(IVehicle* vehicle, objreal& speed) { return false; }
void PyCustomerSimulator::ref_beforeMergingToLane(IVehicle* vehicle, objbool& keepOn) {}
void PyCustomerSimulator::ref_beforeNextRoad(IVehicle* vehicle, QGraphicsItem* road,
                                             objbool& keepOn)
{
}
void PyCustomerSimulator::ref_beforeNextPoint(IVehicle* vehicle, objbool& keepOn) {}
bool PyCustomerSimulator::ref_nextPoint(IVehicle* vehicle, objbool& keepDriving) { return false; }
bool PyCustomerSimulator::ref_calcSpeedLimitByLane(ILink* link, int laneNumber, objreal& limit)
{
    return false;
}
bool PyCustomerSimulator::ref_calcMaxLimitedSpeed(IVehicle* vehicle, objreal& speed)
{
    return false;
}
bool PyCustomerSimulator::ref_calcDistToEventObj(IVehicle* vehicle, objreal& dist)
{
    return false;
}
bool PyCustomerSimulator::ref_calcChangeLaneSafeDist(IVehicle* vehicle, objreal& dist)
{
    dist.value = 1000.0;
    return false;
}
bool PyCustomerSimulator::ref_reCheckIfError(IVehicle* vehicle, objbool& error) { return false; }
bool PyCustomerSimulator::ref_calcAcce(IVehicle* vehicle, objreal& acce) { return false; }
bool PyCustomerSimulator::ref_reSetAcce(IVehicle* vehicle, objreal& acce) { return false; }
bool PyCustomerSimulator::ref_leaveOffChangingTrace(IVehicle* vehicle, double dist, objreal& rest)
{
    return false;
}
bool PyCustomerSimulator::ref_paintVehicleWithRotation(IVehicle* vehicle, QPainter* painter,
                                                       objreal& rotation)
{
    return false;
}
bool PyCustomerSimulator::ref_reCalcAngle(IVehicle* vehicle, objreal& angle) { return false; }
bool PyCustomerSimulator::ref_recentTimeOfSpeedAndPos(objint& time) { return false; }
bool PyCustomerSimulator::ref_reSetSimuResultDir(objstring& folder) { return false; }
bool PyCustomerSimulator::ref_reCalcdesirSpeed_unit(IVehicle* vehicle, objreal& speed,
                                                    objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_reSetFollowingParam_unit(IVehicle* vehicle,
                                                       objreal& safeTimeInterval,
                                                       objreal& safeDistance,
                                                       objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_reSetDistanceFront_unit(IVehicle* vehicle, objreal& distFront,
                                                      objreal& safeDistance,
                                                      objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_reSetSpeed_unit(IVehicle* vehicle, objreal& speed,
                                              objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_calcSpeedLimitByLane_unit(ILink* link, int laneNumber,
                                                        objreal& limit, objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_calcMaxLimitedSpeed_unit(IVehicle* vehicle, objreal& speed,
                                                       objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_calcDistToEventObj_unit(IVehicle* vehicle, objreal& dist,
                                                      objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_calcChangeLaneSafeDist_unit(IVehicle* vehicle, objreal& dist,
                                                          objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_calcAcce_unit(IVehicle* vehicle, objreal& acce,
                                            objUnitOfMeasure& unit)
{
    return false;
}
bool PyCustomerSimulator::ref_reSetAcce_unit(IVehicle* vehicle, objreal& acce,
                                             objUnitOfMeasure& unit)
{
    return false;
}
