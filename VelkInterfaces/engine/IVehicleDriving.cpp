#include "VelkInterfaces/engine/IVehicleDriving.h"

IVehicleDriving::IVehicleDriving() = default;

IVehicleDriving::IVehicleDriving(const IVehicleDriving& other)
    : mpVehicle(other.mpVehicle)
{
}

IVehicleDriving& IVehicleDriving::operator=(const IVehicleDriving& other)
{
    mpVehicle = other.mpVehicle;
    return *this;
}

IVehicleDriving::~IVehicleDriving() = default;

IVehicle* IVehicleDriving::vehicle()
{
    return nullptr;
}

long IVehicleDriving::getRandomNumber()
{
    return 0;
}

bool IVehicleDriving::nextPoint()
{
    return false;
}

long IVehicleDriving::zeroSpeedInterval()
{
    return 0;
}

bool IVehicleDriving::isOnRouting()
{
    return false;
}

bool IVehicleDriving::isHavingDeciPointOnLink()
{
    return false;
}

void IVehicleDriving::stopVehicle() {}

int IVehicleDriving::followingType()
{
    return 1;
}

void IVehicleDriving::initTrace() {}

void IVehicleDriving::setTrace(QList<QPointF>&, UnitOfMeasure) {}

void IVehicleDriving::calcTraceLength() {}

int IVehicleDriving::tracingType()
{
    return 0;
}

void IVehicleDriving::setTracingType(int) {}

double IVehicleDriving::angle()
{
    return 0.0;
}

void IVehicleDriving::setAngle(double) {}

QVector3D IVehicleDriving::euler(bool)
{
    return {};
}

double IVehicleDriving::desirSpeed(UnitOfMeasure)
{
    return 72.0;
}

double IVehicleDriving::limitMaxSpeed(UnitOfMeasure)
{
    return 0.0;
}

double IVehicleDriving::limitMinSpeed(UnitOfMeasure)
{
    return 0.0;
}

ISection* IVehicleDriving::getCurrRoad()
{
    return nullptr;
}

ISection* IVehicleDriving::getNextRoad()
{
    return nullptr;
}

ISignalLamp* IVehicleDriving::getCurrSignalLamp()
{
    return nullptr;
}

int IVehicleDriving::differToTargetLaneNumber()
{
    return 0;
}

void IVehicleDriving::toLeftLane(bool) {}

void IVehicleDriving::toRightLane(bool) {}

int IVehicleDriving::laneNumber()
{
    return 0;
}

void IVehicleDriving::setLaneNumber(int) {}

void IVehicleDriving::setCurrDistanceInRoad(double, UnitOfMeasure) {}

double IVehicleDriving::currDistanceInRoad(UnitOfMeasure)
{
    return 0.0;
}

void IVehicleDriving::setCurrDistanceInSegment(double, UnitOfMeasure) {}

double IVehicleDriving::currDistanceInSegment(UnitOfMeasure)
{
    return 0.0;
}

void IVehicleDriving::setSegmentIndex(int) {}

void IVehicleDriving::setVehiDrivDistance(double, UnitOfMeasure) {}

double IVehicleDriving::getVehiDrivDistance(UnitOfMeasure)
{
    return 0.0;
}

void IVehicleDriving::setCurrDistanceInTrace(double, UnitOfMeasure) {}

void IVehicleDriving::setIndexOfSegmInTrace(int) {}

void IVehicleDriving::setChangingTracingType(bool) {}

double IVehicleDriving::currDistance(UnitOfMeasure)
{
    return 0.0;
}

void IVehicleDriving::setX(double, UnitOfMeasure) {}

void IVehicleDriving::setY(double, UnitOfMeasure) {}

void IVehicleDriving::setV3z(double, UnitOfMeasure) {}

void IVehicleDriving::setFollowingType(int, int, IVehicle*) {}

IVehicle* IVehicleDriving::getVehicleNegotiated()
{
    return nullptr;
}

QList<QPointF> IVehicleDriving::changingTrace(UnitOfMeasure)
{
    return {};
}

double IVehicleDriving::changingTraceLength(UnitOfMeasure)
{
    return 0.0;
}

double IVehicleDriving::distToStartPoint(bool, bool, UnitOfMeasure)
{
    return 0.0;
}

double IVehicleDriving::distToEndpoint(bool, bool, UnitOfMeasure)
{
    return 0.0;
}

bool IVehicleDriving::setRouting(IRouting*)
{
    return false;
}

IRouting* IVehicleDriving::routing()
{
    return nullptr;
}

bool IVehicleDriving::moveToLane(ILane*, double, UnitOfMeasure)
{
    return false;
}

bool IVehicleDriving::moveToLaneConnector(ILaneConnector*, double, UnitOfMeasure)
{
    return false;
}

bool IVehicleDriving::move(ILaneObject*, double, UnitOfMeasure)
{
    return false;
}

double IVehicleDriving::safeTimeInterval()
{
    return 0.0;
}

double IVehicleDriving::stoppingDistance()
{
    return 0.0;
}

void IVehicleDriving::setSafeTimeInterval(double) {}

void IVehicleDriving::setStoppingDistance(double) {}

bool IVehicleDriving::isFirstVehi(bool)
{
    return false;
}

double IVehicleDriving::distToRoadStart(bool)
{
    return 0.0;
}

double IVehicleDriving::distToRoadEnd(bool)
{
    return 0.0;
}
