#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QStyledItemDelegate>

// Passenger arrivals of one line at one station: line id (disabled), start
// and end in seconds, passengers. All cells hold text.
class VELK_WIN_EXPORT BusStationPassCountModel : public QStandardItemModel
{
    Q_OBJECT
public:
    static constexpr int kLine = 0;
    static constexpr int kStart = 1;
    static constexpr int kEnd = 2;
    static constexpr int kCount = 3;

    explicit BusStationPassCountModel(QObject* parent = nullptr);

    // Appends (line id, start, end, count); the line-id cell is disabled.
    void appendPassCount(long lineId, long start, long end, long count);
    // The whole number in a cell; text that is not a number reads as 0.
    int cellNumber(int row, int column) const;
};

// Plain line edits as cell editors, without validators.
class VELK_WIN_EXPORT BusStationPassCountDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};
