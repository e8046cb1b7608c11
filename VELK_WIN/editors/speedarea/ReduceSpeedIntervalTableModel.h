#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>

class ReduceSpeedArea;

// Rows of a reduced-speed area's intervals: start and end second as text.
class VELK_WIN_EXPORT ReduceSpeedIntervalTableModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit ReduceSpeedIntervalTableModel(QObject* parent = nullptr);
    void initialize();
    // Appends one row per interval of the area, in list order (no clearing).
    void load(ReduceSpeedArea* area);
    void appendInterval(int startTime, int endTime);
};
