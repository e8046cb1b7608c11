#include "VELK_DB/storage/DBTools.h"

QSqlDatabase gDB;

QString DBTools::mDbDriver = QStringLiteral("QSQLITE");
QList<CallDbResult> DBTools::mlCallDbResult;
int DBTools::mDbVer = 2;

DBTools::DBTools()
    : QObject(nullptr)
{
}

DBTools::~DBTools() = default;

int DBTools::dbVer()
{
    return mDbVer;
}

void DBTools::setDbVersion(int version)
{
    mDbVer = version;
}
