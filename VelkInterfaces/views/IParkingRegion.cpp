#include "VelkInterfaces/views/IParkingRegion.h"

IParkingRegion::~IParkingRegion() = default;

long IParkingRegion::id() const
{
    return 0;
}

QString IParkingRegion::name()
{
    return QString();
}

void IParkingRegion::setName(const QString& /*name*/)
{}

QList<IParkingStall*> IParkingRegion::parkingStalls()
{
    return {};
}

Online::ParkingLot::DynaParkingRegion IParkingRegion::dynaParkingRegion()
{
    return Online::ParkingLot::DynaParkingRegion();
}

QPolygonF IParkingRegion::polygon()
{
    return QPolygonF();
}
