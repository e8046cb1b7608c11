#include "VELK_WIN/editors/speedarea/ReduceSpeedVehiTypeTableModel.h"

#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_WIN/common/UiTextTable.h"

ReduceSpeedVehiTypeTableModel::ReduceSpeedVehiTypeTableModel(QObject* parent) : QStandardItemModel(parent)
{
    initialize();
}

void ReduceSpeedVehiTypeTableModel::initialize()
{
    setHorizontalHeaderLabels({uiTextTable()[417], uiTextTable()[418], uiTextTable()[419]});
}

void ReduceSpeedVehiTypeTableModel::load(ReduceSpeedInterval* interval)
{
    clear();
    initialize();
    if (!interval)
        return;
    for (const ReduceSpeedVehiType* entry : qAsConst(interval->vehiTypes)) {
        const VehicleType type = VehicleType::findVeicleType(ghVehicleType, long(entry->vehicleTypeCode));
        appendVehiType(type.vehicleTypeName, QString::number(entry->avgSpeed, 'g', 6),
                       QString::number(entry->speedSD, 'g', 6));
    }
}

void ReduceSpeedVehiTypeTableModel::appendVehiType(const QString& name, const QString& speed,
                                                   const QString& deviation)
{
    appendRow({new QStandardItem(name), new QStandardItem(speed), new QStandardItem(deviation)});
}
