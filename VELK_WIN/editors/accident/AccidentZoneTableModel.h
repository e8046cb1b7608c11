#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QPair>

// The lanes of an accident zone's link: lane number (from 1) and a check box
// saying whether the current period blocks it.
class VELK_WIN_EXPORT AccidentZoneTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Lane = QPair<int, bool>;   // lane number, checked

    explicit AccidentZoneTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void setLanes(const QList<Lane>& lanes);
    const QList<Lane>& lanes() const { return mLanes; }

private:
    QList<Lane> mLanes;
};
