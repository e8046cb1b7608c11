#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/LaneLimitSpeed.h"
#include "VelkInterfaces/records/_LaneLimitChange.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtGui/QStandardItemModel>

class GLink;

Q_DECLARE_METATYPE(QList<_LaneLimitChange>)
Q_DECLARE_METATYPE(QList<VehicleType>)
Q_DECLARE_METATYPE(QList<LaneLimitSpeed>)

// The lanes of one link, one row of eight items per lane: number, id, width,
// travel direction, behaviour type, and the lane-change bans, restricted
// vehicle types and speed limits, each carried whole as a list under
// kListRole and shown as readable text.
class VELK_WIN_EXPORT LaneTableModel : public QStandardItemModel
{
    Q_OBJECT

public:
    static constexpr int kListRole = Qt::UserRole + 1;
    enum Column { Number, Id, Width, Direction, Behaviour, LaneChange, VehicleTypes, SpeedLimits, ColumnCount };

    explicit LaneTableModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Appends one row per lane record of the link, in record order; the caller empties the model first.
    void loadLanes(GLink* link);

    // The lists of a cell (empty for a value of another type).
    static QList<_LaneLimitChange> laneChanges(const QVariant& value);
    static QList<VehicleType> vehicleTypes(const QVariant& value);
    static QList<LaneLimitSpeed> speedLimits(const QVariant& value);
    // The three list types travel in one QVariant each; registered once per process.
    static void registerListTypes();
};
