#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QtGlobal>

class GBusStation;
class Parking;

// One leg of a bus's journey: the way from its previous stop to a station and
// the stop there (ms, scene units). The record does not own the standstill
// episodes it lists.
class VELK_SIMU_EXPORT EnteringBusStation
{
public:
    // miState values.
    static constexpr int kLeavingBay = 0;
    static constexpr int kOnTheWay = 1;
    static constexpr int kStopped = 2;

    GBusStation* mpBusStation = nullptr;
    QList<Parking*> mlItem;
    double mrLegStartTime = 0.0;
    double mrArrivalTime = 0.0;
    double mrDepartureTime = 0.0;
    qint32 miState = kOnTheWay;
    qint32 miPassCount = 0;
    qint32 miGetOnCount = 0;
    qint32 miGetOutCount = 0;
    double mrDrivDistance = 0.0;
    double mrAvgWaitTime = 0.0;
    double mrSumWaitTime = 0.0;
    double mrParkingTime = 0.0;
};
