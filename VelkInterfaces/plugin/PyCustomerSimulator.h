#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/plugin/BoxedValues.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

// Simulation hooks for script plug-ins: each hook with reference outputs boxes
// them, calls its ref_ counterpart and copies the boxes (and the unit) back
// whatever the answer. A script overrides the ref_ operations.
class VELKINTERFACES_EXPORT PyCustomerSimulator : public CustomerSimulator
{
public:
    ~PyCustomerSimulator() override;
    void beforeStart(bool& keepOn) override;
    void beforeCreateGVehiclesForBusLine(IBusLine* line, bool& create) override;
    bool beforeCalcLampColor(bool& keepOn) override;
    void beforeToLeftFreely(IVehicle* vehicle, bool& allowed) override;
    void beforeToRightFreely(IVehicle* vehicle, bool& allowed) override;
    bool reCalcdesirSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit) override;
    bool reCalcdesirSpeed(IVehicle* vehicle, double& speed) override;
    bool reSetFollowingType(IVehicle* vehicle, int& type) override;
    bool reSetFollowingParam(IVehicle* vehicle, double& safeTimeInterval, double& safeDistance,
                             UnitOfMeasure* unit) override;
    bool reSetFollowingParam(IVehicle* vehicle, double& safeTimeInterval,
                             double& safeDistance) override;
    bool reSetDistanceFront(IVehicle* vehicle, double& distFront, double& safeDistance,
                            UnitOfMeasure* unit) override;
    bool reSetDistanceFront(IVehicle* vehicle, double& distFront, double& safeDistance) override;
    bool reSetSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit) override;
    bool reSetSpeed(IVehicle* vehicle, double& speed) override;
    void beforeMergingToLane(IVehicle* vehicle, bool& keepOn) override;
    void beforeNextRoad(IVehicle* vehicle, QGraphicsItem*& road, bool& keepOn) override;
    // Null: the engine keeps its own choice.
    ILaneConnector* candidateLaneConnector(IVehicle* vehicle, ILaneConnector* chosen) override;
    void beforeNextPoint(IVehicle* vehicle, bool& keepOn) override;
    bool nextPoint(IVehicle* vehicle, bool& keepDriving) override;
    bool calcSpeedLimitByLane(ILink* link, int laneNumber, double& limit,
                              UnitOfMeasure* unit) override;
    bool calcSpeedLimitByLane(ILink* link, int laneNumber, double& limit) override;
    bool calcMaxLimitedSpeed(IVehicle* vehicle, double& speed, UnitOfMeasure* unit) override;
    bool calcMaxLimitedSpeed(IVehicle* vehicle, double& speed) override;
    bool calcDistToEventObj(IVehicle* vehicle, double& dist, UnitOfMeasure* unit) override;
    bool calcDistToEventObj(IVehicle* vehicle, double& dist) override;
    bool calcChangeLaneSafeDist(IVehicle* vehicle, double& dist, UnitOfMeasure* unit) override;
    bool calcChangeLaneSafeDist(IVehicle* vehicle, double& dist) override;
    bool reCheckIfError(IVehicle* vehicle, bool& error) override;
    bool calcAcce(IVehicle* vehicle, double& acce, UnitOfMeasure* unit) override;
    bool calcAcce(IVehicle* vehicle, double& acce) override;
    bool reSetAcce(IVehicle* vehicle, double& acce, UnitOfMeasure* unit) override;
    bool reSetAcce(IVehicle* vehicle, double& acce) override;
    bool leaveOffChangingTrace(IVehicle* vehicle, double dist, double& rest) override;
    bool paintVehicleWithRotation(IVehicle* vehicle, QPainter* painter, double& rotation) override;
    bool reCalcAngle(IVehicle* vehicle, double& angle) override;
    bool recentTimeOfSpeedAndPos(int& time) override;
    bool reSetSimuResultDir(QString& folder) override;

    virtual void ref_beforeStart(objbool& keepOn);
    // Sets the box to true, as the plain hook's default does.
    virtual void ref_beforeCreateGVehiclesForBusLine(IBusLine* line, objbool& create);
    virtual bool ref_beforeCalcLampColor(objbool& keepOn);
    virtual void ref_beforeToLeftFreely(IVehicle* vehicle, objbool& allowed);
    virtual void ref_beforeToRightFreely(IVehicle* vehicle, objbool& allowed);
    virtual bool ref_reCalcdesirSpeed(IVehicle* vehicle, objreal& speed);
    virtual bool ref_reSetFollowingType(IVehicle* vehicle, objint& type);
    virtual bool ref_reSetFollowingParam(IVehicle* vehicle, objreal& safeTimeInterval,
                                         objreal& safeDistance);
    virtual bool ref_reSetDistanceFront(IVehicle* vehicle, objreal& distFront,
                                        objreal& safeDistance);
    virtual bool ref_reSetSpeed(IVehicle* vehicle, objreal& speed);
    virtual void ref_beforeMergingToLane(IVehicle* vehicle, objbool& keepOn);
    // The road is a plain pointer: a script cannot hand one back.
    virtual void ref_beforeNextRoad(IVehicle* vehicle, QGraphicsItem* road, objbool& keepOn);
    virtual void ref_beforeNextPoint(IVehicle* vehicle, objbool& keepOn);
    virtual bool ref_nextPoint(IVehicle* vehicle, objbool& keepDriving);
    virtual bool ref_calcSpeedLimitByLane(ILink* link, int laneNumber, objreal& limit);
    virtual bool ref_calcMaxLimitedSpeed(IVehicle* vehicle, objreal& speed);
    virtual bool ref_calcDistToEventObj(IVehicle* vehicle, objreal& dist);
    // Sets the box to 1000.0 and answers false.
    virtual bool ref_calcChangeLaneSafeDist(IVehicle* vehicle, objreal& dist);
    virtual bool ref_reCheckIfError(IVehicle* vehicle, objbool& error);
    virtual bool ref_calcAcce(IVehicle* vehicle, objreal& acce);
    virtual bool ref_reSetAcce(IVehicle* vehicle, objreal& acce);
    virtual bool ref_leaveOffChangingTrace(IVehicle* vehicle, double dist, objreal& rest);
    virtual bool ref_paintVehicleWithRotation(IVehicle* vehicle, QPainter* painter,
                                              objreal& rotation);
    virtual bool ref_reCalcAngle(IVehicle* vehicle, objreal& angle);
    virtual bool ref_recentTimeOfSpeedAndPos(objint& time);
    virtual bool ref_reSetSimuResultDir(objstring& folder);
    virtual bool ref_reCalcdesirSpeed_unit(IVehicle* vehicle, objreal& speed,
                                           objUnitOfMeasure& unit);
    virtual bool ref_reSetFollowingParam_unit(IVehicle* vehicle, objreal& safeTimeInterval,
                                              objreal& safeDistance, objUnitOfMeasure& unit);
    virtual bool ref_reSetDistanceFront_unit(IVehicle* vehicle, objreal& distFront,
                                             objreal& safeDistance, objUnitOfMeasure& unit);
    virtual bool ref_reSetSpeed_unit(IVehicle* vehicle, objreal& speed, objUnitOfMeasure& unit);
    virtual bool ref_calcSpeedLimitByLane_unit(ILink* link, int laneNumber, objreal& limit,
                                               objUnitOfMeasure& unit);
    virtual bool ref_calcMaxLimitedSpeed_unit(IVehicle* vehicle, objreal& speed,
                                              objUnitOfMeasure& unit);
    virtual bool ref_calcDistToEventObj_unit(IVehicle* vehicle, objreal& dist,
                                             objUnitOfMeasure& unit);
    virtual bool ref_calcChangeLaneSafeDist_unit(IVehicle* vehicle, objreal& dist,
                                                 objUnitOfMeasure& unit);
    virtual bool ref_calcAcce_unit(IVehicle* vehicle, objreal& acce, objUnitOfMeasure& unit);
    virtual bool ref_reSetAcce_unit(IVehicle* vehicle, objreal& acce, objUnitOfMeasure& unit);
};
