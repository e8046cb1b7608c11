// Multi-network counterparts of the id generator's give-back, the network
// record and settings, the driving-model parameters and the change log. The
// multi-network storage is not built yet: each call records why it failed
// and answers failure.
#include "VELK_DB/storage/DBTools_V6.h"

#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QPointF>

namespace {

bool unavailable()
{
    DBTools::mlCallDbResult.append(
        CallDbResult(QString(), 0, QStringLiteral("multi-network storage is not available")));
    return false;
}

} // namespace

bool DBTools_V6::setIDByTableName(QSqlDatabase&, long, QString, long)
{
    return unavailable();
}

bool DBTools_V6::insertNet(QSqlDatabase&, long, QString, QPointF, QString, QString, QString, bool, bool)
{
    return unavailable();
}

bool DBTools_V6::updateNet(QSqlDatabase&, long, QString, QString, QString, QString, double, double, QString,
                           QString, bool, bool)
{
    return unavailable();
}

bool DBTools_V6::removeNetData(QSqlDatabase&, long, bool)
{
    return unavailable();
}

bool DBTools_V6::saveConfiguration(QSqlDatabase&, long, bool)
{
    return unavailable();
}

bool DBTools_V6::saveNetDisplayConfig(QSqlDatabase&, long, QPointF, QPointF, double, bool)
{
    return unavailable();
}

bool DBTools_V6::saveSimuConfiguration(QSqlDatabase&, long, SimulateConfiguration&, bool)
{
    return unavailable();
}

bool DBTools_V6::selectSimuConfiguration(QSqlDatabase&, long, SimulateConfiguration&)
{
    return unavailable();
}

bool DBTools_V6::selectDriveFollowedModelParam(QSqlDatabase&, long, DriveFollowedModelParam&,
                                               DriveFollowedModelParam&)
{
    return unavailable();
}

bool DBTools_V6::selectDriveFollowedModelParamOVM(QSqlDatabase&, long, DriveFollowedModelParamOVM&)
{
    return unavailable();
}

bool DBTools_V6::selectDriveFollowedModelParamWiedemann74(QSqlDatabase&, long, DriveFollowedModelParamWiedemann74&)
{
    return unavailable();
}

bool DBTools_V6::selectDriveFollowedModelParamWiedemann99(QSqlDatabase&, long, DriveFollowedModelParamWiedemann99&)
{
    return unavailable();
}

bool DBTools_V6::selectDriveLaneChangedModelParam(QSqlDatabase&, long, DriveLaneChangedModelParam&)
{
    return unavailable();
}

bool DBTools_V6::saveDriveFollowedModelParam(QSqlDatabase&, long, DriveFollowedModelParam&, bool)
{
    return unavailable();
}

bool DBTools_V6::saveDriveFollowedModelParamOVM(QSqlDatabase&, long, DriveFollowedModelParamOVM&, bool)
{
    return unavailable();
}

bool DBTools_V6::saveDriveFollowedModelParamWiedemann74(QSqlDatabase&, long, DriveFollowedModelParamWiedemann74&,
                                                        bool)
{
    return unavailable();
}

bool DBTools_V6::saveDriveFollowedModelParamWiedemann99(QSqlDatabase&, long, DriveFollowedModelParamWiedemann99&,
                                                        bool)
{
    return unavailable();
}

bool DBTools_V6::saveDriveLaneChangedModelParam(QSqlDatabase&, long, DriveLaneChangedModelParam&, bool)
{
    return unavailable();
}

bool DBTools_V6::logInfo(QSqlDatabase&, long, Logger&)
{
    return unavailable();
}

bool DBTools_V6::logInfo(QSqlDatabase&, long, QString, QString, long)
{
    return unavailable();
}

bool DBTools_V6::logInfoWithPlugin(QSqlDatabase&, long, QString, QString, long, QString, QString, QString, QString,
                                   QString)
{
    return unavailable();
}

bool DBTools_V6::selectLogger(QSqlDatabase&, long, QList<Logger>&)
{
    return unavailable();
}
