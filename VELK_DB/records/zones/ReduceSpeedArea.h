#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ReduceSpeedInterval;

// One row of table ReduceSpeedArea: a stretch of one lane in which vehicles
// slow down during its intervals. Owns its intervals; copies are deep.
class VELK_DB_EXPORT ReduceSpeedArea
{
public:
    ReduceSpeedArea() = default;
    ReduceSpeedArea(const ReduceSpeedArea& other);
    ReduceSpeedArea(ReduceSpeedArea&& other) noexcept;
    // Takes copies of the other's intervals; the ones held before are retired:
    // they stay alive until this area is destroyed.
    ReduceSpeedArea& operator=(const ReduceSpeedArea& other);
    ReduceSpeedArea& operator=(ReduceSpeedArea&& other) noexcept;
    ~ReduceSpeedArea();

    bool isOnLink() const;
    // Deletes every interval with its entries; the list ends empty.
    void releaseSpeedInterval();
    // Replaces only the intervals by copies of the source's (the ones held
    // before are retired); the area's own members stay.
    void copyIntervalsFrom(const ReduceSpeedArea& source);

    int reduceSpeedAreaID = 0;
    QString name;
    double location = 0.0;     // scene units
    double areaLength = 0.0;   // scene units
    int roadID = 0;
    int laneNumber = 0;        // counted from 1
    int toLaneNumber = 0;      // on a connector, counted from 1; 0 or less on a link
    QList<ReduceSpeedInterval*> intervals;   // owned

private:
    void copyValuesFrom(const ReduceSpeedArea& other);

    QList<ReduceSpeedInterval*> mRetiredIntervals;
};
