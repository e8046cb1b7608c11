#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QString>

// One vehicle type offered to a detector.
struct DetectorVehiTypeRow
{
    qint32 code = 0;
    QString name;
    bool checked = false;
};

// The vehicle types a detector may detect: code, name and a check column.
class VELK_WIN_EXPORT VehicleDetectorTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit VehicleDetectorTableModel(QObject* parent = nullptr);
    void setVehicleTypes(QList<DetectorVehiTypeRow> rows);
    const QList<DetectorVehiTypeRow>& vehicleTypes() const { return mlRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<DetectorVehiTypeRow> mlRows;
};
