#pragma once

#include "VELK_DB/records/road/LaneLimitSpeed.h"
#include "VELK_SIMU/VELK_SIMU_export.h"
#include "VELK_SIMU/supervisor/RunRouteTables.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QVector>

#include <deque>

class GConnector;
class GDecisionPoint;
class GLane;
class GLaneConnector;
class GLink;
class GReduceSpeedArea;
class GSignalLamp;
class GVehicle;
class ILaneObject;
class ISection;
struct ChangedFlag;
struct NearestGVehicle;
struct ConnectorEntry;
struct LaneConnectorEntry;
struct LinkEntry;
struct _LaneLimitChange;

// One segment of a lane's centre line as the movement reads it: its ends,
// its length and the heights at its ends (from the lane's 3D centre line, else
// its link's vertices, else 0).
struct LaneSegment
{
    QPointF from;
    QPointF to;
    double length = 0.0;
    double z0 = 0.0;
    double z1 = 0.0;
};

// Kind of a lane by its stored type word.
enum class LaneKind : unsigned char { Other, Motor, NonMotor, Mixed, Bus };

// What the engine reads of one lane during a run (scene units).
struct LaneEntry
{
    GLane* lane = nullptr;
    LinkEntry* link = nullptr;
    long id = 0;
    int number = 0;                      // 0 = rightmost
    double width = 0.0;
    double length = 0.0;
    LaneKind kind = LaneKind::Other;
    int virtualLaneCount = 0;
    QList<GLaneConnector*> diverging;    // lane connectors starting on the lane
    QList<GLaneConnector*> merging;      // lane connectors ending on it
    QVector<LaneConnectorEntry*> divergingEntries;   // the same, as entries
    QVector<LaneConnectorEntry*> mergingEntries;
    // Where the rear search looks when the lane holds no follower: the last
    // lane connector ending here that starts on a lane of the same number,
    // else the first one ending here; null without any.
    LaneConnectorEntry* upstream = nullptr;
    QList<GSignalLamp*> lamps;           // by distance from the lane's end, largest first
    QList<GReduceSpeedArea*> reduceAreas;
    QList<GVehicle*>* vehicles = nullptr;   // the supervisor's list, front first
    const ChangedFlag* changed = nullptr;
    NearestGVehicle* nearest = nullptr;     // the supervisor's nearest-to-start entry
    // Lane rules as the run starts. Speed limits by vehicle type change only
    // in the editors; restrictions also through the lane's interface, so the
    // flag holds only while no lane's restrictions were edited.
    bool withLimitChanges = false;
    QVector<LaneLimitSpeed> limitSpeeds;
    // The centre line in one block instead of separately allocated points;
    // good while geometryCurrent().
    QVector<LaneSegment> segments;
};

// A point where two lane connectors of one connector area cross.
struct LaneConnectorCrossing
{
    GLaneConnector* other = nullptr;
    double distOnOwn = 0.0;     // along this lane connector
    double distOnOther = 0.0;   // along the other one
    QPointF point;
};

struct LaneConnectorEntry
{
    GLaneConnector* laneConnector = nullptr;
    ConnectorEntry* connector = nullptr;
    LaneEntry* from = nullptr;
    LaneEntry* to = nullptr;
    long id = 0;
    double length = 0.0;
    QList<GSignalLamp*> lamps;
    QList<GReduceSpeedArea*> reduceAreas;
    QList<LaneConnectorCrossing> crossings;   // by distance along this lane connector
    QList<GVehicle*>* vehicles = nullptr;
    const ChangedFlag* changed = nullptr;
    NearestGVehicle* nearest = nullptr;
};

struct LinkEntry
{
    GLink* link = nullptr;
    long id = 0;
    double length = 0.0;
    double z = 0.0;
    double limitSpeed = 0.0;             // km/h as stored
    double minSpeed = 0.0;               // km/h as stored
    bool withNonMotorLane = false;
    QVector<LaneEntry*> lanes;           // by lane number
    QVector<ConnectorEntry*> toConnectors;     // in connector registry order
    QVector<ConnectorEntry*> fromConnectors;
    GDecisionPoint* decisionPoint = nullptr;
    bool decisionHasRoutings = false;
    double decisionPos = 0.0;            // along the link
    // The link's lanes closed to a vehicle type (0-based numbers, sorted),
    // set in the editors only.
    QMap<qint64, QList<int>> limitLanes;
    int laneCount = 0;                   // lanes of the link's record
};

struct ConnectorEntry
{
    GConnector* connector = nullptr;
    long id = 0;
    double length = 0.0;
    double z = 0.0;
    double limitSpeed = 0.0;             // km/h as stored, 0 = none
    long areaId = 0;
    QList<GVehicle*>* areaVehicles = nullptr;   // the supervisor's list of the area
    LinkEntry* from = nullptr;
    LinkEntry* to = nullptr;
    QVector<LaneConnectorEntry*> laneConnectors;   // in the connector's order
};

// The network as one run reads it, computed once at run start from the scene
// registries: lanes by number, lane connectors by the lanes they start from
// and end on, lamps and reduced-speed areas by lane object, and the scene's
// switches. Read without locks during the run (it never changes), so the
// drivers need not take the registries' locks on every step. Lists are in
// registry order, never pointer or hash order, so runs are reproducible.
class VELK_SIMU_EXPORT RunRoadTables
{
public:
    // Builds everything from gpScene (empty without a scene).
    void build();
    void clear();

    LinkEntry* link(const GLink* link) const { return mhLink.value(link, nullptr); }
    LinkEntry* linkById(long id) const { return mhLinkById.value(id, nullptr); }
    LaneEntry* lane(const GLane* lane) const { return mhLane.value(lane, nullptr); }
    ConnectorEntry* connector(const GConnector* connector) const { return mhConnector.value(connector, nullptr); }
    LaneConnectorEntry* laneConnector(const GLaneConnector* lc) const { return mhLaneConnector.value(lc, nullptr); }
    // The link or connector behind a road interface.
    LinkEntry* linkOfRoad(ISection* road) const;
    ConnectorEntry* connectorOfRoad(ISection* road) const;
    // The lamps and reduced-speed areas on a lane or lane connector.
    const QList<GSignalLamp*>& lampsOn(ILaneObject* laneObject) const;
    const QList<GReduceSpeedArea*>& reduceAreasOn(ILaneObject* laneObject) const;
    // Lane `number` of a link; null outside its lanes.
    static GLane* laneOf(const LinkEntry* link, int number);
    // The entries behind a lane-object interface (null for the other kind).
    LaneEntry* laneOfObject(ILaneObject* laneObject) const { return mhLaneObjectLane.value(laneObject, nullptr); }
    LaneConnectorEntry* laneConnectorOfObject(ILaneObject* laneObject) const
    {
        return mhLaneObjectLC.value(laneObject, nullptr);
    }

    // Counts builds and clears, so a pointer kept into the tables can tell
    // whether it is still good.
    quint64 buildCount() const { return mBuildCount; }

    // The restriction in force `metres` from the lane's start, as
    // GLane::getLaneLimitChange gives it; the lane is asked only when it has
    // restrictions or some lane's were edited since the run started.
    const _LaneLimitChange* laneLimitChange(const LaneEntry* lane, double metres) const;
    // The lane's speed band for a vehicle type (km/h), as GLane::getLimtSpeed.
    static bool laneLimitSpeed(const LaneEntry* lane, int vehicleTypeCode, double& maxSpeed, double& minSpeed);
    // The link's lanes closed to a vehicle type, as GLink::getLimitLane.
    const QList<int>& limitLanes(const LinkEntry* link, qint64 vehicleTypeCode) const;
    // Whether no lane or link geometry was recomputed or written since the
    // tables were built (lane segments and lane counts hold).
    bool geometryCurrent() const;
    // Takes the lanes' kinds again when some lane's type was set since they
    // were taken (between steps, every worker parked).
    void followLaneTypes();

    QVector<LinkEntry*> mvLink;              // registry order
    QVector<ConnectorEntry*> mvConnector;    // registry order
    bool mbVirtualLanes = false;             // some lane is divided into virtual lanes
    bool mbReduceAreas = false;              // the scene holds reduced-speed areas
    bool mbEventZones = false;               // road-event zones take part in the run
    RunRouteTables routes;                   // the routings' downstream choices

private:
    // Crossing points between the lane connectors of each connector area
    // (lane connectors sharing a from-lane or a to-lane do not cross).
    void buildCrossings();

    std::deque<LinkEntry> mLinks;
    std::deque<LaneEntry> mLanes;
    std::deque<ConnectorEntry> mConnectors;
    std::deque<LaneConnectorEntry> mLaneConnectors;
    QHash<const GLink*, LinkEntry*> mhLink;
    QHash<long, LinkEntry*> mhLinkById;
    QHash<const GLane*, LaneEntry*> mhLane;
    QHash<const GConnector*, ConnectorEntry*> mhConnector;
    QHash<const GLaneConnector*, LaneConnectorEntry*> mhLaneConnector;
    QHash<const ISection*, LinkEntry*> mhLinkRoad;
    QHash<const ISection*, ConnectorEntry*> mhConnectorRoad;
    QHash<const ILaneObject*, LaneEntry*> mhLaneObjectLane;
    QHash<const ILaneObject*, LaneConnectorEntry*> mhLaneObjectLC;
    QList<GSignalLamp*> mNoLamps;
    QList<GReduceSpeedArea*> mNoAreas;
    QList<int> mNoLanes;
    quint64 mLimitChangeEdits = 0;           // GLane::limitChangeEdits() when built
    quint64 mBuildCount = 1;
    quint64 mGeometryEdits = 0;              // GLane::geometryEdits() when built
    quint64 mLaneTypeEdits = 0;              // GLane::laneTypeEdits() when the kinds were taken
};
