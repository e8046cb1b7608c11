#include "VELK_SIMU/vehicle/EventObjChecker.h"

#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_NET/items/road/GLink.h"

#include <algorithm>

EventObjChecker::EventObjChecker()
{
    mLookAhead = EngineUnits::m(250.0);
    mChangeWarning = EngineUnits::m(200.0);
    mLimitOffset = 0.0;
    reset();
}

void EventObjChecker::reset()
{
    mhDistToZone.clear();
    mlAvoidLane.clear();
    mSpeedLimit = EngineUnits::kmh(150.0);
}

double EventObjChecker::distToZone(int laneNumber) const
{
    return mhDistToZone.value(laneNumber, EngineUnits::m(10000.0));
}

QList<EventZoneView> EventObjChecker::zonesOn(GLink*)
{
    return QList<EventZoneView>();
}

void EventObjChecker::checkZones(GVehicle* vehicle, GLink* link)
{
    if (!vehicle || !vehicle->driver() || !link)
        return;
    checkZones(vehicle->driver()->mCurrDistanceInRoad, vehicle->driver()->mLaneNumber,
               vehicle->length(UnitOfMeasure::Default), link->laneCount(), zonesOn(link));
}

void EventObjChecker::checkZones(double d, int n, double vehicleLength, int laneCount,
                                 const QList<EventZoneView>& zones)
{
    const double kmh150 = EngineUnits::kmh(150.0);
    for (const EventZoneView& zone : zones) {
        double limit = kmh150;
        const double start = zone.start;
        if (d > start + zone.span || d < start - mLookAhead)
            continue;
        QList<int> lanes = zone.lanes;
        bool warn = false;
        switch (zone.kind) {
        case EventZoneView::Accident:
            warn = d >= start - zone.forcedChangeDistance;
            break;
        case EventZoneView::Limited:
            warn = d >= start - mChangeWarning;
            break;
        case EventZoneView::RoadWork: {
            const QList<int>& closed = zone.lanes;
            const bool inside = d >= start && d <= start + zone.span;
            if (zone.reroutes && inside) {
                if (closed.contains(n)) {
                    lanes.clear();
                    for (int lane = 0; lane < laneCount; ++lane) {
                        if (!closed.contains(lane))
                            lanes.append(lane);
                    }
                } else {
                    lanes = closed;
                }
            } else if (zone.reroutes && !inside) {
                lanes = (d > start - EngineUnits::m(100.0) && zone.marksUpstream) ? closed : QList<int>();
            }
            warn = d >= start - mChangeWarning;
            break;
        }
        }
        if (d >= start - mLimitOffset)
            limit = zone.limitSpeed;
        const double dz = start - d - vehicleLength / 2.0;
        for (int lane : qAsConst(lanes)) {
            const auto it = mhDistToZone.constFind(lane);
            mhDistToZone.insert(lane, it == mhDistToZone.constEnd() ? dz : std::min(it.value(), dz));
        }
        if (warn) {
            QList<int> avoid = lanes;
            if (dz < 0.0 && !lanes.isEmpty()) {
                // Already inside: the lanes between the vehicle and the zone's lanes too.
                int below = -1;
                int above = laneCount;
                for (int lane : qAsConst(lanes)) {
                    if (lane < n)
                        below = std::max(below, lane);
                    if (lane > n)
                        above = std::min(above, lane);
                }
                for (int lane = 0; lane <= below; ++lane)
                    avoid.append(lane);
                for (int lane = above; lane < laneCount; ++lane)
                    avoid.append(lane);
            }
            for (int lane : qAsConst(avoid)) {
                if (!mlAvoidLane.contains(lane))
                    mlAvoidLane.append(lane);
            }
        }
        mSpeedLimit = std::min(mSpeedLimit, limit);
    }
}
