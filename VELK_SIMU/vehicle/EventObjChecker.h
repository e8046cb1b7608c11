#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class GLink;
class GVehicle;

// One road-event zone on a link as the checker reads it (scene units; speeds
// as the zone record stores them).
struct VELK_SIMU_EXPORT EventZoneView
{
    enum Kind { Accident, Limited, RoadWork };

    Kind kind = Accident;
    // Accident: its location; limited zone: location − cognition length;
    // road-work zone: location − its two approach lengths.
    double start = 0.0;
    // Accident: its length; limited zone: control length; road-work zone: total length.
    double span = 0.0;
    // The accident zone's forced lane-change distance (the others warn at
    // the checker's change-warning distance).
    double forcedChangeDistance = 0.0;
    QList<int> lanes;        // lanes occupied (accident, limited) or closed (road work)
    double limitSpeed = 0.0;
    bool reroutes = false;         // road work: traffic is led around the closed lanes
    bool marksUpstream = false;    // road work: its lanes are closed 100 m before the span
};

// The per-vehicle evaluation of the road-event zones of its link: the
// distance from the vehicle's front to the nearest zone on each lane, the
// lanes to leave and the lowest speed limit in force. Owned by its vehicle item
// and used only by the vehicle's own worker.
class VELK_SIMU_EXPORT EventObjChecker
{
public:
    EventObjChecker();

    void reset();
    // Collects the zones of `link` and evaluates them for `vehicle`.
    void checkZones(GVehicle* vehicle, GLink* link);
    // The evaluation itself: position `d` along the link, lane `n` of `laneCount`.
    void checkZones(double d, int n, double vehicleLength, int laneCount, const QList<EventZoneView>& zones);
    // 10000 m when the lane has no zone ahead.
    double distToZone(int laneNumber) const;
    double speedLimit() const { return mSpeedLimit; }

    double mLookAhead;
    double mChangeWarning;
    double mLimitOffset;
    QHash<int, double> mhDistToZone;
    QList<int> mlAvoidLane;
    double mSpeedLimit;

    // The zones that stand on a link during a run; none until the road-event
    // zones take part in runs (the run tables' switch is off meanwhile).
    static QList<EventZoneView> zonesOn(GLink* link);
};
