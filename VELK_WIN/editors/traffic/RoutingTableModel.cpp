#include "VELK_WIN/editors/traffic/RoutingTableModel.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_WIN/common/UiTextTable.h"

RoutingTableModel::RoutingTableModel(QObject* parent) : QStandardItemModel(parent)
{
    initialize();
}

void RoutingTableModel::initialize()
{
    setHorizontalHeaderLabels({uiTextTable()[431], uiTextTable()[432]});
}

void RoutingTableModel::clearTable()
{
    clear();
    initialize();
}

void RoutingTableModel::load(GDecisionPoint* point)
{
    if (!point)
        return;
    const double scale = gNet.config()->scale;
    for (GRouting* routing : qAsConst(point->mlGRouting)) {
        // length [m] = length [scene units] * scale [m per scene unit]
        appendRow({new QStandardItem(QString::number(routing->id())),
                   new QStandardItem(QString::number(routing->calcuLength() * scale, 'g', 6))});
    }
}
