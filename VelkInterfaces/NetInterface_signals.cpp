#include "VelkInterfaces/NetInterface.h"

#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

ISignalPhase* NetInterface::createSignalPlanSignalPhase(ISignalPlan*, QString, QList<Online::ColorInterval>)
{
    return nullptr;
}

void NetInterface::removeSignalPhase(ISignalPlan*, long) {}

ISignalLamp* NetInterface::createSignalLamp(ISignalPhase*, QString, long, long, double)
{
    return nullptr;
}

bool NetInterface::removeSignalLamp(ISignalLamp*)
{
    return false;
}

ISignalLamp* NetInterface::createTrafficSignalLamp(ISignalController*, QString, long, long, double)
{
    return nullptr;
}

ISignalController* NetInterface::createSignalController(QString)
{
    return nullptr;
}

bool NetInterface::removeSignalController(ISignalController*)
{
    return false;
}

ISignalPlan* NetInterface::createSignalPlan(ISignalController*, QString, int, int, int, int)
{
    return nullptr;
}

bool NetInterface::removeSignalPlan(ISignalPlan*)
{
    return false;
}

bool NetInterface::removePhase(ISignalPhase*)
{
    return false;
}

void NetInterface::removeSignalPhaseFromLamp(int, ISignalLamp*) {}

void NetInterface::addSignalPhaseToLamp(int, ISignalLamp*) {}

void NetInterface::addCrossWalkSignalPhaseToLamp(int, ICrosswalkSignalLamp*) {}

void NetInterface::transferSignalPhase(ISignalPhase*, ISignalPhase*, ISignalLamp*) {}

IBusLine* NetInterface::createBusLine(QList<ILink*>)
{
    return nullptr;
}

bool NetInterface::removeBusLine(IBusLine*)
{
    return false;
}

IBusStation* NetInterface::createBusStation(ILane*, double, double, QString, UnitOfMeasure)
{
    return nullptr;
}

bool NetInterface::removeBusStation(IBusStation*)
{
    return false;
}

bool NetInterface::addBusStationToLine(IBusLine*, IBusStation*)
{
    return false;
}

bool NetInterface::removeBusStationFromLine(IBusLine*, IBusStation*)
{
    return false;
}

bool NetInterface::editBusStationBasicInformation(IBusLine*, IBusStation*, int, double, double, double)
{
    return false;
}

bool NetInterface::editBusStation(IBusLine*, IBusStation*, QList<Online::PassengerArrivings>)
{
    return false;
}

IReduceSpeedArea* NetInterface::createReduceSpeedArea(Online::DynaReduceSpeedAreaParam)
{
    return nullptr;
}

void NetInterface::removeReduceSpeedArea(IReduceSpeedArea*) {}

bool NetInterface::updateReduceSpeedArea(Online::DynaReduceSpeedAreaParam)
{
    return false;
}

QList<IReduceSpeedArea*> NetInterface::reduceSpeedAreas()
{
    return {};
}

IReduceSpeedArea* NetInterface::findReduceSpeedArea(long)
{
    return nullptr;
}

bool NetInterface::initSequence(QString)
{
    return true;
}

IRouting* NetInterface::shortestRouting(ILink*, ILink*)
{
    return nullptr;
}

IRouting* NetInterface::createRouting(QList<ILink*>)
{
    return nullptr;
}

double NetInterface::angleToItem(double)
{
    return 0.0;
}

void NetInterface::addCustomerItem(CustomerGraphicsObject*) {}

void NetInterface::removeCustomerItem(CustomerGraphicsObject*) {}

void NetInterface::buildNetGrid(double, UnitOfMeasure) {}

QList<ISection*> NetInterface::findSectionOn1Cell(QPointF, UnitOfMeasure)
{
    return {};
}

QList<ISection*> NetInterface::findSectionOn4Cell(QPointF, UnitOfMeasure)
{
    return {};
}

QList<ISection*> NetInterface::findSectionOn9Cell(QPointF, UnitOfMeasure)
{
    return {};
}

QList<Online::Location> NetInterface::locateOnSections(QPointF, QList<ISection*>, double, UnitOfMeasure)
{
    return {};
}

QList<Online::Location> NetInterface::locateOnCrid(QPointF, int, UnitOfMeasure)
{
    return {};
}

QRectF NetInterface::boundingRect()
{
    return {};
}

IRoadWorkZone* NetInterface::createRoadWorkZone(Online::DynaRoadWorkZoneParam, UnitOfMeasure)
{
    return nullptr;
}

bool NetInterface::updateRoadWorkZone(Online::DynaRoadWorkZoneParam, UnitOfMeasure)
{
    return false;
}

void NetInterface::removeRoadWorkZone(IRoadWorkZone*) {}

QList<IRoadWorkZone*> NetInterface::roadWorkZones()
{
    return {};
}

IRoadWorkZone* NetInterface::findRoadWorkZone(long)
{
    return nullptr;
}

IAccidentZone* NetInterface::createAccidentZone(Online::DynaAccidentZoneParam)
{
    return nullptr;
}

void NetInterface::removeAccidentZone(IAccidentZone*) {}

bool NetInterface::updateAccidentZone(Online::DynaAccidentZoneParam)
{
    return false;
}

QList<IAccidentZone*> NetInterface::accidentZones()
{
    return {};
}

IAccidentZone* NetInterface::findAccidentZone(long)
{
    return nullptr;
}

ILimitedZone* NetInterface::createLimitedZone(Online::DynaLimitedZoneParam, UnitOfMeasure)
{
    return nullptr;
}

bool NetInterface::updateLimitedZone(Online::DynaLimitedZoneParam, UnitOfMeasure)
{
    return false;
}

void NetInterface::removeLimitedZone(ILimitedZone*) {}

QList<ILimitedZone*> NetInterface::limitedZones()
{
    return {};
}

ILimitedZone* NetInterface::findLimitedZone(long)
{
    return nullptr;
}

void NetInterface::moveLinks(QList<ILink*>, QPointF, UnitOfMeasure) {}

IReconstruction* NetInterface::createReconstruction(Online::DynaReconstructionParam, UnitOfMeasure)
{
    return nullptr;
}

bool NetInterface::updateReconStruction(Online::DynaReconstructionParam, UnitOfMeasure)
{
    return false;
}

void NetInterface::removeReconstruction(IReconstruction*) {}

QList<IReconstruction*> NetInterface::reconstructions()
{
    return {};
}

IReconstruction* NetInterface::findReconstruction(long)
{
    return nullptr;
}

double NetInterface::reCalcPassagewayLength(Online::DynaReconstructionParam, UnitOfMeasure)
{
    return 0.0;
}
