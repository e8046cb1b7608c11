#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QVector3D>

class ISection;

// One recorded point of a vehicle's trajectory; lives in a node of
// gVehicleTraceMemPool chained into its vehicle's trace list.
class VELK_SIMU_EXPORT VehicleTrace
{
public:
    qint32 miVehicleSeed = 0;
    qint32 miBatchNumber = 0;
    double mrSimuTime = 0.0;
    float mfX = 0.0f;
    float mfY = 0.0f;
    float mfZ = 0.0f;
    float mfXm = 0.0f;
    float mfYm = 0.0f;        // negated scene y: y grows upward in metres
    float mfZm = 0.0f;
    double mrSpeed = 0.0;
    double mrAcce = 0.0;
    double mrAngle = 0.0;
    double mrRoadAngle = 0.0;
    double mrAngleToRoad = 0.0;
    double mrDrivDistance = 0.0;
    double mrDistInRoad = 0.0;
    qint32 miRoadId = 0;
    QString msLaneId;
    QString msLaneNumber;
    qint32 miTracingType = 0;
    qint32 miFollowingType = 1;
    qint32 miFrontVehiId = 0;
    double mrDistFront = 2000.0;   // a plain number, not converted
    QVector3D mEuler;
    ISection* mpRoad = nullptr;
};
