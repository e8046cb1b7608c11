#include "VELK_WIN/editors/link/LaneTableModel.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_WIN/common/UiTextTable.h"

namespace {

constexpr int kLaneTableFirstHeader = 253;   // 253 .. 260, one per column
constexpr int kLaneTableBothSides = 261;
constexpr int kLaneTableLeft = 262;
constexpr int kLaneTableRight = 263;
constexpr int kLaneTableNone = 264;
const QString kLaneTableSeparator = QStringLiteral("；");

QString laneTableNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

LaneTableModel::LaneTableModel(QObject* parent)
    : QStandardItemModel(0, ColumnCount, parent)
{
    registerListTypes();
    QStringList headers;
    for (int column = 0; column < ColumnCount; ++column)
        headers.append(uiTextTable()[kLaneTableFirstHeader + column]);
    setHorizontalHeaderLabels(headers);
}

void LaneTableModel::registerListTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<QList<_LaneLimitChange>>();
        qRegisterMetaType<QList<VehicleType>>();
        qRegisterMetaType<QList<LaneLimitSpeed>>();
        return true;
    }();
    Q_UNUSED(registered);
}

QList<_LaneLimitChange> LaneTableModel::laneChanges(const QVariant& value)
{
    return value.canConvert<QList<_LaneLimitChange>>() ? value.value<QList<_LaneLimitChange>>()
                                                       : QList<_LaneLimitChange>();
}

QList<VehicleType> LaneTableModel::vehicleTypes(const QVariant& value)
{
    return value.canConvert<QList<VehicleType>>() ? value.value<QList<VehicleType>>() : QList<VehicleType>();
}

QList<LaneLimitSpeed> LaneTableModel::speedLimits(const QVariant& value)
{
    return value.canConvert<QList<LaneLimitSpeed>>() ? value.value<QList<LaneLimitSpeed>>() : QList<LaneLimitSpeed>();
}

void LaneTableModel::loadLanes(GLink* link)
{
    if (!link || !link->mpLink)
        return;
    for (Lane* lane : link->mpLink->mlLane) {
        QList<QStandardItem*> row;
        auto* number = new QStandardItem(QString::number(lane->serialNumber));
        number->setEnabled(false);
        row << number << new QStandardItem(QString::number(lane->laneID))
            << new QStandardItem(laneTableNumber(lane->width)) << new QStandardItem(lane->expectTravelDirection)
            << new QStandardItem(lane->actionType);
        auto* changes = new QStandardItem;
        changes->setData(QVariant::fromValue(lane->mlLimitChange), kListRole);
        auto* types = new QStandardItem;
        types->setData(QVariant::fromValue(lane->mlLimitVehicle), kListRole);
        auto* limits = new QStandardItem;
        limits->setData(QVariant::fromValue(lane->mlLimitSpeed), kListRole);
        row << changes << types << limits;
        appendRow(row);
    }
}

QVariant LaneTableModel::data(const QModelIndex& index, int role) const
{
    const int column = index.column();
    if (!index.isValid() || column < LaneChange || column > SpeedLimits)
        return QStandardItemModel::data(index, role);
    const QVariant list = QStandardItemModel::data(index, kListRole);
    if (role == Qt::EditRole)
        return list;
    if (role != Qt::DisplayRole)
        return QStandardItemModel::data(index, role);

    const QString* texts = uiTextTable();
    QString shown;
    if (column == LaneChange) {
        for (const _LaneLimitChange& change : laneChanges(list)) {
            if (!change.fullLane)
                continue;
            if ((change.direction & 3) == 3)
                shown += texts[kLaneTableBothSides];
            else if (change.direction & _LaneLimitChange::kNoChangeToLeft)
                shown += texts[kLaneTableLeft];
            else if (change.direction & _LaneLimitChange::kNoChangeToRight)
                shown += texts[kLaneTableRight];
        }
    } else if (column == VehicleTypes) {
        for (const VehicleType& type : vehicleTypes(list))
            shown += type.vehicleTypeName + kLaneTableSeparator;
    } else {
        for (const LaneLimitSpeed& limit : speedLimits(list)) {
            const VehicleType type = VehicleType::findVeicleType(ghVehicleType, limit.vehicleTypeCode);
            shown += QStringLiteral("[%1,%2,%3]")
                         .arg(type.vehicleTypeName, QString::number(limit.maxSpeed), QString::number(limit.minSpeed))
                     + kLaneTableSeparator;
        }
    }
    return shown.isEmpty() ? texts[kLaneTableNone] : shown;
}

bool LaneTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int column = index.column();
    if (role != Qt::EditRole || column < LaneChange || column > SpeedLimits)
        return QStandardItemModel::setData(index, value, role);
    QStandardItem* item = itemFromIndex(index);
    if (!item)
        return false;
    if (column == LaneChange) {
        QList<_LaneLimitChange> changes = laneChanges(item->data(kListRole));
        const int direction = value.toInt();
        bool found = false;
        for (_LaneLimitChange& change : changes) {
            if (change.fullLane) {
                change.direction = direction;
                found = true;
                break;
            }
        }
        if (!found) {
            _LaneLimitChange change;
            change.fullLane = true;
            change.direction = direction;
            changes.append(change);
        }
        item->setData(QVariant::fromValue(changes), kListRole);
    } else if (column == VehicleTypes) {
        item->setData(QVariant::fromValue(vehicleTypes(value)), kListRole);
    } else {
        item->setData(QVariant::fromValue(speedLimits(value)), kListRole);
    }
    return true;
}
