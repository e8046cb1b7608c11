// Multi-network counterparts of the link, connector, connector-area and
// guide-arrow storage. The multi-network storage is not built yet: each call
// records why it failed and answers failure.
#include "VELK_DB/storage/DBTools_V6.h"

#include "VELK_DB/storage/DBTools.h"

namespace {

bool unavailable()
{
    DBTools::mlCallDbResult.append(
        CallDbResult(QString(), 0, QStringLiteral("multi-network storage is not available")));
    return false;
}

template <typename Record>
Record* unavailableRecord()
{
    unavailable();
    return nullptr;
}

} // namespace

bool DBTools_V6::insertLink(QSqlDatabase&, long, Link*, bool)
{
    return unavailable();
}

bool DBTools_V6::selectLinkIDs(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

Link* DBTools_V6::selectLinkByID(QSqlDatabase&, long, long)
{
    return unavailableRecord<Link>();
}

bool DBTools_V6::selectLinkType(QSqlDatabase&, long, QList<LinkType>&)
{
    return unavailable();
}

bool DBTools_V6::insertConnector(QSqlDatabase&, long, Connector*, bool)
{
    return unavailable();
}

bool DBTools_V6::selectConnectorIDs(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

Connector* DBTools_V6::selectConnectorByID(QSqlDatabase&, long, long)
{
    return unavailableRecord<Connector>();
}

bool DBTools_V6::insertConnectorArea(QSqlDatabase&, long, ConnectorArea*, bool)
{
    return unavailable();
}

bool DBTools_V6::selectConnectorAreaIDs(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

ConnectorArea* DBTools_V6::selectConnectorAreaByID(QSqlDatabase&, long, long)
{
    return unavailableRecord<ConnectorArea>();
}

bool DBTools_V6::insertGuideArrow(QSqlDatabase&, long, GuideArrow*, bool)
{
    return unavailable();
}

bool DBTools_V6::selectGuideArrowIDs(QSqlDatabase&, long, QList<long>&)
{
    return unavailable();
}

GuideArrow* DBTools_V6::selectGuideArrowByID(QSqlDatabase&, long, long)
{
    return unavailableRecord<GuideArrow>();
}
