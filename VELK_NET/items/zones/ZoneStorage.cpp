#include "VELK_NET/items/zones/ZoneStorage.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QDebug>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace ZoneStorage {

namespace {
constexpr long kFirstMultiNetworkVersion = 6;
}

bool isMultiNetwork(QSqlDatabase& db)
{
    return DBTools::selectDbVersion(db) >= kFirstMultiNetworkVersion;
}

void prepare(QSqlQuery& query, bool multiNetwork, const QString& sql, const QString& multiNetworkSql)
{
    query.prepare(multiNetwork ? multiNetworkSql : sql);
    if (multiNetwork)
        query.bindValue(QStringLiteral(":NetId"), qint64(gNet.id()));
}

bool exec(QSqlQuery& query)
{
    if (query.exec())
        return true;
    qDebug() << query.lastError().text();
    return false;
}

} // namespace ZoneStorage
