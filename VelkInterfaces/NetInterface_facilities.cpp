#include "VelkInterfaces/NetInterface.h"

#include "VelkInterfaces/online/OnlineFacilityRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointF>

namespace {

// The distribution records answered when nothing was stored: id -1 marks
// "no such distribution", whatever the record's own default id.
template <typename Distribution>
Distribution emptyTimeDistribution()
{
    Distribution distribution{};
    distribution.id = -1;
    return distribution;
}

} // namespace

QList<ITollLane*> NetInterface::tollLanes()
{
    return {};
}

QList<ITollDecisionPoint*> NetInterface::tollDecisionPoints()
{
    return {};
}

QList<IParkingRegion*> NetInterface::parkingRegions()
{
    return {};
}

QList<IParkingDecisionPoint*> NetInterface::parkingDecisionPoints()
{
    return {};
}

ITollLane* NetInterface::findTollLane(long)
{
    return nullptr;
}

ITollDecisionPoint* NetInterface::findTollDecisionPoint(long)
{
    return nullptr;
}

IParkingRegion* NetInterface::findParkingRegion(long)
{
    return nullptr;
}

IParkingDecisionPoint* NetInterface::findParkingDecisionPoint(long)
{
    return nullptr;
}

ITollRouting* NetInterface::findTollRouing(long)
{
    return nullptr;
}

IParkingRouting* NetInterface::findParkingRouing(long)
{
    return nullptr;
}

void NetInterface::removeTollLane(ITollLane*) {}

void NetInterface::removeTollDecisionPoint(ITollDecisionPoint*) {}

void NetInterface::removeParkingRegion(IParkingRegion*) {}

void NetInterface::removeParkingDecisionPoint(IParkingDecisionPoint*) {}

void NetInterface::removeTollRouting(ITollRouting*) {}

void NetInterface::removeParkingRouting(IParkingRouting*) {}

void NetInterface::removeTollLaneById(long) {}

void NetInterface::removeTollDecisionPointById(long) {}

void NetInterface::removeParkingRegionById(long) {}

void NetInterface::removeParkingDecisionPointById(long) {}

void NetInterface::removeTollRoutingById(long) {}

void NetInterface::removeParkingRoutingById(long) {}

ITollLane* NetInterface::createTollLane(const Online::TollStation::DynaTollLane&)
{
    return nullptr;
}

IParkingRegion* NetInterface::createParkingRegion(const Online::ParkingLot::DynaParkingRegion&)
{
    return nullptr;
}

ITollLane* NetInterface::updateTollLane(const Online::TollStation::DynaTollLane&)
{
    return nullptr;
}

IParkingRegion* NetInterface::updateParkingRegion(const Online::ParkingLot::DynaParkingRegion&)
{
    return nullptr;
}

ITollDecisionPoint* NetInterface::createTollDecisionPoint(ILink*, double, QString)
{
    return nullptr;
}

ITollRouting* NetInterface::createTollRouting(ITollDecisionPoint*, ITollLane*)
{
    return nullptr;
}

IParkingDecisionPoint* NetInterface::createParkingDecisionPoint(ILink*, double, QString)
{
    return nullptr;
}

IParkingRouting* NetInterface::createParkingRouting(IParkingDecisionPoint*, IParkingRegion*)
{
    return nullptr;
}

QList<Online::TollStation::DynaTollParkingTimeDis> NetInterface::tollParkingTimeDis()
{
    return {};
}

Online::TollStation::DynaTollParkingTimeDis NetInterface::createTollParkingTimeDis(const Online::TollStation::DynaTollParkingTimeDis&)
{
    return emptyTimeDistribution<Online::TollStation::DynaTollParkingTimeDis>();
}

void NetInterface::removeTollParkingTimeDis(long) {}

Online::TollStation::DynaTollParkingTimeDis NetInterface::updateTollParkingTimeDis(const Online::TollStation::DynaTollParkingTimeDis&)
{
    return emptyTimeDistribution<Online::TollStation::DynaTollParkingTimeDis>();
}

QList<Online::ParkingLot::DynaParkingTimeDis> NetInterface::parkingTimeDis()
{
    return {};
}

Online::ParkingLot::DynaParkingTimeDis NetInterface::createParkingTimeDis(const Online::ParkingLot::DynaParkingTimeDis&)
{
    return emptyTimeDistribution<Online::ParkingLot::DynaParkingTimeDis>();
}

void NetInterface::removeParkingTimeDis(long) {}

Online::ParkingLot::DynaParkingTimeDis NetInterface::updateParkingTimeDis(const Online::ParkingLot::DynaParkingTimeDis&)
{
    return emptyTimeDistribution<Online::ParkingLot::DynaParkingTimeDis>();
}

IJunction* NetInterface::createJunction(QPointF, QPointF, QString)
{
    return nullptr;
}

IJunction* NetInterface::findJunction(long)
{
    return nullptr;
}

QList<IJunction*> NetInterface::getAllJunctions()
{
    return {};
}

bool NetInterface::removeJunction(long)
{
    return false;
}

bool NetInterface::updateJunctionName(long, QString)
{
    return false;
}

Online::Junction::JunctionDetail NetInterface::getJunctionDetail(long)
{
    return Online::Junction::JunctionDetail();
}

QList<Online::Junction::JunctionDetail> NetInterface::getJunctionDetails(const QList<long>&)
{
    return {};
}

Online::CallResult NetInterface::updateJunctionTurnInfo(long, const QList<Online::Junction::TurnningBaseInfo>&)
{
    return Online::CallResult();
}

Online::CallResult NetInterface::updateJunctionSignalController(long, long)
{
    return Online::CallResult();
}

IEvaluateArea* NetInterface::createEvaluateArea(QPointF, QPointF, QString)
{
    return nullptr;
}

IEvaluateArea* NetInterface::findEvaluateArea(long)
{
    return nullptr;
}

QList<IEvaluateArea*> NetInterface::getAllEvaluateAreas()
{
    return {};
}

bool NetInterface::removeEvaluateArea(long)
{
    return false;
}

bool NetInterface::updateEvaluateAreaName(long, QString)
{
    return false;
}

QJsonObject NetInterface::getEmissionsConfig()
{
    return {};
}

bool NetInterface::updateEmissionsConfig(QJsonObject)
{
    return false;
}

QHash<QString, QHash<long, QVector<QPointF>>> NetInterface::getEmissions(QString)
{
    return {};
}

QHash<QString, QHash<QString, QVector<QPointF>>> NetInterface::getEmissionsByLane(QString)
{
    return {};
}

QJsonObject NetInterface::getEmissionsHeatMapData(long)
{
    return {};
}

QList<Online::Junction::FlowTimeInterval> NetInterface::getFlowTimeIntervals()
{
    return {};
}

Online::Junction::FlowTimeInterval NetInterface::addFlowTimeInterval()
{
    return Online::Junction::FlowTimeInterval();
}

bool NetInterface::deleteFlowTimeInterval(long)
{
    return false;
}

Online::Junction::FlowTimeInterval NetInterface::updateFlowTimeInterval(long, long, long)
{
    return Online::Junction::FlowTimeInterval();
}

QList<Online::Junction::FlowTurning> NetInterface::getJunctionFlows(long)
{
    return {};
}

bool NetInterface::updateFlow(long, long, long, long)
{
    return false;
}

bool NetInterface::updateFlowAlgorithmParams(double, double, double, long)
{
    return false;
}

QMap<QPair<long, long>, QVector<QList<ILink*>>> NetInterface::buildAndApplyPaths(long)
{
    return {};
}

void NetInterface::reSetDeciPoint() {}

void NetInterface::reSetLaneConnector(IRouting*) {}

QHash<long, QList<Online::Junction::FlowTurning>> NetInterface::calculateFlows()
{
    return {};
}

QString NetInterface::Recordvideo(QString)
{
    return {};
}

QString NetInterface::stopScreenRecording()
{
    return {};
}
