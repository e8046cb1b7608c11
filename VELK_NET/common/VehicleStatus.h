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
    // The two observations of the data-collector simulation (ms, scene pixels).
    double mUpTime = 0.0;            // upstream observation; 0 none
    double mDownTime = 0.0;          // downstream observation; 0 none
    double mUpGap = 0.0;             // to the vehicle ahead
    double mDownGap = 0.0;
    double mHeadway = 0.0;           // s
    int mIntervalId = 0;             // aggregation interval of the sample
    qint64 mTime = 0;                // sample time, ms
    double mStartTime = 0.0;         // the vehicle's start of driving, ms
    double mLastMoveTime = 0.0;      // ms
    double mTravelledTime = 0.0;     // s driven when the sample was made
};
