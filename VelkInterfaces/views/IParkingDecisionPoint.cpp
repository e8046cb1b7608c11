#include "VelkInterfaces/views/IParkingDecisionPoint.h"

IParkingDecisionPoint::~IParkingDecisionPoint() = default;

long IParkingDecisionPoint::id()
{
    return 0;
}

QString IParkingDecisionPoint::name()
{
    return QString();
}

ILink* IParkingDecisionPoint::link()
{
    return nullptr;
}

double IParkingDecisionPoint::distance()
{
    return 0.0;
}

QList<IParkingRouting*> IParkingDecisionPoint::routings()
{
    return {};
}

bool IParkingDecisionPoint::updateParkDisInfo(const QList<Online::ParkingLot::DynaParkDisInfo>& /*infos*/)
{
    return false;
}

QList<Online::ParkingLot::DynaParkDisInfo> IParkingDecisionPoint::parkDisInfoList()
{
    return {};
}

QPolygonF IParkingDecisionPoint::polygon()
{
    return QPolygonF();
}
