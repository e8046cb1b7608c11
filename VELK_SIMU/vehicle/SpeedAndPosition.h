#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QtGlobal>
#include <QtGui/QVector3D>

// One sample of a vehicle's motion, taken once per recorded sub-step; the
// driver keeps the latest ten in a ring (scene units, ms, degrees).
class VELK_SIMU_EXPORT SpeedAndPosition
{
public:
    SpeedAndPosition();
    void init();

    qint32 miRoadId;
    char mcRoadType;          // 'l' link, 'c' connector
    qint32 miLaneId;          // on a connector the upstream lane
    qint32 miToLaneId;        // on a connector the downstream lane
    qint32 miLaneNumber;      // -1 on a connector
    double mrSimuTime;
    qint64 miRealTime;
    bool mbStarted;
    double mrSpeed;
    double mrAcce;
    double mrAngle;
    double mrRoadAngle;
    double mrV3z;
    double mrRoadSlope;       // radians
    QVector3D mEuler;
    double mrX;
    double mrY;
    double mrZ;
    double mrDistInRoad;
    double mrDrivDistance;
    qint32 miTracingType;
    qint32 miFollowingType;
    qint32 miVehicleSeed;
    qint32 miBatchNumber;
    double mrFrontSpeed;
    double mrFrontDist;
};
