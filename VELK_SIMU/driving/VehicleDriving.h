#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/Relaxed.h"
#include "VELK_SIMU/vehicle/NeighborVehicle.h"
#include "VELK_SIMU/vehicle/RoadAndSegmIndex.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/Trace.h"
#include "VELK_SIMU/vehicle/VirtualNeighborVehicle.h"
#include "VelkInterfaces/StepsPerCall.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/engine/IVehicleDriving.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>

class CustomerSimulator;
class EnteringBusStation;
class GBusStation;
class GConnector;
class GDecisionPoint;
class GLane;
class GLaneConnector;
class GLink;
class GReduceSpeedArea;
class GRouting;
class GSignalLamp;
class GVehicle;
class IModelSimu;
class Parking;
class VehiPassingSection;
class Vehicle;
class VirtualLane;
class VirtualLaneConnector;
struct LaneConnectorEntry;
struct LaneEntry;
struct LinkEntry;

// A set of lane numbers, filled and asked every step: one bit per lane for
// 0..63 (every real link) and a hash only for other numbers a plug-in or an
// event names, so the common case never allocates.
class LaneNumberSet
{
public:
    void insert(int number)
    {
        if (number >= 0 && number < 64)
            mBits |= quint64(1) << number;
        else
            mOther.insert(number);
    }
    bool contains(int number) const
    {
        if (number >= 0 && number < 64)
            return (mBits >> number) & 1u;
        return !mOther.isEmpty() && mOther.contains(number);
    }
    void unite(const LaneNumberSet& other)
    {
        mBits |= other.mBits;
        if (!other.mOther.isEmpty())
            mOther.unite(other.mOther);
    }
    void clear()
    {
        mBits = 0;
        if (!mOther.isEmpty())
            mOther.clear();
    }
    bool isEmpty() const { return mBits == 0 && mOther.isEmpty(); }

private:
    quint64 mBits = 0;
    QSet<int> mOther;
};

// The driver of one vehicle: once per step nextPoint() refreshes the vehicle's
// relation to its surroundings, computes its acceleration and new speed, moves
// it along its lane, lane connector or lane-change path and records its speed
// and position. Owned by its vehicle item; handed to plug-ins as
// IVehicleDriving. The car-following arithmetic lives in driving/carfollowing/
// as pure functions; the methods here read the driver, draw its random numbers
// in the designed order and store the state.
//
// Threads: nextPoint() runs on the worker that owns the vehicle's road; other
// workers read this driver while they look for neighbours. Fields they read
// are whole-value atomics (Relaxed); mRoadAndSegm is guarded by mRoadLock,
// mNeighbor by mNeighborLock, mVirtualNeighbor by mVirtualNeighborLock, the
// recent-speed ring by mRecentLock. Other vehicles' positions are taken from
// their snapshot (mSnapDistanceInRoad), written by the manager between steps.
class VELK_SIMU_EXPORT VehicleDriving : public IVehicleDriving
{
public:
    // Following types (mFollowingType).
    enum FollowingType {
        kStopNow = 0,
        kFollow = 1,
        kLetIn = 5,
        kGoAhead = 6,
        kMerge = 7,
        kYield = 8,
        kSoftYield = 9,
        kProceed = 10,
        kCloseUp = 11,
        kProceedMore = 12
    };
    // Tracing types (mTracingType).
    enum TracingType { kOnLane = 0, kToLeft = 1, kToRight = 2, kToLeftVirtual = 3, kToRightVirtual = 4, kBusBay = 5 };

    VehicleDriving(GVehicle* item, Vehicle* vehicle);
    ~VehicleDriving() override;
    VehicleDriving(const VehicleDriving&) = delete;
    VehicleDriving& operator=(const VehicleDriving&) = delete;

    // Resets the driver for a new trip and draws its personal parameters.
    void init();
    // Both speeds to v (metric converted; a negative v is the desired speed).
    void initalSpeed(double v, UnitOfMeasure unit);

    // --- IVehicleDriving, in the order of the interface -----------------------
    IVehicle* vehicle() override;
    long getRandomNumber() override;
    bool nextPoint() override;
    long zeroSpeedInterval() override;
    bool isOnRouting() override;
    bool isHavingDeciPointOnLink() override;
    void stopVehicle() override;
    int followingType() override { return mFollowingType; }
    void initTrace() override;
    void setTrace(QList<QPointF>& points, UnitOfMeasure unit) override;
    void calcTraceLength() override;
    int tracingType() override { return mTracingType; }
    void setTracingType(int type) override { mTracingType = type; }
    double angle() override { return mAngle; }
    void setAngle(double angle) override { mAngle = angle; }
    QVector3D euler(bool forward) override { return calcEuler(forward); }
    double desirSpeed(UnitOfMeasure unit) override;
    double limitMaxSpeed(UnitOfMeasure unit) override;
    double limitMinSpeed(UnitOfMeasure unit) override;
    ISection* getCurrRoad() override;
    ISection* getNextRoad() override { return mpNextRoad; }
    ISignalLamp* getCurrSignalLamp() override;
    int differToTargetLaneNumber() override { return mDifferToTargetLaneNumber; }
    void toLeftLane(bool flag) override;
    void toRightLane(bool flag) override;
    int laneNumber() override { return mLaneNumber; }
    void setLaneNumber(int number) override { mLaneNumber = number; }
    void setCurrDistanceInRoad(double dist, UnitOfMeasure unit) override;
    double currDistanceInRoad(UnitOfMeasure unit) override;
    void setCurrDistanceInSegment(double dist, UnitOfMeasure unit) override;
    double currDistanceInSegment(UnitOfMeasure unit) override;
    void setSegmentIndex(int index) override;
    void setVehiDrivDistance(double dist, UnitOfMeasure unit) override;
    double getVehiDrivDistance(UnitOfMeasure unit) override;
    void setCurrDistanceInTrace(double dist, UnitOfMeasure unit) override;
    void setIndexOfSegmInTrace(int index) override;
    void setChangingTracingType(bool on) override { mbChangingTracingType = on; }
    double currDistance(UnitOfMeasure unit) override;
    void setX(double x, UnitOfMeasure unit) override;
    void setY(double y, UnitOfMeasure unit) override;
    void setV3z(double z, UnitOfMeasure unit) override;
    void setFollowingType(int type, int timed, IVehicle* vehicle) override;
    IVehicle* getVehicleNegotiated() override;
    QList<QPointF> changingTrace(UnitOfMeasure unit) override;
    double changingTraceLength(UnitOfMeasure unit) override;
    double distToStartPoint(bool head, bool flag, UnitOfMeasure unit) override;
    double distToEndpoint(bool head, bool flag, UnitOfMeasure unit) override;
    bool setRouting(IRouting* routing) override;
    IRouting* routing() override;
    bool moveToLane(ILane* lane, double dist, UnitOfMeasure unit) override;
    bool moveToLaneConnector(ILaneConnector* laneConnector, double dist, UnitOfMeasure unit) override;
    bool move(ILaneObject* target, double dist, UnitOfMeasure unit) override;
    double safeTimeInterval() override { return mSafeTimeInterval; }
    double stoppingDistance() override { return mStoppingDistance; }
    void setSafeTimeInterval(double seconds) override;
    void setStoppingDistance(double dist) override;
    bool isFirstVehi(bool recompute) override;
    double distToRoadStart(bool tail) override;
    double distToRoadEnd(bool head) override;

    // --- the step (driving/VehicleDriving.cpp) --------------------------------
    void setIsError(bool error) { mbIsError = error; }
    void checkIfError();
    void syncSnap();
    // N(mean, sd) by Box–Muller over two draws of the vehicle's stream.
    double generateNormal(double mean, double sd);
    bool isMotor() const;
    double maxSpeed() const;
    // Whether a per-vehicle plug-in hook with `period` is due in this step.
    // Asked a dozen times per vehicle and step: inline, and with throttling
    // off (the usual case) it only asks whether there are hooks at all.
    bool isHookDue(int period) const
    {
        CustomerSimulator* hooks = pluginHooks();
        if (!hooks)
            return false;
        return !gbCustSimuBySteps || isThrottledHookDue(hooks, period);
    }
    // The plug-in's simulator hooks when a plug-in is loaded, else null.
    CustomerSimulator* pluginHooks() const { return gpVelkPlugin ? mpCustomerSimulator : nullptr; }
    // The extension models' simulation hooks, null without models.
    static IModelSimu* modelHooks();

    // --- car following (driving/VehicleDriving_following.cpp) ----------------
    double calcAcce(RoadAndSegmIndex& index);
    void calcCurrSpeed(RoadAndSegmIndex& index);
    double calcAcceByIDM(double gap, double leaderSpeed, double standstill, double headway, double factor);
    double calcAcceByOVM(double gap);
    double calcAcceByWiedemann74(double gap, double leaderSpeed, int& regime);
    double calcAcceByWiedemann99(double gap, double leaderSpeed, int& regime);
    double calcAcceByDistAndTime(double dist, double time);
    double calcSpeedByAcce(double speed, double acce);
    void calcSpeedNormally(RoadAndSegmIndex& index);

    // --- neighbours (driving/VehicleDriving_perception.cpp) ------------------
    void calcNeighborVehicle(RoadAndSegmIndex& index);
    void calcVirtualNeighborVehicle(RoadAndSegmIndex& index);
    void calcAllNeighborVehicle(RoadAndSegmIndex& index);
    NeighborVehicle neighborVehicle(bool unused = false);
    VirtualNeighborVehicle virtualNeighborVehicle();
    double timeInterval(double d, bool typeAcce);
    double timeIntervalToAnathorVehi(GVehicle* other, double d);
    bool calcVehicleFrontWhenNotStarted(const QList<GVehicle*>& candidates);
    bool calcAvgSpeedFront(double range, double& avgSpeed, RoadAndSegmIndex& index);
    GVehicle* vehicleFront();
    GVehicle* vehicleRear();
    GVehicle* vehicleLFront();
    GVehicle* vehicleLRear();
    GVehicle* vehicleRFront();
    GVehicle* vehicleRRear();
    double vehiDistFront();
    double vehiDistRear();
    double vehiDistLLaneFront();
    double vehiDistLLaneRear();
    double vehiDistRLaneFront();
    double vehiDistRLaneRear();
    double vehiHeadwayFront();
    double vehiHeadwaytoRear();
    double vehiSpeedLLaneFront();
    double vehiSpeedLLaneRear();
    double vehiSpeedRLaneFront();
    double vehiSpeedRLaneRear();
    void setDistFront(double dist);

    // --- following type and status (driving/VehicleDriving_status.cpp) -------
    void calcStatus(RoadAndSegmIndex& index);
    void calcRelation(RoadAndSegmIndex& index);
    void calcTracingType(RoadAndSegmIndex& index);
    int judgeFollowingType(NeighborVehicle& n, RoadAndSegmIndex& index);
    int crossingRoad(NeighborVehicle& n, int& type, RoadAndSegmIndex& index);

    // --- desired speed and records (driving/VehicleDriving_speed.cpp) --------
    void calcDefaultSpeed(RoadAndSegmIndex& index, bool withHooks);
    void calcReduceArea(RoadAndSegmIndex& index);
    void calcEventZone(RoadAndSegmIndex& index);
    void recordSpeedAndPosition(double time);
    double speed(bool averaged);
    double speedByTimeAndLocation(double window);
    // The newest `count` recorded samples, newest first.
    QList<SpeedAndPosition> recentSpeedAndPos(int count);
    void clearRecentSpeedAndPos();

    // --- signal lamps (driving/VehicleDriving_lamps.cpp) ---------------------
    void calcSignalLamp(RoadAndSegmIndex& index);
    double distToGSL(GSignalLamp* lamp, RoadAndSegmIndex& index, bool unused);
    // The run entry of a lamp's lane object: a lane or a lane connector.
    struct LampPlace
    {
        LaneEntry* lane = nullptr;
        LaneConnectorEntry* laneConnector = nullptr;
    };
    // distToGSL for a lamp whose lane object is that of `listedOn`, without
    // looking it up again.
    double distToLamp(GSignalLamp* lamp, const LampPlace& listedOn, RoadAndSegmIndex& index);

    // --- target lane (driving/VehicleDriving_targetlane.cpp) -----------------
    bool judgeLaneAccessByVehiType(GLane* lane);
    bool canBorrowBusLaneByRouting(GLane* lane);
    LaneNumberSet calcLimitedLaneNumber();
    void calcTargetLane(RoadAndSegmIndex& index);
    void calcForceLaneChangePointDist(RoadAndSegmIndex& index);

    // --- lane-change decisions (driving/VehicleDriving_lanechange.cpp) -------
    bool judgeChangeLaneByFrontVehicle(double gap, double frontSpeed, char mode, double& minGap);
    bool judgeChangeLaneByRearVehicle(double gap, double rearSpeed, char mode, double& minGap);
    bool judgeChangeLaneToLeftOrRight(char mode, bool toLeft);
    bool judgeChangeLaneToLeft(char mode) { return judgeChangeLaneToLeftOrRight(mode, true); }
    bool judgeChangeLaneToRight(char mode) { return judgeChangeLaneToLeftOrRight(mode, false); }
    int judgeChangeLaneToLeftOrRightFreely(RoadAndSegmIndex& index, bool toLeft);
    bool judgeChangeLaneFreely(NeighborVehicle& neighbours, RoadAndSegmIndex& index);
    bool judgeChangeLaneToLeftOrRightMandatory(NeighborVehicle& neighbours, RoadAndSegmIndex& index, bool toLeft);
    bool judgeChangeLaneMandatory(NeighborVehicle& neighbours, RoadAndSegmIndex& index);
    bool judgeDismissChangeLaneFreely();

    // --- lane-change execution (driving/VehicleDriving_laneexec.cpp) ---------
    void toLeftOrRightLane(RoadAndSegmIndex& index, bool toLeft);
    void toLeftLane(RoadAndSegmIndex& index, bool) { toLeftOrRightLane(index, true); }
    void toRightLane(RoadAndSegmIndex& index, bool) { toLeftOrRightLane(index, false); }
    void dismissChangeLane();
    void mergingLane(RoadAndSegmIndex& index);

    // --- route choice (driving/VehicleDriving_route.cpp) ---------------------
    void distributeRouting(GDecisionPoint* point, RoadAndSegmIndex& position);
    bool isLaneConnectorOnRouting(GLaneConnector* laneConnector);

    // --- road transitions (driving/VehicleDriving_transition.cpp) ------------
    void nextRoad(RoadAndSegmIndex& position, bool atLinkEnd, bool askPlugin);
    void nextLaneConnector(RoadAndSegmIndex& position, bool lock);
    static GLink* castRoadToGLink(ISection* road);
    static GConnector* castRoadToGConnector(ISection* road);

    // --- movement (driving/VehicleDriving_movement.cpp) ----------------------
    bool travel(double distance, int depth);

    // --- heading (driving/VehicleDriving_heading.cpp) ------------------------
    void calcAngle(RoadAndSegmIndex& position);
    QVector3D calcEuler(bool forward);

    // --- placement and bookkeeping (driving/VehicleDriving_placement.cpp) ----
    // A copy of where the vehicle is, read under the road lock; the thread
    // driving the vehicle (see DrivingScope) reads it without the lock.
    RoadAndSegmIndex roadAndSegm();
    // Marks the calling thread, for the scope, as the one driving this
    // vehicle. Only that thread writes the road position meanwhile, so its own
    // reads need no lock; other threads still take it. Nests.
    class VELK_SIMU_EXPORT DrivingScope
    {
    public:
        explicit DrivingScope(const VehicleDriving* driver);
        ~DrivingScope();
        DrivingScope(const DrivingScope&) = delete;
        DrivingScope& operator=(const DrivingScope&) = delete;

    private:
        const VehicleDriving* mpPrevious;
    };
    GLane* currLane();
    GLaneConnector* currLaneConnector();
    double distToGDCP(RoadAndSegmIndex& position);
    void setSegmIndex(int index, bool lock);
    void setGLaneConnector(GLaneConnector* laneConnector, bool lock);
    void setRoadAndLaneConnector(ISection* road, GLaneConnector* laneConnector, int index, bool lock);
    void setRoadAndSegmIndex(ISection* road, int index, bool lock);
    void setRoad(ISection* road, bool lock);
    void setGLane();
    // Marks the lane `number` of the current link changed in the supervisor.
    void markLaneChanged(int number);

    // --- virtual lanes (driving/VehicleDriving_virtuallanes.cpp) --------------
    // The virtual lane this vehicle takes on `lane`; -1 without virtual lanes.
    int selectVirtualLaneNumber(GLane* lane);
    // (driving/VehicleDriving_virtuallanes.cpp) The index of the virtual lane
    // connector of `lc` to take from virtual lane `virtualLaneNumber`; -1 when none.
    int selectVirtualLaneConnectorNumber(GLaneConnector* lc, int virtualLaneNumber);
    VirtualLaneConnector* calcVirtualLaneConnector(RoadAndSegmIndex& position);
    bool judgeChangeVirtualLaneFreely(NeighborVehicle& neighbours, RoadAndSegmIndex& index);
    bool judgeChangeVirtualLaneToLeftOrRightFreely(RoadAndSegmIndex& index, bool toLeft);
    void toLeftOrRightVirtualLane(RoadAndSegmIndex& index, bool toLeft);
    void toLeftVirtualLane(RoadAndSegmIndex& index) { toLeftOrRightVirtualLane(index, true); }
    void toRightVirtualLane(RoadAndSegmIndex& index) { toLeftOrRightVirtualLane(index, false); }
    bool judgeDismissChangeVirtualLaneFreely();
    void dismissChangeVirtualLane();

    // --- bus stops and standstills (driving/VehicleDriving_busstops.cpp) -----
    void calcBusStation(RoadAndSegmIndex& index);
    void calcSpeedWithBusStation(RoadAndSegmIndex& index);
    bool judgeIfParking();
    bool judgeIfParkingNewly();
    void stopAtBusStation(RoadAndSegmIndex& index);
    void inOutBayBusStation(GBusStation* station);
    // The bay step of calcTracingType: installs the bay path when due and
    // sets mbInBusBay; true when calcTracingType ends for this sub-step.
    bool calcBusBay(RoadAndSegmIndex& index);

    // The table entries of the current road (null when the road is of the other kind).
    LinkEntry* linkEntry(const RoadAndSegmIndex& index) const;
    LaneEntry* laneEntry(const RoadAndSegmIndex& index) const;
    LaneConnectorEntry* laneConnectorEntry(const RoadAndSegmIndex& index) const;

    // Read by the vehicle property window.
    static long mrDebugVehicleID;

    // --- fields (the design's order, but for the hot block of other workers'
    // reads after the owners and the sample ring at the end) --------------------
    Vehicle* mpVehicle = nullptr;                   // not owned
    GVehicle* mpGVehicle = nullptr;                 // not owned
    // What other workers' neighbour searches read of this driver at every
    // step, side by side on two cache lines of their own (the alignment also
    // keeps drivers that different workers write off each other's lines),
    // instead of eight lines spread over the driver.
    alignas(64) Relaxed<double> mCurrDistanceInRoad;
    Relaxed<double> mSnapDistanceInRoad;
    Relaxed<double> mCurrSpeed;
    Relaxed<double> mSnapSpeed;
    Relaxed<double> mAcce;
    Relaxed<bool> mbInBusBay;
    Relaxed<GBusStation*> mpBusStation;
    mutable QReadWriteLock mRoadLock{QReadWriteLock::NonRecursive};
    RoadAndSegmIndex mRoadAndSegm;                  // under mRoadLock
    Relaxed<double> mX;
    double mLastX = 0.0;
    Relaxed<double> mY;
    double mLastY = 0.0;
    Relaxed<double> mZ;
    Relaxed<double> mV3z;
    double mLastSpeed = 0.0;
    double mDesirSpeed = 0.0;
    // The link entry last looked up while driving, its link and the tables'
    // build it came from; read and written only by the thread driving the
    // vehicle.
    mutable const GLink* mpLinkEntryMemoLink = nullptr;
    mutable LinkEntry* mpLinkEntryMemo = nullptr;
    mutable quint64 mLinkEntryMemoBuild = 0;
    double mReduceAreaSpeed = 0.0;
    double mSpeedAlong = 0.0;
    double mSpeedAcross = 0.0;
    double mSpeedRatio = 1.0;
    Relaxed<double> mAngle;
    double mRoadAngle = 0.0;
    double mAngleToRoad = 0.0;
    double mRoadSlope = 0.0;
    Relaxed<int> mTracingType;
    Relaxed<int> mFollowingType{kFollow};
    int mCurrLinkId = 0;
    ISection* mpNextRoad = nullptr;
    Relaxed<int> mLaneNumber;
    Relaxed<int> mVirtualLaneNumber{-1};
    QList<int> mlCandidateLane;
    QList<int> mLaneNumbersBeforeDeciPoint;
    LaneNumberSet mlLimitedLane;
    LaneNumberSet mhLimitedLaneNumber;
    Trace mTrace;
    Relaxed<int> mIndexOfSegmInTrace;
    bool mbRefreshLimitedLane = true;
    Relaxed<bool> mbFirstVehi;
    bool mbTakeRoadAngle = true;
    Relaxed<bool> mbLaneSwitched;
    bool mbFreeChangeWanted = false;
    bool mbChangingTracingType = false;
    bool mbLeaderReleased = false;
    bool mbOnLimitedLane = false;
    bool mbInView = false;
    bool mbNearView = false;
    double mCurrDistance = 0.0;
    double mCurrDistanceInSegment = 0.0;
    double mCurrDistanceInTrace = 0.0;
    double mStepDistance = 0.0;
    Relaxed<double> mVehiDrivDistance;
    Relaxed<double> mDistToRoadEnd;
    double mRoadLength = 0.0;
    Relaxed<double> mDistToSignalLamp;
    double mDistToEventZone = 0.0;
    double mDistToReduceArea = 0.0;
    double mDistToBusStation = 0.0;
    double mForceLaneChangePointDist = 0.0;
    double mDistToConflict = 0.0;
    double mDistToYieldPoint = 0.0;
    double mLateralOffset = 0.0;
    double mLateralExtent = -1.0;
    double mLateralExtentSwitched = 0.0;
    Relaxed<double> mStartBatchNumber;
    double mCurrTime = 0.0;
    double mSimuTimeOnCreate = 0.0;
    Relaxed<double> mStartSimuTime;
    Relaxed<qint64> mLeaveNetTime;
    double mFollowingTypeTime = 0.0;
    double mFreeLeftDecisionTime = -1.0;
    double mFreeRightDecisionTime = -1.0;
    double mTimeInterval = 0.0;
    double mZeroSpeedInterval = 0.0;
    double mStandingTime = 0.0;
    Relaxed<int> mDifferToTargetLaneNumber;
    double mStopCount = 0.0;
    int mRelationSkipCount = 0;
    NeighborVehicle mNeighbor;                      // under mNeighborLock
    VirtualNeighborVehicle mVirtualNeighbor;        // under mVirtualNeighborLock
    GVehicle* mpVehicleNegotiated = nullptr;
    GRouting* mpRouting = nullptr;
    Relaxed<GSignalLamp*> mpSignalLamp;
    GReduceSpeedArea* mpReduceSpeedArea = nullptr;
    QList<VehiPassingSection*> mlPassingSection;    // owned
    QList<Parking*> mlParking;                      // owned
    QList<EnteringBusStation*> mlEnteringBusStation;   // owned
    QSet<qint64> mhRouteLaneConnector;
    QSet<qint64> mhRouteLink;
    QMap<GLane*, QList<GLaneConnector*>> mmRoutePath;
    double mSafeTimeInterval = 1.5;
    double mStoppingDistance = 0.0;
    double mAlfa = 4.0;
    double mBeit = 2.0;
    double mW99Param[7] = {0, 0, 0, 0, 0, 0, 0};
    int mW99State = -1;
    double mW74Param[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int mW74State = -1;
    double mOvmHc = 0.0;
    double mOvmAlpha = 0.0;
    StepsPerCall mStepsPerCall;
    Relaxed<bool> mbIsError;
    mutable QReadWriteLock mNeighborLock{QReadWriteLock::NonRecursive};
    mutable QReadWriteLock mVirtualNeighborLock{QReadWriteLock::NonRecursive};
    CustomerSimulator* mpCustomerSimulator = nullptr;

    // Whole-value mirrors of the trace that other vehicles look at.
    Relaxed<int> mTraceTypeShared;
    Relaxed<int> mTracePointCount;
    // The driver's own random stream, started from the vehicle record's seed.
    long mRandomState = 0;
    // calcAngle's last segment (lane, lane connector or virtual lane
    // connector, and index) with its direction and slope in radians.
    const void* mpAngleSegmObject = nullptr;
    int mAngleSegmIndex = -1;
    double mAngleSegmA = 0.0;
    double mAngleSegmS = 0.0;
    // Ring of the latest ten samples under mRecentLock. The lock and the
    // ring's place are taken at every step and stay with the fields above;
    // the records (2 KB) come last, so the fields of every step stay close
    // together.
    int mRecentNext = 0;
    int mRecentCount = 0;
    QMutex mRecentLock;
    SpeedAndPosition mRecentRecord;
    SpeedAndPosition mRecentSpeedAndPos[10];

private:
    // Copies the trace kind and point count into the shared mirrors.
    void publishTrace();
    // judgeLaneAccessByVehiType for a lane's run entry, a vehicle type code
    // and whether that code is a non-motor one.
    bool laneAccess(const LaneEntry* entry, long code, bool nonMotor) const;
    // isHookDue with throttling on: the vehicle's steps against `period`.
    bool isThrottledHookDue(const CustomerSimulator* hooks, int period) const;
    // The hook-pair rule: the scene-unit overload first; when it answers false
    // the metric overload with the value in metres; true when either set it.
    template <typename Scene, typename Metric>
    bool askLengthHook(double& value, double metrePerUnit, Scene scene, Metric metric);
    // Car-following helpers.
    double followingTypeAcce(int type, GVehicle* leader, double t, double g, double T, double vL,
                             RoadAndSegmIndex& index);
    double sideAcce(RoadAndSegmIndex& index, double g, double T);
    // One side of calcNeighborVehicle: front and rear on the lane `number`.
    void sideNeighbours(NeighborVehicle& n, const LinkEntry* link, int number, bool left);
    // Candidates of a mutual wait (calcTracingType step 2).
    bool releaseMutualWaits(NeighborVehicle& n);
    // Amber/red lamp and the other lamp-dependent stop rules.
    double lampAcce(double v);
    // The movement parts of travel().
    bool travelOnTrace(double& distance, bool& handedBack);
    bool travelOnLink(double distance, int depth);
    bool travelOnConnector(double distance, int depth);
    void handBackToLane(double rest);
    // Model-level road ends.
    void enterLaneConnector(GLaneConnector* lc, double rest);
};

template <typename Scene, typename Metric>
bool VehicleDriving::askLengthHook(double& value, double metrePerUnit, Scene scene, Metric metric)
{
    if (scene(value))
        return true;
    UnitOfMeasure unit = UnitOfMeasure::Metric;
    double metricValue = value * metrePerUnit;
    if (!metric(metricValue, &unit))
        return false;
    // Back to scene units when the plug-in left the unit metric.
    value = unit == UnitOfMeasure::Metric ? metricValue / metrePerUnit : metricValue;
    return true;
}
