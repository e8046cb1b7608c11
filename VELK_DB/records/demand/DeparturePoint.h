#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/demand/DepartureInterval.h"

#include <QtCore/QList>
#include <QtCore/QString>

class Link;

// One row of table DeparturePoint with its periods in time order.
class VELK_DB_EXPORT DeparturePoint
{
public:
    DeparturePoint();
    DeparturePoint(const DeparturePoint& other);
    DeparturePoint(DeparturePoint&& other) noexcept;
    DeparturePoint& operator=(const DeparturePoint& other);
    DeparturePoint& operator=(DeparturePoint&& other) noexcept;
    ~DeparturePoint();

    int departurePointID = 0;
    QString name;
    Link* link = nullptr;   // not owned; stored as linkID
    QList<DepartureInterval> intervals;
};
