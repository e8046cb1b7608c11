#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>

class GDecisionPoint;

// The routes of one decision point for display: id and length in metres.
class VELK_WIN_EXPORT RoutingTableModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit RoutingTableModel(QObject* parent = nullptr);

    void initialize();
    // Removes every row and header, then sets the headers again.
    void clearTable();
    // Appends one row per route of point (does not clear first).
    void load(GDecisionPoint* point);
};
