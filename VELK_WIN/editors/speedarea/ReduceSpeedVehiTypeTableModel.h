#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>

class ReduceSpeedInterval;

// Rows of one interval's vehicle types: type name, speed (km/h), deviation.
class VELK_WIN_EXPORT ReduceSpeedVehiTypeTableModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit ReduceSpeedVehiTypeTableModel(QObject* parent = nullptr);
    void initialize();
    // Clears the rows and appends one per entry of the interval, in list order.
    void load(ReduceSpeedInterval* interval);
    void appendVehiType(const QString& name, const QString& speed, const QString& deviation);
};
