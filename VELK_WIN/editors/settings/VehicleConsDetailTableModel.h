#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>

// The detail rows of the shown vehicle composition: composition code, vehicle
// type name, share. Only sets its three headers; the editor fills the rows.
class VELK_WIN_EXPORT VehicleConsDetailTableModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit VehicleConsDetailTableModel(QObject* parent = nullptr);
};
