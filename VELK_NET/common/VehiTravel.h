#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QtGlobal>

class IVehicle;

// What the travel-time detector simulation keeps for one vehicle travelling
// between the detector's two cross-sections.
struct VELK_NET_EXPORT VehiTravel
{
    int mIntervalNumber = 0;         // aggregation interval
    int mVehicleId = 0;
    qint64 mVehicleParam = 0;        // copied from the vehicle's parameters
    IVehicle* mpVehicle = nullptr;
    double mEnterDistance = 0.0;     // scene pixels
    qint64 mEnterTime = 0;           // ms
    double mExitDistance = 0.0;
    qint64 mExitTime = 0;
    qint64 mTravelTime = 0;
    // The travel-detector simulation's observation (ms, scene pixels).
    double mDesiredSpeed = 0.0;      // pixels per second
    double mStartTime = 0.0;         // at the start section; 0 none
    double mEndTime = 0.0;           // at the end section; 0 none
    double mStartOdometer = 0.0;     // driven distance at the start observation
    double mEndOdometer = 0.0;
    double mStartOffset = 0.0;       // still before the start section
    double mEndOffset = 0.0;         // already past the end section
};
