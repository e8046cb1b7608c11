#include "VelkInterfaces/model/IModelSimu.h"

IModelSimu::IModelSimu() = default;

IModelSimu::IModelSimu(const IModelSimu&) {}

IModelSimu& IModelSimu::operator=(const IModelSimu&)
{
    return *this;
}

IModelSimu::~IModelSimu() = default;

void IModelSimu::beforeStart(bool&) {}

void IModelSimu::afterStop() {}

void IModelSimu::afterOneStep() {}

void IModelSimu::afterStep(IVehicle*) {}

bool IModelSimu::calcAcce(IVehicle*, double&)
{
    return false;
}

bool IModelSimu::reSetAcce(IVehicle*, double&)
{
    return false;
}

bool IModelSimu::reSetSpeed(IVehicle*, double&)
{
    return false;
}

void IModelSimu::initVehicle(IVehicle*) {}

void IModelSimu::beforeNextPoint(IVehicle*, bool&) {}

ILaneConnector* IModelSimu::candidateLaneConnector(IVehicle*, ILaneConnector* chosen)
{
    return chosen;
}

void IModelSimu::beforeToLeftFreely(IVehicle*, bool&) {}

void IModelSimu::beforeToRightFreely(IVehicle*, bool&) {}

QList<int> IModelSimu::calcLimitedLaneNumber(IVehicle*)
{
    return {};
}

bool IModelSimu::calcChangeLaneSafeDist(IVehicle*, double&)
{
    return false;
}

void IModelSimu::writeSimuResult(QString) {}

bool IModelSimu::leaveOffChangingTrace(IVehicle*, double, double&)
{
    return false;
}

void IModelSimu::busArriving(IVehicle*, IBusStationLine*, int, int, int, int) {}

void IModelSimu::busOnLeaving(IVehicle*, IBusStationLine*) {}

bool IModelSimu::reCalcAngle(IVehicle*, double&)
{
    return false;
}

bool IModelSimu::shouldHookUpPedestrian(IVehicle*, long&)
{
    return false;
}

void IModelSimu::leaveForNextLaneObj(IVehicle*, ILaneObject*, ILaneObject*) {}

bool IModelSimu::beforeLeaveCurrRoad(IVehicle*, bool&)
{
    return false;
}

void IModelSimu::afterDistriRouting(IVehicle*, IDecisionPoint*, IRouting*) {}

void IModelSimu::duringOneStep() {}
