#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QAbstractTableModel>

// The two-row direction table (positive, negative) with an "apply" check
// column; its user sets and reads the three flags directly.
class VELK_WIN_EXPORT CrossWalkSignalLampTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The parent is not taken: the user deletes the model.
    explicit CrossWalkSignalLampTableModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    bool mbPositiveChecked = false;
    bool mbNegativeChecked = false;
    bool mbCheckable = false;

signals:
    void rowCheckStateChanged(int row);
};
