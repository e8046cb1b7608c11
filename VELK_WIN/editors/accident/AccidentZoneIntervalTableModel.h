#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QStyledItemDelegate>

class AccidentZone;

// The periods of an accident zone: start and end in whole seconds, one row
// per period in the zone's order.
class VELK_WIN_EXPORT AccidentZoneIntervalTableModel : public QStandardItemModel
{
    Q_OBJECT
public:
    static constexpr int kStart = 0;
    static constexpr int kEnd = 1;

    explicit AccidentZoneIntervalTableModel(QObject* parent = nullptr);

    void initHeader();
    // Empties the rows and sets the headers again.
    void clearIntervals();
    // One row per period of the zone: start, end.
    void fillIntervals(AccidentZone* zone);
    void appendInterval(int start, int end);
    // The whole number in a cell; text that is not a number reads as 0.
    int cellNumber(int row, int column) const;
};

// The period table's cell editors: the base behaviour.
class VELK_WIN_EXPORT AccidentZoneIntervalDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
};
