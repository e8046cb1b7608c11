#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/GenPedestrianInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianTrafficDistributionInfo.h"

#include <QtCore/QList>

class QDataStream;

// Generation and distribution over time of one start point
// (column configInfo of table PedestrianPathStartPointConfigInfo).
class VELK_DB_EXPORT PedestrianPathStartPointConfigInfo
{
public:
    int pedestrianPathStartPointId = 0;
    QList<GenPedestrianInfo> genPedestrianInfos;   // consecutive generation intervals
    // Consecutive distribution intervals over the paths that leave the point.
    QList<PedestrianTrafficDistributionInfo> trafficDistributionInfos;
};

// Stored form: the id as qint32, then both lists in the standard QList form.
// A read that fails leaves the target unchanged and the stream's status set.
VELK_DB_EXPORT QDataStream& operator<<(QDataStream& out,
                                       const PedestrianPathStartPointConfigInfo& info);
VELK_DB_EXPORT QDataStream& operator>>(QDataStream& in, PedestrianPathStartPointConfigInfo& info);
