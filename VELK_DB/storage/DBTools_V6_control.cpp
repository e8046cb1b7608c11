// Multi-network counterparts of the signal, route, demand and bus storage.
// Networks that share one database are not served yet: every call records the
// failure and answers failure, so a caller never mistakes it for an empty network.
#include "VELK_DB/storage/DBTools_V6.h"

#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleConsDetail.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QHash>

namespace {

void recordUnavailable()
{
    DBTools::mlCallDbResult.append(
        CallDbResult(QString(), 0, QStringLiteral("multi-network storage is not available")));
}

template <typename T>
T unavailable(T answer)
{
    recordUnavailable();
    return answer;
}

} // namespace

bool DBTools_V6::insertTrafficLight(QSqlDatabase&, long, SignalController*, bool)
{
    return unavailable(false);
}

bool DBTools_V6::insertSignalLamp(QSqlDatabase&, long, SignalLamp*, bool)
{
    return unavailable(false);
}

bool DBTools_V6::insertCrossWalkTrafficLight(QSqlDatabase&, long, CrossWalkSignalLamp*, bool)
{
    return unavailable(false);
}

bool DBTools_V6::selectTrafficLights(QSqlDatabase&, long, QList<long>&)
{
    return unavailable(false);
}

bool DBTools_V6::selectSignalGroupIDs(QSqlDatabase&, long, QList<long>&)
{
    return unavailable(false);
}

bool DBTools_V6::selectSignalLampIDs(QSqlDatabase&, long, QList<long>&)
{
    return unavailable(false);
}

bool DBTools_V6::selectCrossWalkTrafficLightIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable(false);
}

SignalController* DBTools_V6::selectTrafficLightByID(QSqlDatabase&, long, long)
{
    return unavailable<SignalController*>(nullptr);
}

SignalLamp* DBTools_V6::selectSignalLampByID(QSqlDatabase&, long, long)
{
    return unavailable<SignalLamp*>(nullptr);
}

CrossWalkSignalLamp* DBTools_V6::selectCrossWalkTrafficLight(QSqlDatabase&, long, long)
{
    return unavailable<CrossWalkSignalLamp*>(nullptr);
}

bool DBTools_V6::insertDecisionPoint(QSqlDatabase&, long, DecisionPoint*, bool)
{
    return unavailable(false);
}

bool DBTools_V6::insertRoutingLaneConnector(QSqlDatabase&, long, long, long, long, long, bool)
{
    return unavailable(false);
}

bool DBTools_V6::selectDecisionPointIDs(QSqlDatabase&, long, QList<long>&)
{
    return unavailable(false);
}

DecisionPoint* DBTools_V6::selectDecisionPointByID(QSqlDatabase&, long, long)
{
    return unavailable<DecisionPoint*>(nullptr);
}

bool DBTools_V6::selectRoutingIDs(QSqlDatabase&, long, long, QList<long>&)
{
    return unavailable(false);
}

Routing* DBTools_V6::selectRoutingByID(QSqlDatabase&, long, long)
{
    return unavailable<Routing*>(nullptr);
}

bool DBTools_V6::selectRoutingPartitionByID(QSqlDatabase&, long, QList<RoutingFLowRatio*>&, long)
{
    return unavailable(false);
}

QList<LCStruct*> DBTools_V6::selectRoutingLaneConnector(QSqlDatabase&, long, long, long)
{
    return unavailable(QList<LCStruct*>());
}

bool DBTools_V6::insertVehicleType(QSqlDatabase&, long, VehicleType, bool)
{
    return unavailable(false);
}

bool DBTools_V6::insertVehicleConstitutent(QSqlDatabase&, long, VehicleComposition, bool)
{
    return unavailable(false);
}

bool DBTools_V6::insertVehicleConsDetail(QSqlDatabase&, long, VehicleConsDetail, bool)
{
    return unavailable(false);
}

bool DBTools_V6::insertDeparturePoint(QSqlDatabase&, long, DeparturePoint, bool)
{
    return unavailable(false);
}

bool DBTools_V6::selectVehicleType(QSqlDatabase&, long, QHash<long, VehicleType>&)
{
    return unavailable(false);
}

bool DBTools_V6::selectVehicleConstitutent(QSqlDatabase&, long, QHash<long, VehicleComposition>&)
{
    return unavailable(false);
}

VehicleComposition DBTools_V6::selectVehicleComposition(QSqlDatabase&, long, long)
{
    return unavailable(VehicleComposition());
}

QList<VehicleConsDetail> DBTools_V6::selectVehicleConsDetail(QSqlDatabase&, long, long)
{
    return unavailable(QList<VehicleConsDetail>());
}

bool DBTools_V6::selectDeparturePointIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable(false);
}

DeparturePoint* DBTools_V6::selectDeparturePoint(QSqlDatabase&, long, QHash<long, VehicleComposition>&, long)
{
    return unavailable<DeparturePoint*>(nullptr);
}

bool DBTools_V6::insertBusLine(QSqlDatabase&, long, BusLine*, bool)
{
    return unavailable(false);
}

bool DBTools_V6::insertBusStation(QSqlDatabase&, long, BusStation*, bool)
{
    return unavailable(false);
}

BusLine* DBTools_V6::selectBusLine(QSqlDatabase&, long, long)
{
    return unavailable<BusLine*>(nullptr);
}

bool DBTools_V6::selectBusLineIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable(false);
}

BusStation* DBTools_V6::selectBusStation(QSqlDatabase&, long, long)
{
    return unavailable<BusStation*>(nullptr);
}

bool DBTools_V6::selectBusStationIds(QSqlDatabase&, long, QList<long>&)
{
    return unavailable(false);
}
