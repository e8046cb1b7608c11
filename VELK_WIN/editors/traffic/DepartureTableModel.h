#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QList>
#include <QtGui/QStandardItemModel>

struct DepartureInterval;

// The departure intervals of the departure point editor as text rows:
// length, start, end (both derived, disabled), vehicles, composition name.
class VELK_WIN_EXPORT DepartureTableModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum Column { kLength = 0, kStart = 1, kEnd = 2, kVehicles = 3, kComposition = 4 };

    explicit DepartureTableModel(QObject* parent = nullptr);

    // Appends one row per interval, starts and ends counted from 1 one after the other.
    void fillIntervals(const QList<DepartureInterval>& intervals);
    // Appends one row; the start and end items are disabled. Items get their
    // flags before they enter the model, so no dataChanged is reported.
    void appendIntervalRow(int length, int start, int end, int vehicles, const QString& composition);
};
