#include "VelkInterfaces/NetInterface.h"

#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/records/_Connector.h"
#include "VelkInterfaces/records/_DecisionPoint.h"
#include "VelkInterfaces/records/_Lane.h"
#include "VelkInterfaces/records/_Link.h"
#include "VelkInterfaces/records/_RoutingFLowRatio.h"
#include "VelkInterfaces/records/_VehicleDrivInfoCollector.h"
#include "VelkInterfaces/records/_VehicleQueueCounter.h"
#include "VelkInterfaces/records/_VehicleType.h"
#include <QtCore/QJsonObject>
#include <QtCore/QPointF>
#include <QtGui/QVector3D>

QList<IDispatchPoint*> NetInterface::dispatchPoints()
{
    return {};
}

IDispatchPoint* NetInterface::findDispatchPoint(long)
{
    return nullptr;
}

QList<IDecisionPoint*> NetInterface::decisionPoints()
{
    return {};
}

IDecisionPoint* NetInterface::findDecisionPoint(long)
{
    return nullptr;
}

QList<IVehicleDrivInfoCollector*> NetInterface::vehiInfoCollectors()
{
    return {};
}

IVehicleDrivInfoCollector* NetInterface::findVehiInfoCollector(long)
{
    return nullptr;
}

QList<IVehicleQueueCounter*> NetInterface::vehiQueueCounters()
{
    return {};
}

IVehicleQueueCounter* NetInterface::findVehiQueueCounter(long)
{
    return nullptr;
}

QList<IVehicleTravelDetector*> NetInterface::vehiTravelDetectors()
{
    return {};
}

IVehicleTravelDetector* NetInterface::findVehiTravelDetector(long)
{
    return nullptr;
}

IRouting* NetInterface::findRouting(long)
{
    return nullptr;
}

QList<IBusLine*> NetInterface::buslines()
{
    return {};
}

IBusLine* NetInterface::findBusline(long)
{
    return nullptr;
}

IBusLine* NetInterface::findBuslineByFirstLinkId(long)
{
    return nullptr;
}

QList<IBusStation*> NetInterface::busStations()
{
    return {};
}

IBusStation* NetInterface::findBusStation(long)
{
    return nullptr;
}

QList<IBusStationLine*> NetInterface::findBusStationLineByStationId(long)
{
    return {};
}

QList<IConnectorArea*> NetInterface::allConnectorArea()
{
    return {};
}

QList<QPointF> NetInterface::laneCenterPoints(long, UnitOfMeasure)
{
    return {};
}

QList<QPointF> NetInterface::linkCenterPoints(long, UnitOfMeasure)
{
    return {};
}

bool NetInterface::judgeLinkToCross(long)
{
    return false;
}

QList<Online::CrossPoint> NetInterface::crossPoints(ILaneConnector*)
{
    return {};
}

long NetInterface::getIDByItemName(QString)
{
    return 0;
}

IRoadNet* NetInterface::netAttrs()
{
    return nullptr;
}

IRoadNet* NetInterface::setNetAttrs(QString, QString, QPointF, QString, QJsonObject, UnitOfMeasure)
{
    return nullptr;
}

bool NetInterface::createEmptyNetFile(QString, long)
{
    return false;
}

ILink* NetInterface::createLink(QList<QPointF>, int, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

ILink* NetInterface::createLink3D(QList<QVector3D>, int, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

ILink* NetInterface::createLinkWithLaneWidth(QList<QPointF>, QList<double>, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

ILink* NetInterface::createLinkWithLanesWidth(QList<QPointF>, QList<double>, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

ILink* NetInterface::createLink3DWithLanesWidth(QList<QVector3D>, QList<double>, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

ILink* NetInterface::createLink3DWithLaneWidth(QList<QVector3D>, QList<double>, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

ILink* NetInterface::createLink3DWithLanePoints(QList<QVector3D>, QList<QMap<QString, QList<QVector3D>>>, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

ILink* NetInterface::createLink3DWithLanePointsAndAttrs(QList<QVector3D>, QList<QMap<QString, QList<QVector3D>>>, QList<QString>, QList<QJsonObject>, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

void NetInterface::removeLink(ILink*) {}

ILink* NetInterface::updateLink(_Link, QList<_Lane>, QList<QPointF>, UnitOfMeasure)
{
    return nullptr;
}

void NetInterface::updateLinkV3z(ILink*, QList<double>, UnitOfMeasure) {}

void NetInterface::updateLink3DWithPoints(ILink*, QList<QVector3D>, UnitOfMeasure) {}

void NetInterface::updateLinkAndLane3DWithPoints(ILink*, QList<QVector3D>, QList<QMap<QString, QList<QVector3D>>>, UnitOfMeasure) {}

IConnector* NetInterface::createConnector(long, long, QList<int>, QList<int>, QString, bool)
{
    return nullptr;
}

IConnector* NetInterface::createConnector3DWithPoints(long, long, QList<int>, QList<int>, QList<QMap<QString, QList<QVector3D>>>, QString, bool, UnitOfMeasure)
{
    return nullptr;
}

void NetInterface::removeConnector(IConnector*) {}

IConnector* NetInterface::updateConnector(_Connector)
{
    return nullptr;
}

ILaneConnector* NetInterface::createLaneConnector(IConnector*, long, long)
{
    return nullptr;
}

bool NetInterface::removeLaneConnector(ILaneConnector*)
{
    return false;
}

IGuidArrow* NetInterface::createGuidArrow(ILane*, double, double, Online::GuideArrowType, UnitOfMeasure)
{
    return nullptr;
}

void NetInterface::removeGuidArrow(IGuidArrow*) {}

IDispatchPoint* NetInterface::createDispatchPoint(ILink*, QString, bool)
{
    return nullptr;
}

bool NetInterface::removeDispatchPoint(IDispatchPoint*)
{
    return false;
}

QList<_VehicleType> NetInterface::vehicleTypes()
{
    return {};
}

bool NetInterface::createVehicleType(_VehicleType)
{
    return false;
}

long NetInterface::createVehicleComposition(QString, QList<Online::VehiComposition>)
{
    return 0;
}

bool NetInterface::updateVehicleComposition(long, QList<Online::VehiComposition>)
{
    return false;
}

bool NetInterface::removeVehicleComposition(long)
{
    return false;
}

IDecisionPoint* NetInterface::createDecisionPoint(ILink*, double, QString, UnitOfMeasure)
{
    return nullptr;
}

bool NetInterface::removeDecisionPoint(IDecisionPoint*)
{
    return false;
}

IRouting* NetInterface::createDeciRouting(IDecisionPoint*, QList<ILink*>)
{
    return nullptr;
}

bool NetInterface::removeDeciRouting(IDecisionPoint*, IRouting*)
{
    return false;
}

IDecisionPoint* NetInterface::updateDecipointPoint(_DecisionPoint, QList<_RoutingFLowRatio>)
{
    return nullptr;
}

bool NetInterface::updateRouting(IRouting*, QList<ILink*>)
{
    return false;
}

bool NetInterface::updateRoutingLaneConnector(IRouting*, IConnector*, QList<long>, QList<long>)
{
    return false;
}

IVehicleDrivInfoCollector* NetInterface::createVehiCollectorOnLink(ILane*, double, UnitOfMeasure)
{
    return nullptr;
}

IVehicleDrivInfoCollector* NetInterface::createVehiCollectorOnConnector(ILaneConnector*, double, UnitOfMeasure)
{
    return nullptr;
}

IVehicleDrivInfoCollector* NetInterface::updateVehiCollector(_VehicleDrivInfoCollector)
{
    return nullptr;
}

bool NetInterface::removeVehiCollector(IVehicleDrivInfoCollector*)
{
    return false;
}

IVehicleQueueCounter* NetInterface::createVehiQueueCounterOnLink(ILane*, double, UnitOfMeasure)
{
    return nullptr;
}

IVehicleQueueCounter* NetInterface::createVehiQueueCounterOnConnector(ILaneConnector*, double, UnitOfMeasure)
{
    return nullptr;
}

IVehicleQueueCounter* NetInterface::updateVehiQueueCounter(_VehicleQueueCounter)
{
    return nullptr;
}

bool NetInterface::removeVehiQueueCounter(IVehicleQueueCounter*)
{
    return false;
}

QList<IVehicleTravelDetector*> NetInterface::createVehicleTravelDetector_link2link(ILink*, ILink*, double, double, UnitOfMeasure)
{
    return {};
}

QList<IVehicleTravelDetector*> NetInterface::createVehicleTravelDetector_link2conn(ILink*, ILaneConnector*, double, double, UnitOfMeasure)
{
    return {};
}

QList<IVehicleTravelDetector*> NetInterface::createVehicleTravelDetector_conn2link(ILaneConnector*, ILink*, double, double, UnitOfMeasure)
{
    return {};
}

QList<IVehicleTravelDetector*> NetInterface::createVehicleTravelDetector_conn2conn(ILaneConnector*, ILaneConnector*, double, double, UnitOfMeasure)
{
    return {};
}

bool NetInterface::removeVehicleTravelDetector(IVehicleTravelDetector*)
{
    return false;
}
