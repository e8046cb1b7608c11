#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include "VELK_SIMU/engine/Relaxed.h"
#include "VelkInterfaces/vehicle/IVehicle.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QReadWriteLock>
#include <memory>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QPicture>
#include <QtGui/QVector3D>
#include <QtWidgets/QGraphicsItem>

class CustomerSimulator;
class EventObjChecker;
class GBusLine;
class GLane;
class GLaneConnector;
class GLink;
class ISection;
class NeighborVehicle;
class Passenger;
class Vehicle;
class VehicleDriving;
class VehicleTrace;

namespace MemCache {
template <typename T>
struct MemNode;
}

// One vehicle of a run as the scene and the plug-ins see it: a scene item and
// an IVehicle. It owns its attribute record and its driver. Items are not made
// with new during a run: the generators take a node of gGVehicleMemPool, whose
// items were default-constructed once, and prepare it with init(); the manager
// gives the node back after the vehicle has left.
//
// Threads: driving() runs on the worker that owns the vehicle's road, init()
// on the generating thread. mbStarted and the list positions are read by
// other workers and the display while the owner writes them (whole-value
// atomics); the drawing queue is guarded by mStartLock, the trace list by
// mTraceLock.
class VELK_SIMU_EXPORT GVehicle : public QGraphicsItem, public IVehicle
{
public:
    static constexpr int kType = QGraphicsItem::UserType + 8;
    static_assert(kType == 65544, "vehicle item type");

    // The pool's constructor: no record and no driver.
    GVehicle();
    // A vehicle on `link` (not placed on a lane): takes `vehicle`.
    GVehicle(GLink* link, Vehicle* vehicle);
    ~GVehicle() override;

    // The item behind an interface pointer; null for other implementations.
    static GVehicle* iToGVehicle(IVehicle* vehicle);
    static GVehicle* gvehileByInterface(IVehicle* vehicle) { return iToGVehicle(vehicle); }

    // Frees a plug-in's data block; supplied by the block's owner with the block.
    using DynaInfoDeleter = void (*)(void*);

    // QGraphicsItem
    using QGraphicsItem::zValue;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // Life cycle and placement.
    // Prepares a pooled item for a new vehicle at the start of `link`.
    void init(GLink* link, Vehicle* vehicle);
    // The same at the start of a lane connector.
    void init(GLaneConnector* laneConnector, Vehicle* vehicle);
    // Chooses the start lane on the start link and places the vehicle there.
    void initVehicleDriving();
    // Clears the run state of an item reused by a generator.
    void reInit();
    // Takes the vehicle out of the traffic.
    void stopDriving();
    // Driven before, not started now and not waiting to be shown.
    bool isLeftNet();
    void setPauseValue(bool pause);
    bool pauseValue() const { return mbPause; }

    bool isStarted() override { return mbStarted; }
    void setStarted(bool started) { mbStarted = started; }
    bool isQueued() const { return mbQueued; }
    void setQueued(bool queued) { mbQueued = queued; }
    GBusLine* getGBusLine() const { return mpGBusLine; }
    void setGBusLine(GBusLine* line) { mpGBusLine = line; }
    void setCurrBatchNumber(long number) { miCurrBatchNumber = static_cast<qint32>(number); }
    Vehicle* vehicle() const { return mpVehicle; }
    VehicleDriving* driver() const { return mpVehicleDriving; }
    EventObjChecker* eventObjChecker() const { return mpEventObjChecker; }
    void setEventObjChecker(EventObjChecker* checker) { mpEventObjChecker = checker; }
    // False with `flag`; otherwise whether the vehicle drives on a link with
    // no leader on it (the first of its road).
    bool judgeIfSpecialFirstVehi(bool flag);
    // Whether a per-vehicle plug-in hook with that period is due now.
    bool isHookDue(int period) const;
    // The node of gGVehicleMemPool that holds this item.
    MemCache::MemNode<GVehicle>* node();

    // Drawing (GVehicle_paint.cpp): records the picture of a special vehicle
    // kind from the type name (aircraft, engineering vehicle, fire engine,
    // ambulance, police car); other kinds keep the picture they had.
    void createPicture();

    // Traces (GVehicle_trace.cpp): appends one point for the current state;
    // releaseTrace gives every point back to gVehicleTraceMemPool.
    void recordTrace();
    void releaseTrace();

    // Properties that are not part of the interface.
    double speed();
    QPointF getPos(UnitOfMeasure unit);
    NeighborVehicle neighborVehicle(bool unused);
    ILaneObject* laneObj(GLane*& lane, GLaneConnector*& laneConnector);
    QPointF vertPoint();
    bool isMotor();
    void setTempColor(QString color);
    void resetColor();
    // Keeps a plug-in's block together with the function that frees it; the
    // item frees it with that function when a new block is set, when the
    // item is reused and when it is destroyed. A block set without a deleter
    // is never freed by the item.
    void setDynaInfo(void* data, DynaInfoDeleter deleter);
    // Frees the plug-in's block by its deleter (nothing without one).
    void releaseDynaInfo();

    // IVehicle.
    long id() override;
    void setId(long id) override;
    QString name() override;
    double length(UnitOfMeasure unit) override;
    void setLength(double length, bool keepProportion, UnitOfMeasure unit) override;
    double width() override;
    QString color() override;
    void setColor(QString color) override;
    void setVehiType(int code) override;
    void setDesirSpeed(double speed) override;
    void setMaxSpeed(double speed) override;
    void setMaxAcce(double acce) override;
    void setMaxDece(double dece) override;
    void setDesirAcce(double acce) override;
    void setDesireDece(double dece) override;
    QString roadName() override;
    QList<QPointF> lLaneObjectVertex(UnitOfMeasure unit) override;
    void useCache(bool on) override;
    double zValue(UnitOfMeasure unit) override;
    QPicture picture() override;
    GVehicle* vehicleFront() override;
    GVehicle* vehicleRear() override;
    GVehicle* vehicleLFront() override;
    GVehicle* vehicleLRear() override;
    GVehicle* vehicleRFront() override;
    GVehicle* vehicleRRear() override;
    double vehiDistFront(UnitOfMeasure unit) override;
    double vehiSpeedFront(UnitOfMeasure unit) override;
    double vehiDistRear(UnitOfMeasure unit) override;
    double vehiSpeedRear(UnitOfMeasure unit) override;
    double vehiHeadwayFront(UnitOfMeasure unit) override;
    double vehiHeadwaytoRear(UnitOfMeasure unit) override;
    double vehiDistLLaneFront(UnitOfMeasure unit) override;
    double vehiSpeedLLaneFront(UnitOfMeasure unit) override;
    double vehiDistLLaneRear(UnitOfMeasure unit) override;
    double vehiSpeedLLaneRear(UnitOfMeasure unit) override;
    double vehiDistRLaneFront(UnitOfMeasure unit) override;
    double vehiSpeedRLaneFront(UnitOfMeasure unit) override;
    double vehiDistRLaneRear(UnitOfMeasure unit) override;
    double vehiSpeedRLaneRear(UnitOfMeasure unit) override;
    int maxPassengerCapacity() override;
    int availableSeatCount() override;
    int boardPassengers(int count) override;
    int alightPassengers(int count) override;
    bool isHookedUp() override { return mbHookedUp; }
    void setHookedUp(bool on) override { mbHookedUp = on; }
    void setTag(long tag) override { miTag = static_cast<qint32>(tag); }
    long tag() override { return miTag; }
    void setTextTag(QString text) override { msTextTag = text; }
    QString textTag() override { return msTextTag; }
    void setDynaInfo(void* data) override;
    void* dynaInfo() override { return mpDynaInfo; }
    void setJsonInfo(QJsonObject info) override { mJsonInfo = info; }
    QJsonObject jsonInfo() override { return mJsonInfo; }
    QVariant jsonProperty(QString key) override;
    void setJsonProperty(QString key, QVariant value) override;
    QVariant otherProperty(int key) override;
    void setOtherProperty(int key, QVariant value) override;
    void setIsPermitForVehicleDraw(bool permit) override;
    double simuTimeOnCreate() override { return mrSimuTimeOnCreate; }
    long simuTimeOnStop() override;
    double desirSpeed() override;
    double maxSpeed() override;
    double maxAcce() override;
    double maxDece() override;
    double desirAcce() override;
    double desireDece() override;
    double limitMaxSpeed(UnitOfMeasure unit) override;
    double limitMinSpeed(UnitOfMeasure unit) override;
    ILink* startLink() override;
    long startSimuTime() override { return static_cast<long>(mrStartSimuTime); }
    void* road() override;
    long roadId() override;
    ISection* section() override;
    bool roadIsLink() override;
    ILaneObject* laneObj() override;
    long laneId() override;
    long toLaneId() override;
    ILane* lane() override;
    ILane* toLane() override;
    ILaneConnector* laneConnector() override;
    int segmIndex() override;
    long currBatchNumber() override { return miCurrBatchNumber; }
    int roadType() override;
    long vehicleTypeCode() override;
    QString vehicleTypeName() override;
    IVehicleDriving* vehicleDriving() override;
    void driving() override;
    double initSpeed(double speed, UnitOfMeasure unit) override;
    void initLane(int laneNumber, double dist, double speed, UnitOfMeasure unit) override;
    void initLaneConnector(int fromLaneNumber, int toLaneNumber, double dist, double second,
                           UnitOfMeasure unit) override;
    IRouting* routing() override;
    QPointF pos(UnitOfMeasure unit) override;
    double v3z() override;
    double acce(UnitOfMeasure unit) override;
    double currSpeed(UnitOfMeasure unit) override;
    double angle() override;
    bool isCommercialVehicle() override;
    QPolygonF boundingPolygon() override;
    int passengerCount() override { return miPassengerCount; }

    // Per-vehicle call periods of the plug-in hooks (the driver's copy).
    void setSteps_beforeNextPoint(int period) override;
    void setSteps_nextPoint(int period) override;
    void setSteps_afterStep(int period) override;
    void setSteps_isStopDriving(int period) override;
    void setSteps_reCalcdesirSpeed(int period) override;
    void setSteps_calcMaxLimitedSpeed(int period) override;
    void setSteps_calcLimitedLaneNumber(int period) override;
    void setSteps_calcSpeedLimitByLane(int period) override;
    void setSteps_calcChangeLaneSafeDist(int period) override;
    void setSteps_reCalcToLeftLane(int period) override;
    void setSteps_reCalcToRightLane(int period) override;
    void setSteps_reCalcToLeftFreely(int period) override;
    void setSteps_reCalcToRightFreely(int period) override;
    void setSteps_afterCalcTracingType(int period) override;
    void setSteps_beforeMergingToLane(int period) override;
    void setSteps_reSetFollowingType(int period) override;
    void setSteps_calcAcce(int period) override;
    void setSteps_reSetAcce(int period) override;
    void setSteps_reSetSpeed(int period) override;
    void setSteps_reCalcAngle(int period) override;
    void setSteps_recentTimeOfSpeedAndPos(int period) override;
    void setSteps_travelOnChangingTrace(int period) override;
    void setSteps_leaveOffChangingTrace(int period) override;
    void setSteps_beforeNextRoad(int period) override;

    // Fields (Part order).
    Vehicle* mpVehicle = nullptr;                   // owned
    QString msName;
    qint32 miOriginId = 0;
    double mrSimuTimeOnCreate = 0.0;
    Relaxed<double> mrStartSimuTime;
    qint32 miPausedTime = 0;
    double mrPauseStart = 0.0;
    ISection* mpStartRoad = nullptr;
    VehicleDriving* mpVehicleDriving = nullptr;     // owned
    // Read by the neighbour searches beside the driver pointer.
    Relaxed<qint32> mnIndexInLane{-1};
    Relaxed<bool> mbStarted;
    // The record's length, for other vehicles' searches (one line fewer to
    // read); written wherever the record's length is.
    Relaxed<double> mrSharedLength;
    // Read by the driver at every step: on the same cache line.
    bool mbDrivenMark = false;
    CustomerSimulator* mpCustomerSimulator = nullptr;
    EventObjChecker* mpEventObjChecker = nullptr;   // owned
    // The two lane-connector markers that the relation refresh and the
    // virtual-lane perception consult; both -1 until a model sets them.
    qint32 mLaneConnectorMarker[2] = {-1, -1};
    bool mbPause = false;
    QList<Passenger*> mlPassenger;                  // not owned
    qint32 miTraceCount = 0;
    MemCache::MemNode<VehicleTrace>* mpTraceHead = nullptr;
    MemCache::MemNode<VehicleTrace>* mpTraceTail = nullptr;
    // Points already written to the trace file and given back to the pool.
    qint32 miTraceWrittenCount = 0;
    QReadWriteLock mTraceLock{QReadWriteLock::NonRecursive};
    Relaxed<qint32> mnIndexInVirtual{-1};
    Relaxed<bool> mbInQueue;
    Relaxed<bool> mbToBeShown;
    // Written by the worker driving the vehicle, read by the display tick.
    Relaxed<float> mfDrawX = 0.0f;
    Relaxed<float> mfDrawY = 0.0f;
    Relaxed<float> mfDrawZ = 0.0f;
    Relaxed<double> mrDrawAngle = 0.0;
    double mrShownAngle = 0.0;
    QList<QVector3D> mlDrawPoint;
    QList<double> mlDrawAngle;
    qint32 miDrawIndex = 0;
    qint64 miLastDrawTime = 0;
    double mrLastDrawInterval = 0.0;
    QReadWriteLock mStartLock{QReadWriteLock::NonRecursive};
    QPicture mPicture;
    bool mbQueued = false;
    GBusLine* mpGBusLine = nullptr;
    qint32 miTag = 0;
    bool mbAircraft = false;
    // Set by createPicture for the kinds drawn from mPicture other than aircraft.
    bool mbPictureKind = false;
    Relaxed<qint32> miCurrBatchNumber;
    qint32 miPassengerCount = 1;
    bool mbHookedUp = false;
    QString msTextTag;
    void* mpDynaInfo = nullptr;                     // freed only by mpDynaInfoDeleter
    DynaInfoDeleter mpDynaInfoDeleter = nullptr;
    QJsonObject mJsonInfo;
    QColor mTempColor;
    QHash<int, QVariant> mhOtherProperty;
    Relaxed<bool> mbHeldAtRoadEnd;

    // The extension models' per-vehicle block; the item never reads it.
    qint64 mModelWord0 = -1;
    qint64 mModelWord1 = 0;
    qint64 mModelWord2 = 0;
    qint64 mModelWord3 = 0;
    qint32 mModelInt = 1;
    qint16 mModelShort = 0;
    bool mbModelFlag = true;
    qint64 mModelWord4 = -999;
    qint64 mModelWord5 = 0;
    std::shared_ptr<void> mpModelShared;
    qint64 mModelWords[5] = {0, 0, 0, 0, 0};
    std::shared_ptr<void> mpModelPairFirst;
    std::shared_ptr<void> mpModelPairSecond;

private:
    // The vehicle's plug-in hook object when a plug-in is loaded.
    CustomerSimulator* pluginHooks() const;
    // Deletes the event checker and the plug-in data block.
    void releaseOwnedBlocks();
};
