#include "VelkInterfaces/views/IRoadNet.h"

IRoadNet::~IRoadNet() = default;

long IRoadNet::id()
{
    return 0;
}

QString IRoadNet::netName()
{
    return QString();
}

QString IRoadNet::url()
{
    return QString();
}

QString IRoadNet::type()
{
    return QStringLiteral("QUOREL");
}

QString IRoadNet::bkgUrl()
{
    return QString();
}

QString IRoadNet::explain()
{
    return QString();
}

QJsonObject IRoadNet::otherAttrs()
{
    return QJsonObject();
}

QPointF IRoadNet::centerPoint(UnitOfMeasure /*unit*/)
{
    return QPointF(0.0, 0.0);
}
