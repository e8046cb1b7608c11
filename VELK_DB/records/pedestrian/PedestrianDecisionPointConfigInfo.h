#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianTrafficDistributionInfo.h"

#include <QtCore/QList>
#include <QtCore/QMap>

class QDataStream;

// Distribution over time at one decision point
// (column configInfo of table PedestrianDecisionPointConfigInfo).
class VELK_DB_EXPORT PedestrianDecisionPointConfigInfo
{
public:
    int pedestrianDecisionPointId = 0;
    // For each path that reaches the point: its consecutive distribution
    // intervals over the onward paths.
    QMap<int, QList<PedestrianTrafficDistributionInfo>> pathDistributions;
};

// Stored form: the id as qint32, then the map in the standard QMap form.
// A read that fails leaves the target unchanged and the stream's status set.
VELK_DB_EXPORT QDataStream& operator<<(QDataStream& out,
                                       const PedestrianDecisionPointConfigInfo& info);
VELK_DB_EXPORT QDataStream& operator>>(QDataStream& in, PedestrianDecisionPointConfigInfo& info);
