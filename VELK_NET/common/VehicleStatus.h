#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class GVehicleDrivInfoCollector;
class IVehicle;

// What the data-collector simulation keeps for one vehicle passing a collector.
// The default lengths are stored in scene pixels of the open network.
struct VELK_NET_EXPORT VehicleStatus
{
    VehicleStatus();

    GVehicleDrivInfoCollector* mpCollector = nullptr;
    int mBatchNumber = 0;            // step at which the record was made
    IVehicle* mpVehicle = nullptr;
    int mVehicleId = 0;
    int mVehicleTypeCode = 1;
    QString mVehicleTypeName;        // text 115 of the VELK_NET text table
    double mVehicleLength = 0.0;     // 4.5 m in scene pixels
    double mVehicleSpeedParam = 60.0 / 3.6;   // m/s
    // Kept while the vehicle passes: times in ms, distances in scene pixels.
    qint64 mEnterTime = 0;
    qint64 mLeaveTime = 0;
    double mEnterDistance = 0.0;
    double mLeaveDistance = 0.0;
    double mEnterSpeed = 0.0;
    double mLeaveSpeed = 0.0;
    qint64 mLastTime = 0;
    double mLastDistance = 0.0;
    double mNearestDistance = 0.0;   // 1000 m in scene pixels
    int mSampleCount = 0;
    double mAcceleration = 0.0;
    double mMeanSpeed = 0.0;
    double mMaxSpeed = 0.0;
    double mMinSpeed = 0.0;
    int mStopCount = 0;
    qint64 mStopTime = 0;
    qint64 mDelayTime = 0;
    bool mbDone = false;             // passage complete; later steps skip it
};
