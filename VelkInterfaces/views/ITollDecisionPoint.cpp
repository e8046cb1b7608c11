#include "VelkInterfaces/views/ITollDecisionPoint.h"

ITollDecisionPoint::~ITollDecisionPoint() = default;

long ITollDecisionPoint::id()
{
    return 0;
}

QString ITollDecisionPoint::name()
{
    return QString();
}

ILink* ITollDecisionPoint::link()
{
    return nullptr;
}

double ITollDecisionPoint::distance()
{
    return 0.0;
}

QList<ITollRouting*> ITollDecisionPoint::routings()
{
    return {};
}

QList<Online::TollStation::DynaTollDisInfo> ITollDecisionPoint::tollDisInfoList()
{
    return {};
}

void ITollDecisionPoint::updateTollDisInfoList(const QList<Online::TollStation::DynaTollDisInfo>& /*infos*/)
{}

QPolygonF ITollDecisionPoint::polygon()
{
    return QPolygonF();
}
