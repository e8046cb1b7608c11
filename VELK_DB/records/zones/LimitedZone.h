#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

struct LimitedZoneWithLane;

// One row of table LimitedZone: a speed restriction on some lanes of a link or
// connector. Owns its lane entries; copies are deep.
class VELK_DB_EXPORT LimitedZone
{
public:
    LimitedZone() = default;
    LimitedZone(const LimitedZone& other);
    LimitedZone(LimitedZone&& other) noexcept;
    // Takes copies of the other's lane entries; the ones held before are
    // retired: they stay alive until this record is destroyed.
    LimitedZone& operator=(const LimitedZone& other);
    LimitedZone& operator=(LimitedZone&& other) noexcept;
    ~LimitedZone();

    bool isOnLink() const;

    int limitedZoneId = 0;
    QString name;
    double location = 0.0;                       // scene units
    double zoneLength = 0.0;                     // scene units
    double limitSpeed = 0.0;                     // scene units per second
    int roadId = 0;
    QString roadType = QStringLiteral("link");   // "link" or "connector"
    QList<LimitedZoneWithLane*> lanes;           // owned
    int duration = 0;                            // seconds; not stored

private:
    void copyValuesFrom(const LimitedZone& other);

    QList<LimitedZoneWithLane*> mRetiredLanes;
};
