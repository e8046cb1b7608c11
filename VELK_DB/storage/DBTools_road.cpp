// Storage operations used by the network, link, lane and connector records.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/storage/DBTools_V6.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

namespace {
constexpr int kFirstMultiNetworkVersion = 6;
}

bool DBTools::getIDByTableName(QSqlDatabase& db, QString tableName, long& id)
{
    if (!DBTools_V6::isIdTable(tableName))
        return false;
    if (dbVer() >= kFirstMultiNetworkVersion)
        return DBTools_V6::getIDByTableName(db, gNet.netId, tableName, id);
    if (tableName == QLatin1String("LaneConnector")) {
        id = LaneConnector::nextId();
        return true;
    }
    if (mDbDriver == QLatin1String("QPSQL"))
        return DBTools_V6::nextSequenceId(db, tableName, id);
    if (mDbDriver != QLatin1String("QSQLITE"))
        return true; // kept as designed: other drivers leave the id as it is
    return DBTools_V6::drawStoredId(db, gNet.netId, tableName, false, id);
}

QByteArray DBTools::selectBackgroundMap(QSqlDatabase& db, long netId)
{
    QSqlQuery query(db);
    if (dbVer() >= kFirstMultiNetworkVersion) {
        query.prepare(QStringLiteral("select backgroundMap from Configuration where NetId = :netId"));
        query.bindValue(QStringLiteral(":netId"), qlonglong(netId));
    } else {
        query.prepare(QStringLiteral("select backgroundMap from Configuration"));
    }
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}
