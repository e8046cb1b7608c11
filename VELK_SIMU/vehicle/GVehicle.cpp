#include "VELK_SIMU/vehicle/GVehicle.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"
#include "VELK_SIMU/vehicle/EventObjChecker.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustSimuThrottle.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QDateTime>
#include <QtCore/QLineF>
#include <QtCore/QLoggingCategory>
#include <QtGui/QPainter>

#include <cmath>

namespace GVehicleLocal {

CustomerSimulator* currentPluginHooks()
{
    return gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr;
}

} // namespace GVehicleLocal

GVehicle::GVehicle()
    : QGraphicsItem(nullptr)
{
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    mpCustomerSimulator = GVehicleLocal::currentPluginHooks();
}

GVehicle::GVehicle(GLink* link, Vehicle* vehicle)
    : GVehicle()
{
    mpVehicle = vehicle;
    mrSharedLength = vehicle ? vehicle->mrLength : 0.0;
    mpStartRoad = link ? static_cast<ISection*>(link) : nullptr;
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    mbAircraft = false;
    mbPictureKind = false;
    mpVehicleDriving = new VehicleDriving(this, vehicle);
    mpVehicleDriving->init();
    mpVehicleDriving->initalSpeed(-1.0, UnitOfMeasure::Default);
}

GVehicle::~GVehicle()
{
    delete mpVehicleDriving;
    mpVehicleDriving = nullptr;
    delete mpVehicle;
    mpVehicle = nullptr;
    releaseOwnedBlocks();
}

GVehicle* GVehicle::iToGVehicle(IVehicle* vehicle)
{
    return vehicle ? dynamic_cast<GVehicle*>(vehicle) : nullptr;
}

MemCache::MemNode<GVehicle>* GVehicle::node()
{
    return MemCache::nodeOf(this);
}

void GVehicle::releaseOwnedBlocks()
{
    delete mpEventObjChecker;
    mpEventObjChecker = nullptr;
    releaseDynaInfo();
}

CustomerSimulator* GVehicle::pluginHooks() const
{
    return gpVelkPlugin ? mpCustomerSimulator : nullptr;
}

bool GVehicle::isHookDue(int period) const
{
    CustomerSimulator* hooks = pluginHooks();
    if (!hooks || !mpVehicleDriving)
        return false;
    if (!gbCustSimuBySteps)
        return true;
    return CustSimuThrottle::isCallDue(hooks, gbCustSimuBySteps, miCurrBatchNumber.load(),
                                       static_cast<qint64>(mpVehicleDriving->mStartBatchNumber.load()), period);
}

bool GVehicle::judgeIfSpecialFirstVehi(bool flag)
{
    if (flag || !mpVehicleDriving)
        return false;
    const RoadAndSegmIndex position = mpVehicleDriving->roadAndSegm();
    return position.mpRoad && position.mpRoad->gtype() == GLink::kType && mpVehicleDriving->isFirstVehi(true);
}

// --- life cycle ------------------------------------------------------------

void GVehicle::init(GLink* link, Vehicle* vehicle)
{
    mnIndexInLane = -1;
    mnIndexInVirtual = -1;
    mpStartRoad = link ? static_cast<ISection*>(link) : nullptr;
    mpVehicle = vehicle;
    mrSharedLength = vehicle ? vehicle->mrLength : 0.0;
    mbStarted = false;
    mpGBusLine = nullptr;
    mbInQueue = false;
    mbToBeShown = false;
    msName.clear();
    {
        QWriteLocker lock(&mStartLock);
        mlDrawPoint.clear();
        mlDrawAngle.clear();
    }
    // Selection flag and visibility belong to the item in the scene: the
    // display applies them on the GUI thread (a not started vehicle is not shown).
    mbDrivenMark = false;
    mbQueued = false;
    mbPause = false;
    miPausedTime = 0;
    delete mpVehicleDriving;
    mpVehicleDriving = new VehicleDriving(this, vehicle);
    mpVehicleDriving->init();
    initVehicleDriving();
}

void GVehicle::initVehicleDriving()
{
    mnIndexInLane = -1;
    mnIndexInVirtual = -1;
    VehicleDriving* driver = mpVehicleDriving;
    GLink* link = VehicleDriving::castRoadToGLink(mpStartRoad);
    if (link && driver && mpVehicle) {
        const ListHash<GLane*> registry = link->mlGLane;
        QList<GLane*> lanes;
        for (GLane* lane : registry)
            lanes.append(lane);
        const int n = lanes.size();

        qDeleteAll(driver->mlPassingSection);
        driver->mlPassingSection.clear();
        driver->mCurrLinkId = static_cast<int>(link->id());
        driver->mRoadLength = link->length();
        driver->setRoad(mpStartRoad, true);
        driver->mpNextRoad = nullptr;
        driver->mVehiDrivDistance = 0.0;
        driver->mCurrDistanceInRoad = 0.0;
        driver->mStartBatchNumber = 0.0;

        if (n > 0) {
            const QString mixed1 = gSpecialWords.getWord(QStringLiteral("机非共享"));
            const QString mixed2 = gSpecialWords.getWord(QStringLiteral("机非共享车道"));
            const QString nonMotor = gSpecialWords.getWord(QStringLiteral("非机动车道"));
            const QString busOnly = gSpecialWords.getWord(QStringLiteral("公交专用道"));
            QList<GLane*> candidates = lanes;
            QList<GLane*> busLanes;
            GLane* mixedLane = nullptr;
            bool removed = false;
            const int start = static_cast<int>((static_cast<qint64>(mpVehicle->miSeed) + 1) % n + n) % n;
            for (int k = 0; k < n; ++k) {
                GLane* lane = lanes.at((start + k) % n);
                const QString type = lane->actionType();
                if (type == mixed1 || type == mixed2) {
                    mixedLane = lane;
                } else if (type == nonMotor) {
                    removed |= candidates.removeOne(lane);
                } else if (type == busOnly) {
                    removed |= candidates.removeOne(lane);
                    busLanes.append(lane);
                }
            }
            const int id = mpVehicle->miId;
            auto modulo = [](int a, int b) { return b > 0 ? ((a % b) + b) % b : 0; };
            // The lane number chosen from the remaining candidates.
            auto choose = [&]() {
                if (!removed || candidates.isEmpty())
                    return modulo(id, n);
                return candidates.at(modulo(id, candidates.size()))->number();
            };
            int number = 0;
            if (mixedLane && !driver->isMotor()) {
                number = mixedLane->number();
            } else {
                number = choose();
                if (vehicleTypeCode() == 3 && !busLanes.isEmpty())
                    number = busLanes.first()->number();
            }
            const QList<int> closed = link->getLimitLane(vehicleTypeCode());
            if (!closed.isEmpty() && closed.size() < n) {
                for (int i = candidates.size() - 1; i >= 0; --i) {
                    if (closed.contains(candidates.at(i)->number())) {
                        candidates.removeAt(i);
                        removed = true;
                    }
                }
                number = choose();
            }
            driver->mLaneNumber = number;
            GLane* chosen = nullptr;
            for (GLane* lane : lanes) {
                if (lane->number() == number)
                    chosen = lane;
            }
            if (chosen) {
                const QString type = chosen->actionType();
                if (type == mixed1 || type == mixed2 || type == nonMotor)
                    driver->mVirtualLaneNumber = driver->selectVirtualLaneNumber(chosen);
                const QList<QPointF>* centre = chosen->centerPoints();
                const QPointF first = centre && !centre->isEmpty() ? centre->first() : QPointF();
                const double z = link->zValue() + 0.001;
                driver->mX = first.x();
                driver->mY = first.y();
                driver->mLastX = first.x();
                driver->mLastY = first.y();
                driver->mZ = z;
                mfDrawX = float(first.x());
                mfDrawY = float(first.y());
                mfDrawZ = float(z);
                miDrawIndex = 0;
                miLastDrawTime = 0;
            }
        }
        driver->setRoadAndSegmIndex(mpStartRoad, 0, true);
        driver->setGLane();
        RoadAndSegmIndex position = driver->roadAndSegm();
        driver->nextRoad(position, false, false);
        position = driver->roadAndSegm();
        driver->calcAngle(position);
        driver->calcDefaultSpeed(position, true);
        mrDrawAngle = driver->mAngle;
        mrShownAngle = driver->mAngle;
        mbQueued = false;
        mbStarted = false;
    }
    mbAircraft = false;
    mbPictureKind = false;
    miCurrBatchNumber = 0;
    mrSimuTimeOnCreate = 0.0;
    mrStartSimuTime = 0.0;
    miTag = 0;
    mpEventObjChecker = nullptr;
    releaseDynaInfo();
    mbHookedUp = false;
    miPassengerCount = mpVehicle ? mpVehicle->mVehicleType.initialPassengerCount : 1;
    mhOtherProperty.clear();
    mTempColor = QColor();
}

void GVehicle::init(GLaneConnector* laneConnector, Vehicle* vehicle)
{
    mnIndexInLane = -1;
    mnIndexInVirtual = -1;
    GConnector* connector = laneConnector ? laneConnector->mpGConnector : nullptr;
    init(connector ? connector->mpFromGLink : nullptr, vehicle);
    VehicleDriving* driver = mpVehicleDriving;
    if (!connector || !driver)
        return;
    driver->mCurrLinkId = static_cast<int>(connector->id());
    driver->mRoadLength = connector->length();
    ISection* road = static_cast<ISection*>(connector);
    driver->setRoad(road, true);
    driver->setRoadAndLaneConnector(road, laneConnector, 0, true);
    driver->mVehiDrivDistance = connector->mpFromGLink ? connector->mpFromGLink->length() : 0.0;
    driver->mCurrDistanceInRoad = 0.0;
    driver->mStartBatchNumber = 0.0;
    VirtualLaneConnector* virtualLc = nullptr;
    const int virtualNumber = driver->mVirtualLaneNumber;
    if (virtualNumber >= 0 && virtualNumber < laneConnector->mlVirtualLaneConnector.size()) {
        virtualLc = laneConnector->mlVirtualLaneConnector.at(virtualNumber);
        QWriteLocker lock(&driver->mRoadLock);
        driver->mRoadAndSegm.mpVirtualLaneConnector = virtualLc;
    }
    RoadAndSegmIndex position = driver->roadAndSegm();
    driver->nextRoad(position, false, false);
    QPointF first;
    if (virtualLc && !virtualLc->mlPoint.isEmpty())
        first = virtualLc->mlPoint.first();
    else if (!laneConnector->mlCenterPoint.isEmpty())
        first = laneConnector->mlCenterPoint.first();
    const double z = connector->zValue() + 0.001;
    driver->mX = first.x();
    driver->mY = first.y();
    driver->mLastX = first.x();
    driver->mLastY = first.y();
    driver->mZ = z;
    mfDrawX = float(first.x());
    mfDrawY = float(first.y());
    mfDrawZ = float(z);
    driver->setRoadAndLaneConnector(road, laneConnector, 0, true);
    driver->setGLane();
    position = driver->roadAndSegm();
    driver->calcAngle(position);
    driver->calcDefaultSpeed(position, true);
    mbQueued = false;
    mbStarted = false;
}

void GVehicle::reInit()
{
    mnIndexInLane = -1;
    mnIndexInVirtual = -1;
    mpGBusLine = nullptr;
    miCurrBatchNumber = 0;
    miTag = 0;
    mbStarted = false;
    mbDrivenMark = false;
    mbQueued = false;
    msTextTag.clear();
    releaseOwnedBlocks();
    mJsonInfo = QJsonObject();
    mModelWord0 = -1;
    mModelWord1 = 0;
    mModelWord2 = 0;
    mModelWord3 = 0;
    mModelInt = 1;
    mModelShort = 0;
    mbModelFlag = true;
    mModelWord4 = -999;
    mModelWord5 = 0;
    mpModelShared.reset();
    for (qint64& word : mModelWords)
        word = 0;
    mpModelPairFirst.reset();
    mpModelPairSecond.reset();
}

void GVehicle::driving()
{
    if (mbPause)
        return;
    VehicleDriving* driver = mpVehicleDriving;
    const VehicleDriving::DrivingScope scope(driver);
    bool usable = false;
    const RoadAndSegmIndex position = driver ? driver->roadAndSegm() : RoadAndSegmIndex();
    if (!driver || !position.mpRoad) {
        qInfo().noquote() << QStringLiteral("GVehicle::driving(), VehiId: %1, RoadAndSegmIndex.mpRoad is nullptr")
                                 .arg(id());
    } else if (position.mpRoad->gtype() == GLink::kType) {
        const int number = driver->mLaneNumber;
        // The record's lane count as the run started, while no geometry was
        // recomputed (adding or removing a lane recomputes it); else, or for
        // a link outside the run tables, the link is asked.
        const LinkEntry* entry = position.mpLink ? driver->linkEntry(position) : nullptr;
        const int lanes = entry && gVehicleSupervisor.tables().geometryCurrent() ? entry->laneCount
                          : position.mpLink                                     ? position.mpLink->laneCount()
                                                                                : 0;
        usable = position.mpLink && number >= 0 && number < lanes;
    } else {
        usable = position.mpLaneConnector != nullptr;
    }
    if (usable) {
        bool moved = false;
        bool keepOn = true;
        CustomerSimulator* hooks = pluginHooks();
        if (hooks && isHookDue(driver->mStepsPerCall.mnNextPoint) && hooks->nextPoint(this, keepOn))
            moved = keepOn;
        else
            moved = driver->nextPoint();
        if (moved) {
            if (IModelSimu* models = VehicleDriving::modelHooks())
                models->afterStep(this);
            if (hooks && isHookDue(driver->mStepsPerCall.mnAfterStep))
                hooks->afterStep(this);
            if (hooks && isHookDue(driver->mStepsPerCall.mnIsStopDriving) && hooks->isStopDriving(this))
                driver->stopVehicle();
            driver->checkIfError();
            mbDrivenMark = false;
            return;
        }
    }
    stopDriving();
}

void GVehicle::stopDriving()
{
    if (!mbStarted || mbHeldAtRoadEnd)
        return;
    CustomerSimulator* hooks = pluginHooks();
    if (hooks)
        hooks->beforeStopVehicle(this);
    mbStarted = false;
    mrPauseStart = 0.0;
    if (mpVehicleDriving && !mpVehicleDriving->mlEnteringBusStation.isEmpty()
        && mpVehicleDriving->mlEnteringBusStation.last()->mrDepartureTime == 0.0)
        mpVehicleDriving->mlEnteringBusStation.last()->mrDepartureTime =
            gSimuConfig.simuTimeIntervalWithAcceMutiples();
    mlPassenger.clear();
    if (hooks)
        hooks->afterStopVehicle(this);
}

bool GVehicle::isLeftNet()
{
    return mpVehicleDriving && mpVehicleDriving->mVehiDrivDistance > 0.0 && !mbStarted && !mbToBeShown;
}

void GVehicle::setPauseValue(bool pause)
{
    const double now = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
    if (pause)
        mrPauseStart = now;
    else if (mbPause)
        miPausedTime += static_cast<qint32>(now - mrPauseStart);
    mbPause = pause;
}

// --- IVehicle ----------------------------------------------------------------

long GVehicle::id()
{
    return mpVehicle ? mpVehicle->miId : 0;
}

void GVehicle::setId(long id)
{
    if (mpVehicle)
        mpVehicle->miId = static_cast<qint32>(id);
}

QString GVehicle::name()
{
    return msName.isEmpty() ? QString::number(id()) : msName;
}

double GVehicle::length(UnitOfMeasure unit)
{
    const double length = mrSharedLength;
    return unit == UnitOfMeasure::Metric ? length * EngineUnits::scale() : length;
}

double GVehicle::width()
{
    return mpVehicle ? mpVehicle->mrWidth : 0.0;
}

long GVehicle::simuTimeOnStop()
{
    return mpVehicleDriving ? static_cast<qint32>(mpVehicleDriving->mLeaveNetTime.load()) : 0;
}

double GVehicle::desirSpeed()
{
    return mpVehicle ? mpVehicle->mrDesirSpeed : 0.0;
}

double GVehicle::maxSpeed()
{
    return mpVehicle ? mpVehicle->mrMaxSpeed : 0.0;
}

double GVehicle::maxAcce()
{
    return mpVehicle ? mpVehicle->mrMaxAcce : 0.0;
}

double GVehicle::maxDece()
{
    return mpVehicle ? mpVehicle->mrMaxDece : 0.0;
}

double GVehicle::desirAcce()
{
    return mpVehicle ? mpVehicle->mrDesirAcce : 0.0;
}

double GVehicle::desireDece()
{
    return mpVehicle ? mpVehicle->mrDesireDece : 0.0;
}

double GVehicle::limitMaxSpeed(UnitOfMeasure unit)
{
    return mpVehicleDriving ? mpVehicleDriving->limitMaxSpeed(unit) : 0.0;
}

double GVehicle::limitMinSpeed(UnitOfMeasure unit)
{
    return mpVehicleDriving ? mpVehicleDriving->limitMinSpeed(unit) : 0.0;
}

ILink* GVehicle::startLink()
{
    GLink* link = VehicleDriving::castRoadToGLink(mpStartRoad);
    return link ? static_cast<ILink*>(link) : nullptr;
}

void* GVehicle::road()
{
    return mpVehicleDriving ? static_cast<void*>(mpVehicleDriving->roadAndSegm().mpRoad) : nullptr;
}

long GVehicle::roadId()
{
    ISection* road = section();
    return road ? road->id() : 0;
}

ISection* GVehicle::section()
{
    return mpVehicleDriving ? mpVehicleDriving->roadAndSegm().mpRoad : nullptr;
}

bool GVehicle::roadIsLink()
{
    ISection* road = section();
    return road && road->gtype() == GLink::kType;
}

ILaneObject* GVehicle::laneObj()
{
    if (!mpVehicleDriving)
        return nullptr;
    const RoadAndSegmIndex position = mpVehicleDriving->roadAndSegm();
    if (!position.mpRoad)
        return nullptr;
    if (position.mpRoad->gtype() == GLink::kType)
        return position.mpLane ? static_cast<ILaneObject*>(position.mpLane) : nullptr;
    return position.mpLaneConnector ? static_cast<ILaneObject*>(position.mpLaneConnector) : nullptr;
}

long GVehicle::laneId()
{
    ILane* current = lane();
    return current ? current->id() : 0;
}

long GVehicle::toLaneId()
{
    ILane* next = toLane();
    return next ? next->id() : 0;
}

ILane* GVehicle::lane()
{
    if (!mpVehicleDriving)
        return nullptr;
    const RoadAndSegmIndex position = mpVehicleDriving->roadAndSegm();
    if (position.mpLane)
        return position.mpLane;
    if (position.mpLaneConnector && position.mpLaneConnector->mpFromGLane)
        return position.mpLaneConnector->mpFromGLane;
    return nullptr;
}

ILane* GVehicle::toLane()
{
    if (!mpVehicleDriving)
        return nullptr;
    const RoadAndSegmIndex position = mpVehicleDriving->roadAndSegm();
    if (position.mpRoad && position.mpRoad->gtype() != GLink::kType && position.mpLaneConnector)
        return position.mpLaneConnector->mpToGLane;
    return nullptr;
}

ILaneConnector* GVehicle::laneConnector()
{
    if (!mpVehicleDriving)
        return nullptr;
    const RoadAndSegmIndex position = mpVehicleDriving->roadAndSegm();
    if (position.mpRoad && position.mpRoad->gtype() != GLink::kType)
        return position.mpLaneConnector;
    return nullptr;
}

int GVehicle::segmIndex()
{
    if (!mpVehicleDriving)
        return -1;
    const RoadAndSegmIndex position = mpVehicleDriving->roadAndSegm();
    return position.mpRoad ? position.miSegmIndex : -1;
}

int GVehicle::roadType()
{
    ISection* road = section();
    return road ? road->gtype() : -1;
}

long GVehicle::vehicleTypeCode()
{
    return mpVehicle ? mpVehicle->mVehicleType.vehicleTypeCode : 0;
}

QString GVehicle::vehicleTypeName()
{
    return mpVehicle ? mpVehicle->mVehicleType.vehicleTypeName : QString();
}

IVehicleDriving* GVehicle::vehicleDriving()
{
    return mpVehicleDriving;
}

double GVehicle::initSpeed(double speed, UnitOfMeasure unit)
{
    if (!mpVehicleDriving)
        return 0.0;
    mpVehicleDriving->initalSpeed(speed, unit);
    return mpVehicleDriving->mCurrSpeed;
}

namespace GVehicleLocal {

// Height at `inSegment` along segment k, from the 3D centre points when the
// object has them, else from the link's vertices.
template <typename Object>
double heightOn(Object* object, const Link* record, int k, double inSegment)
{
    const double length = object->segmLength(k);
    const double t = length > 0.0 ? inSegment / length : 0.0;
    const QList<QVector3D>& points = object->mlCenterPoint3D;
    if (k + 1 < points.size())
        return points.at(k).z() + t * (points.at(k + 1).z() - points.at(k).z());
    if (record && k + 1 < record->mlVertex.size()) {
        const double z0 = record->mlVertex.at(k)->z;
        return z0 + t * (record->mlVertex.at(k + 1)->z - z0);
    }
    return 0.0;
}

template <typename Object>
double lengthBefore(Object* object, int k)
{
    double before = 0.0;
    for (int i = 0; i < k; ++i)
        before += object->segmLength(i);
    return before;
}

} // namespace GVehicleLocal

void GVehicle::initLane(int laneNumber, double dist, double speed, UnitOfMeasure unit)
{
    using namespace GVehicleLocal;
    mnIndexInLane = -1;
    mnIndexInVirtual = -1;
    if (unit == UnitOfMeasure::Metric) {
        dist = EngineUnits::m(dist);
        speed = EngineUnits::mps(speed);
    }
    VehicleDriving* driver = mpVehicleDriving;
    GLink* link = VehicleDriving::castRoadToGLink(mpStartRoad);
    GLane* lane = nullptr;
    if (link && driver) {
        for (GLane* candidate : link->mlGLane) {
            if (candidate->number() == laneNumber)
                lane = candidate;
        }
    }
    QPointF point;
    int k = 0;
    if (lane && lane->getPointAndIndexByDist(dist, point, k)) {
        GLane* before = driver->roadAndSegm().mpLane;
        driver->mLaneNumber = laneNumber;
        driver->mX = point.x();
        driver->mY = point.y();
        driver->mLastX = point.x();
        driver->mLastY = point.y();
        driver->setCurrDistanceInRoad(dist, UnitOfMeasure::Default);
        driver->setVehiDrivDistance(dist, UnitOfMeasure::Default);
        driver->setGLane();
        driver->setCurrDistanceInSegment(dist - lengthBefore(lane, k), UnitOfMeasure::Default);
        driver->setSegmentIndex(k);
        driver->mbTakeRoadAngle = true;
        RoadAndSegmIndex position = driver->roadAndSegm();
        driver->calcAngle(position);
        driver->mV3z = heightOn(lane, link->mpLink, k, driver->mCurrDistanceInSegment);
        mfDrawX = float(point.x());
        mfDrawY = float(point.y());
        gVehicleSupervisor.markLaneChanged(before);
        gVehicleSupervisor.markLaneChanged(lane);
    }
    initSpeed(speed, UnitOfMeasure::Default);
}

void GVehicle::initLaneConnector(int fromLaneNumber, int toLaneNumber, double dist, double second, UnitOfMeasure unit)
{
    using namespace GVehicleLocal;
    Q_UNUSED(second);
    mnIndexInLane = -1;
    mnIndexInVirtual = -1;
    if (unit == UnitOfMeasure::Metric)
        dist = EngineUnits::m(dist);
    VehicleDriving* driver = mpVehicleDriving;
    if (!driver)
        return;
    GConnector* connector = VehicleDriving::castRoadToGConnector(driver->roadAndSegm().mpRoad);
    if (!connector)
        return;
    GLaneConnector* chosen = nullptr;
    for (GLaneConnector* lc : connector->mlGLaneConnector) {
        if (lc->mpFromGLane && lc->mpToGLane && lc->mpFromGLane->number() == fromLaneNumber
            && lc->mpToGLane->number() == toLaneNumber) {
            chosen = lc;
            break;
        }
    }
    QPointF point;
    int k = 0;
    if (!chosen || !chosen->getPointAndIndexByDist(dist, point, k))
        return;
    driver->mLaneNumber = fromLaneNumber;
    driver->setRoadAndLaneConnector(connector, chosen, k, true);
    driver->mX = point.x();
    driver->mY = point.y();
    driver->mLastX = point.x();
    driver->mLastY = point.y();
    driver->setCurrDistanceInRoad(dist, UnitOfMeasure::Default);
    driver->setVehiDrivDistance(dist + driver->mVehiDrivDistance, UnitOfMeasure::Default);
    driver->setGLane();
    driver->setCurrDistanceInSegment(dist - lengthBefore(chosen, k), UnitOfMeasure::Default);
    driver->setSegmentIndex(k);
    driver->mbTakeRoadAngle = true;
    RoadAndSegmIndex position = driver->roadAndSegm();
    driver->calcAngle(position);
    driver->mV3z = heightOn(chosen, static_cast<const Link*>(nullptr), k, driver->mCurrDistanceInSegment);
    mfDrawX = float(point.x());
    mfDrawY = float(point.y());
}

IRouting* GVehicle::routing()
{
    return mpVehicleDriving ? mpVehicleDriving->routing() : nullptr;
}

QPointF GVehicle::pos(UnitOfMeasure unit)
{
    if (!mpVehicleDriving)
        return QPointF();
    const QPointF p(mpVehicleDriving->mX, mpVehicleDriving->mY);
    return unit == UnitOfMeasure::Metric ? p * EngineUnits::scale() : p;
}

double GVehicle::v3z()
{
    return mpVehicleDriving ? mpVehicleDriving->mV3z.load() : 0.0;
}

double GVehicle::acce(UnitOfMeasure unit)
{
    const double value = mpVehicleDriving ? mpVehicleDriving->mAcce.load() : 0.0;
    return unit == UnitOfMeasure::Metric ? value * EngineUnits::scale() : value;
}

double GVehicle::currSpeed(UnitOfMeasure unit)
{
    const double value = mpVehicleDriving ? mpVehicleDriving->mCurrSpeed.load() : 0.0;
    return unit == UnitOfMeasure::Metric ? value * EngineUnits::scale() : value;
}

double GVehicle::angle()
{
    return mpVehicleDriving ? mpVehicleDriving->mAngle.load() : 0.0;
}

bool GVehicle::isCommercialVehicle()
{
    return mpVehicle && mpVehicle->mVehicleType.commercialVehicle;
}

QPolygonF GVehicle::boundingPolygon()
{
    if (!mpVehicleDriving || !mpVehicle)
        return QPolygonF();
    // h: half the length along the heading (heading 0 points towards -y,
    // angles grow clockwise); p: half the width at right angles to it.
    QLineF along(QPointF(0, 0), QPointF(1, 0));
    along.setAngle(90.0 - mpVehicleDriving->mAngle);
    along.setLength(mpVehicle->mrLength / 2.0);
    const QPointF h = along.p2();
    QLineF back(h, QPointF(0, 0));
    back.setLength(mpVehicle->mrWidth / 2.0);
    back.setAngle(back.angle() - 90.0);
    const QPointF p = back.p2() - h;
    const QPointF centre(mpVehicleDriving->mX, mpVehicleDriving->mY);
    QPolygonF outline;
    outline << centre + h + p << centre - h + p << centre - h - p << centre + h - p;
    return outline;
}

// --- call periods ----------------------------------------------------------

#define GVEHICLE_SET_STEPS(hook, field)                                                                             \
    void GVehicle::setSteps_##hook(int period)                                                                      \
    {                                                                                                               \
        if (mpVehicleDriving)                                                                                       \
            mpVehicleDriving->mStepsPerCall.field = period;                                                         \
    }
GVEHICLE_SET_STEPS(beforeNextPoint, mnBeforeNextPoint)
GVEHICLE_SET_STEPS(nextPoint, mnNextPoint)
GVEHICLE_SET_STEPS(afterStep, mnAfterStep)
GVEHICLE_SET_STEPS(isStopDriving, mnIsStopDriving)
GVEHICLE_SET_STEPS(reCalcdesirSpeed, mnReCalcdesirSpeed)
GVEHICLE_SET_STEPS(calcMaxLimitedSpeed, mnCalcMaxLimitedSpeed)
GVEHICLE_SET_STEPS(calcLimitedLaneNumber, mnCalcLimitedLaneNumber)
GVEHICLE_SET_STEPS(calcSpeedLimitByLane, mnCalcSpeedLimitByLane)
GVEHICLE_SET_STEPS(calcChangeLaneSafeDist, mnCalcChangeLaneSafeDist)
GVEHICLE_SET_STEPS(reCalcToLeftLane, mnReCalcToLeftLane)
GVEHICLE_SET_STEPS(reCalcToRightLane, mnReCalcToRightLane)
GVEHICLE_SET_STEPS(reCalcToLeftFreely, mnReCalcToLeftFreely)
GVEHICLE_SET_STEPS(reCalcToRightFreely, mnReCalcToRightFreely)
GVEHICLE_SET_STEPS(afterCalcTracingType, mnAfterCalcTracingType)
GVEHICLE_SET_STEPS(beforeMergingToLane, mnBeforeMergingToLane)
GVEHICLE_SET_STEPS(reSetFollowingType, mnReSetFollowingType)
GVEHICLE_SET_STEPS(calcAcce, mnCalcAcce)
GVEHICLE_SET_STEPS(reSetAcce, mnReSetAcce)
GVEHICLE_SET_STEPS(reSetSpeed, mnReSetSpeed)
GVEHICLE_SET_STEPS(reCalcAngle, mnReCalcAngle)
GVEHICLE_SET_STEPS(recentTimeOfSpeedAndPos, mnRecentTimeOfSpeedAndPos)
GVEHICLE_SET_STEPS(travelOnChangingTrace, mnTravelOnChangingTrace)
GVEHICLE_SET_STEPS(leaveOffChangingTrace, mnLeaveOffChangingTrace)
GVEHICLE_SET_STEPS(beforeNextRoad, mnBeforeNextRoad)
#undef GVEHICLE_SET_STEPS
