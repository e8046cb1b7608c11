#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

// One row of the lane table of the guide arrow editor.
struct LaneGuideArrow
{
    qint32 serialNumber = 0; // the lane's serial number, counted from 1
    bool checked = false;    // the lane gets an arrow as well
};

// The lanes of one link with a box to tick each: column 0 the serial number,
// column 1 a check box the user sets. The owner reads the rows back.
class VELK_WIN_EXPORT LaneGuideArrowTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LaneGuideArrowTableModel(QObject* parent = nullptr);

    // Replaces all rows.
    void load(QList<LaneGuideArrow>& rows);
    const QList<LaneGuideArrow>& rows() const { return mlRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<LaneGuideArrow> mlRows;
};
