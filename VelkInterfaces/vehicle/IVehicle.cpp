#include "VelkInterfaces/vehicle/IVehicle.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

IVehicle::IVehicle() = default;

IVehicle::IVehicle(const IVehicle&) {}

IVehicle& IVehicle::operator=(const IVehicle&)
{
    return *this;
}

IVehicle::~IVehicle() = default;

long IVehicle::id()
{
    return 0;
}

void IVehicle::setId(long) {}

QString IVehicle::name()
{
    return {};
}

double IVehicle::length(UnitOfMeasure)
{
    return 0.0;
}

void IVehicle::setLength(double, bool, UnitOfMeasure) {}

double IVehicle::width()
{
    return 0.0;
}

QString IVehicle::color()
{
    return QStringLiteral("#FFFFFF");
}

void IVehicle::setColor(QString) {}

void IVehicle::setVehiType(int) {}

double IVehicle::simuTimeOnCreate()
{
    return 0.0;
}

long IVehicle::simuTimeOnStop()
{
    return 0;
}

double IVehicle::desirSpeed()
{
    return 22.22222222222222;
}

void IVehicle::setDesirSpeed(double) {}

double IVehicle::maxSpeed()
{
    return 22.22222222222222;
}

void IVehicle::setMaxSpeed(double) {}

double IVehicle::maxAcce()
{
    return 5.0;
}

void IVehicle::setMaxAcce(double) {}

double IVehicle::maxDece()
{
    return 7.5;
}

void IVehicle::setMaxDece(double) {}

double IVehicle::limitMaxSpeed(UnitOfMeasure)
{
    return 72.0;
}

double IVehicle::limitMinSpeed(UnitOfMeasure)
{
    return 36.0;
}

double IVehicle::desirAcce()
{
    return 0.0;
}

void IVehicle::setDesirAcce(double) {}

double IVehicle::desireDece()
{
    return 0.0;
}

void IVehicle::setDesireDece(double) {}

ILink* IVehicle::startLink()
{
    return nullptr;
}

long IVehicle::startSimuTime()
{
    return 0;
}

void* IVehicle::road()
{
    return nullptr;
}

long IVehicle::roadId()
{
    return 0;
}

ISection* IVehicle::section()
{
    return nullptr;
}

bool IVehicle::roadIsLink()
{
    return true;
}

QString IVehicle::roadName()
{
    return {};
}

ILaneObject* IVehicle::laneObj()
{
    return nullptr;
}

long IVehicle::laneId()
{
    return 0;
}

long IVehicle::toLaneId()
{
    return -1;
}

ILane* IVehicle::lane()
{
    return nullptr;
}

ILane* IVehicle::toLane()
{
    return nullptr;
}

ILaneConnector* IVehicle::laneConnector()
{
    return nullptr;
}

int IVehicle::segmIndex()
{
    return 0;
}

long IVehicle::currBatchNumber()
{
    return 0;
}

int IVehicle::roadType()
{
    return 0;
}

QList<QPointF> IVehicle::lLaneObjectVertex(UnitOfMeasure)
{
    return {};
}

long IVehicle::vehicleTypeCode()
{
    return 1;
}

QString IVehicle::vehicleTypeName()
{
    // Built once, on first use, so that an installed translation applies.
    static const QString defaultName = QCoreApplication::translate("IVehicle", "小客车");
    return defaultName;
}

IVehicleDriving* IVehicle::vehicleDriving()
{
    return nullptr;
}

void IVehicle::driving() {}

double IVehicle::initSpeed(double, UnitOfMeasure)
{
    return 36.0;
}

void IVehicle::initLane(int, double, double, UnitOfMeasure) {}

void IVehicle::initLaneConnector(int, int, double, double, UnitOfMeasure) {}

void IVehicle::useCache(bool) {}

IRouting* IVehicle::routing()
{
    return nullptr;
}

QPointF IVehicle::pos(UnitOfMeasure)
{
    return {};
}

double IVehicle::zValue(UnitOfMeasure)
{
    return 0.0;
}

double IVehicle::v3z()
{
    return 0.0;
}

double IVehicle::acce(UnitOfMeasure)
{
    return 0.0;
}

double IVehicle::currSpeed(UnitOfMeasure)
{
    return 36.0;
}

double IVehicle::angle()
{
    return 0.0;
}

QPicture IVehicle::picture()
{
    return QPicture();
}

bool IVehicle::isStarted()
{
    return false;
}

IVehicle* IVehicle::vehicleFront()
{
    return nullptr;
}

IVehicle* IVehicle::vehicleRear()
{
    return nullptr;
}

IVehicle* IVehicle::vehicleLFront()
{
    return nullptr;
}

IVehicle* IVehicle::vehicleLRear()
{
    return nullptr;
}

IVehicle* IVehicle::vehicleRFront()
{
    return nullptr;
}

IVehicle* IVehicle::vehicleRRear()
{
    return nullptr;
}

double IVehicle::vehiDistFront(UnitOfMeasure)
{
    return 1000.0;
}

double IVehicle::vehiSpeedFront(UnitOfMeasure)
{
    return 120.0;
}

double IVehicle::vehiDistRear(UnitOfMeasure)
{
    return 1000.0;
}

double IVehicle::vehiSpeedRear(UnitOfMeasure)
{
    return 0.0;
}

double IVehicle::vehiHeadwayFront(UnitOfMeasure)
{
    return 3600.0;
}

double IVehicle::vehiHeadwaytoRear(UnitOfMeasure)
{
    return 3600.0;
}

double IVehicle::vehiDistLLaneFront(UnitOfMeasure)
{
    return 3600.0;
}

double IVehicle::vehiSpeedLLaneFront(UnitOfMeasure)
{
    return 120.0;
}

double IVehicle::vehiDistLLaneRear(UnitOfMeasure)
{
    return 1000.0;
}

double IVehicle::vehiSpeedLLaneRear(UnitOfMeasure)
{
    return 0.0;
}

double IVehicle::vehiDistRLaneFront(UnitOfMeasure)
{
    return 1000.0;
}

double IVehicle::vehiSpeedRLaneFront(UnitOfMeasure)
{
    return 120.0;
}

double IVehicle::vehiDistRLaneRear(UnitOfMeasure)
{
    return 1000.0;
}

double IVehicle::vehiSpeedRLaneRear(UnitOfMeasure)
{
    return 0.0;
}

QPolygonF IVehicle::boundingPolygon()
{
    return {};
}

bool IVehicle::isCommercialVehicle()
{
    return false;
}

int IVehicle::maxPassengerCapacity()
{
    return 1;
}

int IVehicle::passengerCount()
{
    return 1;
}

int IVehicle::availableSeatCount()
{
    // Follows an implementation's own capacity and count; 0 with the defaults.
    return freeSeatCount(maxPassengerCapacity(), passengerCount());
}

int IVehicle::boardPassengers(int)
{
    return 0;
}

int IVehicle::alightPassengers(int)
{
    return 0;
}

bool IVehicle::isHookedUp()
{
    return false;
}

void IVehicle::setHookedUp(bool) {}

void IVehicle::setTag(long) {}

long IVehicle::tag()
{
    return 0;
}

void IVehicle::setTextTag(QString) {}

QString IVehicle::textTag()
{
    return {};
}

void IVehicle::setDynaInfo(void*) {}

void* IVehicle::dynaInfo()
{
    return nullptr;
}

void IVehicle::setJsonInfo(QJsonObject) {}

QJsonObject IVehicle::jsonInfo()
{
    return {};
}

QVariant IVehicle::jsonProperty(QString)
{
    return {};
}

void IVehicle::setJsonProperty(QString, QVariant) {}

QVariant IVehicle::otherProperty(int)
{
    return {};
}

void IVehicle::setOtherProperty(int, QVariant) {}

void IVehicle::setIsPermitForVehicleDraw(bool) {}

void IVehicle::setAgent(IAgent*) {}

IAgent* IVehicle::getAgent()
{
    return nullptr;
}

void IVehicle::setSteps_beforeNextPoint(int) {}

void IVehicle::setSteps_nextPoint(int) {}

void IVehicle::setSteps_afterStep(int) {}

void IVehicle::setSteps_isStopDriving(int) {}

void IVehicle::setSteps_judgeIfOnTargetLane(int) {}

void IVehicle::setSteps_reCalcdesirSpeed(int) {}

void IVehicle::setSteps_calcMaxLimitedSpeed(int) {}

void IVehicle::setSteps_calcLimitedLaneNumber(int) {}

void IVehicle::setSteps_calcSpeedLimitByLane(int) {}

void IVehicle::setSteps_calcDistToEventObj(int) {}

void IVehicle::setSteps_calcChangeLaneSafeDist(int) {}

void IVehicle::setSteps_reCalcToLeftLane(int) {}

void IVehicle::setSteps_reCalcToRightLane(int) {}

void IVehicle::setSteps_reCalcToLeftFreely(int) {}

void IVehicle::setSteps_reCalcToRightFreely(int) {}

void IVehicle::setSteps_afterCalcTracingType(int) {}

void IVehicle::setSteps_beforeMergingToLane(int) {}

void IVehicle::setSteps_reSetFollowingType(int) {}

void IVehicle::setSteps_calcAcce(int) {}

void IVehicle::setSteps_reSetAcce(int) {}

void IVehicle::setSteps_reSetSpeed(int) {}

void IVehicle::setSteps_reCalcAngle(int) {}

void IVehicle::setSteps_recentTimeOfSpeedAndPos(int) {}

void IVehicle::setSteps_travelOnChangingTrace(int) {}

void IVehicle::setSteps_leaveOffChangingTrace(int) {}

void IVehicle::setSteps_beforeNextRoad(int) {}

int IVehicle::freeSeatCount(int capacity, int onBoard)
{
    return std::max(0, capacity - onBoard);
}

int IVehicle::boardingCount(int capacity, int onBoard, int requested)
{
    // A negative request would take people off through the boarding door.
    if (requested <= 0)
        return 0;
    return std::min(requested, freeSeatCount(capacity, onBoard));
}

int IVehicle::alightingCount(int onBoard, int requested)
{
    // A negative request would add people; with only the driver aboard nobody leaves.
    if (requested <= 0 || onBoard <= 1)
        return 0;
    return std::min(requested, onBoard - 1);
}
