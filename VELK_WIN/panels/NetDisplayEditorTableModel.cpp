#include "VELK_WIN/panels/NetDisplayEditorTableModel.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>

#include <algorithm>

namespace {

QStandardItem* ndmNameItem(const QString& name)
{
    auto* item = new QStandardItem(name);
    // Type names are neither selected nor edited.
    item->setEnabled(false);
    return item;
}

} // namespace

NetDisplayEditorTableModel::NetDisplayEditorTableModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

QStandardItem* NetDisplayEditorTableModel::colorItem(const QString& color)
{
    auto* item = new QStandardItem(color);
    item->setBackground(QBrush(QColor(color)));
    return item;
}

QStandardItem* NetDisplayEditorTableModel::numberItem(double value)
{
    return new QStandardItem(QString::number(value, 'g', 6));
}

void NetDisplayEditorTableModel::loadLinkTypeColor(QMap<QString, QString> map)
{
    setHorizontalHeaderLabels({uiTextTable()[321], uiTextTable()[322]});
    for (const LinkType& type : qAsConst(glLinkType))
        appendRow({colorItem(map.value(type.typeName)), ndmNameItem(type.typeName)});
}

void NetDisplayEditorTableModel::loadLinkTypeWidth(QMap<QString, double> map)
{
    setHorizontalHeaderLabels({uiTextTable()[323], uiTextTable()[322]});
    for (const LinkType& type : qAsConst(glLinkType))
        appendRow({numberItem(map.value(type.typeName, 0.0)), ndmNameItem(type.typeName)});
}

void NetDisplayEditorTableModel::loadThresholdColor(const QMap<double, QString>& map, int keyHeader)
{
    setHorizontalHeaderLabels({uiTextTable()[321], uiTextTable()[keyHeader]});
    // QMap keeps its double keys in ascending order.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        appendRow({colorItem(it.value()), numberItem(it.key())});
}

void NetDisplayEditorTableModel::loadLimitSpeedColor(QMap<double, QString> map)
{
    loadThresholdColor(map, 324);
}

void NetDisplayEditorTableModel::loadAvgSpeedColor(QMap<double, QString> map)
{
    loadThresholdColor(map, 325);
}

void NetDisplayEditorTableModel::loadQueueLengthColor(QMap<double, QString> map)
{
    loadThresholdColor(map, 326);
}

void NetDisplayEditorTableModel::loadVehicleSpeedColor(QMap<double, QString> map)
{
    loadThresholdColor(map, 328);
}

void NetDisplayEditorTableModel::loadLimitSpeedWidth(QMap<double, double> map)
{
    setHorizontalHeaderLabels({uiTextTable()[323], uiTextTable()[324]});
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        appendRow({numberItem(it.value()), numberItem(it.key())});
}

void NetDisplayEditorTableModel::loadVehicleTypeColor(QMap<QString, QString> map)
{
    setHorizontalHeaderLabels({uiTextTable()[321], uiTextTable()[327]});
    QStringList special;
    for (const char* word : {"工程车", "消防车", "救护车", "大型飞机", "小型飞机"})
        special << gSpecialWords.getWord(QString::fromUtf8(word));
    QList<QPair<qint32, QString>> types;
    for (auto it = ghVehicleType.constBegin(); it != ghVehicleType.constEnd(); ++it) {
        if (!special.contains(it->vehicleTypeName))
            types.append({static_cast<qint32>(it->vehicleTypeCode), it->vehicleTypeName});
    }
    std::sort(types.begin(), types.end(),
              [](const QPair<qint32, QString>& a, const QPair<qint32, QString>& b) { return a.first < b.first; });
    for (const auto& type : qAsConst(types))
        appendRow({colorItem(map.value(type.second)), ndmNameItem(type.second)});
}
