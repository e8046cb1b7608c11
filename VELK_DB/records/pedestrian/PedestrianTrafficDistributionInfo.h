#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QMap>

class QDataStream;

// One distribution interval: how pedestrians split over the onward paths.
class VELK_DB_EXPORT PedestrianTrafficDistributionInfo
{
public:
    PedestrianTrafficDistributionInfo();
    explicit PedestrianTrafficDistributionInfo(int timeInterval, QMap<int, int> pathRatios = {});

    int timeInterval = 0;         // milliseconds
    QMap<int, int> pathRatios;    // path id to its relative weight in this interval
    QMap<int, double> workMap1;   // running state of the pedestrian simulation; not stored
    QMap<int, int> workMap2;      // running state; not stored
    int workValue = 0;            // running state; not stored
};

// Stored form: timeInterval as qint32, then pathRatios in the standard QMap form.
VELK_DB_EXPORT QDataStream& operator<<(QDataStream& out,
                                       const PedestrianTrafficDistributionInfo& info);
VELK_DB_EXPORT QDataStream& operator>>(QDataStream& in, PedestrianTrafficDistributionInfo& info);
