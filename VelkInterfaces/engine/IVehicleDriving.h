#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QVector3D>

class GVehicle;
class ILane;
class ILaneConnector;
class ILaneObject;
class IRouting;
class ISection;
class ISignalLamp;
class IVehicle;

// The driver of one vehicle, reached through IVehicle::vehicleDriving(): with it a
// plug-in reads and steers the vehicle's movement. Meant for the worker thread that
// drives the vehicle, inside the per-vehicle hooks. Every operation has a default
// body; the engine's driver overrides them. With Metric a value is in metres (or
// metres per second) and converted with the network scale; otherwise scene units.
// Road: the link or connector the vehicle is on; lane object: its lane or lane connector.
class VELKINTERFACES_EXPORT IVehicleDriving
{
public:
    IVehicleDriving();
    IVehicleDriving(const IVehicleDriving& other);
    IVehicleDriving& operator=(const IVehicleDriving& other);

    virtual ~IVehicleDriving();
    // The vehicle driven.
    virtual IVehicle* vehicle();
    // The next number from the run's random-number source.
    virtual long getRandomNumber();
    // Runs the vehicle's built-in step; false when the vehicle has stopped driving in it.
    virtual bool nextPoint();
    // How long the vehicle has been standing still.
    virtual long zeroSpeedInterval();
    // Whether the vehicle follows a route.
    virtual bool isOnRouting();
    // Whether a decision point lies on its current link.
    virtual bool isHavingDeciPointOnLink();
    // Takes the vehicle out of the run.
    virtual void stopVehicle();
    // The vehicle's car-following state code; 1 by default, other codes are the engine's.
    virtual int followingType();
    // Clears the lane-change path and the position on it.
    virtual void initTrace();
    // Replaces the lane-change path by these points (converted to scene units), computes its
    // length and starts at its beginning.
    virtual void setTrace(QList<QPointF>& points, UnitOfMeasure unit);
    // Recomputes the length of the lane-change path.
    virtual void calcTraceLength();
    // Kind of lane-change path being followed: 0 none, 1 to the left (towards the next higher lane
    // number), 2 to the right, higher values for the engine's other path kinds.
    virtual int tracingType();
    virtual void setTracingType(int type);
    // Heading in degrees.
    virtual double angle();
    virtual void setAngle(double angle);
    // The vehicle's Euler angles for 3D display, computed on request.
    virtual QVector3D euler(bool flag);
    // Desired speed.
    virtual double desirSpeed(UnitOfMeasure unit);
    // The highest speed allowed where the vehicle is.
    virtual double limitMaxSpeed(UnitOfMeasure unit);
    // The lowest speed required there.
    virtual double limitMinSpeed(UnitOfMeasure unit);
    // Current road.
    virtual ISection* getCurrRoad();
    // Next road on its way.
    virtual ISection* getNextRoad();
    // The signal lamp that governs it.
    virtual ISignalLamp* getCurrSignalLamp();
    // Lanes between its lane and its target lane.
    virtual int differToTargetLaneNumber();
    // Starts a lane change to the left; the flag is not used.
    virtual void toLeftLane(bool flag);
    // Starts a lane change to the right; the flag is not used.
    virtual void toRightLane(bool flag);
    // Number of its lane on the link.
    virtual int laneNumber();
    virtual void setLaneNumber(int number);
    // Sets the distance travelled on the current road.
    virtual void setCurrDistanceInRoad(double dist, UnitOfMeasure unit);
    // That distance.
    virtual double currDistanceInRoad(UnitOfMeasure unit);
    // Sets the distance travelled within the current segment of the lane object.
    virtual void setCurrDistanceInSegment(double dist, UnitOfMeasure unit);
    // That distance.
    virtual double currDistanceInSegment(UnitOfMeasure unit);
    // Sets the index of the current segment.
    virtual void setSegmentIndex(int index);
    // Sets the total distance driven.
    virtual void setVehiDrivDistance(double dist, UnitOfMeasure unit);
    // Total distance driven.
    virtual double getVehiDrivDistance(UnitOfMeasure unit);
    // Sets the distance travelled along the lane-change path.
    virtual void setCurrDistanceInTrace(double dist, UnitOfMeasure unit);
    // Sets the current segment of the lane-change path.
    virtual void setIndexOfSegmInTrace(int index);
    // Marks whether the kind of lane-change path is being changed.
    virtual void setChangingTracingType(bool on);
    // Distance travelled on the current lane object.
    virtual double currDistance(UnitOfMeasure unit);
    // Sets the x coordinate.
    virtual void setX(double x, UnitOfMeasure unit);
    // Sets the y coordinate.
    virtual void setY(double y, UnitOfMeasure unit);
    // Sets the elevation used by the 3D display.
    virtual void setV3z(double z, UnitOfMeasure unit);
    // Sets the car-following state, a negotiation marker and the vehicle negotiated with (null
    // when none).
    virtual void setFollowingType(int type, int negotiating, IVehicle* other);
    // The vehicle negotiated with.
    virtual IVehicle* getVehicleNegotiated();
    // Points of the lane-change path.
    virtual QList<QPointF> changingTrace(UnitOfMeasure unit);
    // Its length.
    virtual double changingTraceLength(UnitOfMeasure unit);
    // Distance from the start of the lane object to the vehicle, measured by the lane object (flag
    // is passed on to that measurement), plus half the vehicle's length when addHalfLength is set.
    virtual double distToStartPoint(bool addHalfLength, bool flag, UnitOfMeasure unit);
    // Distance from the vehicle to the end of the lane object, measured the same way, corrected by
    // half the vehicle's length when halfLength is set.
    virtual double distToEndpoint(bool halfLength, bool flag, UnitOfMeasure unit);
    // Gives the vehicle a route: false, and nothing changes, when the route does not contain the
    // current road; otherwise the route is taken, the next road recomputed and true answered; null
    // removes the route and answers true.
    virtual bool setRouting(IRouting* routing);
    virtual IRouting* routing();
    // Puts the vehicle on the lane (or lane connector) at dist from its start, ending any lane
    // change; false when it is not one of the network's or dist is not on it.
    virtual bool moveToLane(ILane* lane, double dist, UnitOfMeasure unit);
    virtual bool moveToLaneConnector(ILaneConnector* connector, double dist, UnitOfMeasure unit);
    // moveToLane or moveToLaneConnector, by the kind of target.
    virtual bool move(ILaneObject* target, double dist, UnitOfMeasure unit);
    // Safe time headway (s).
    virtual double safeTimeInterval();
    // Stopping distance.
    virtual double stoppingDistance();
    // Setters: values not above 0.1 are raised to 0.1.
    virtual void setSafeTimeInterval(double seconds);
    virtual void setStoppingDistance(double dist);
    // Whether the vehicle is the first on its road; with recompute false the last answer is
    // returned, with true it is worked out anew from the vehicle ahead.
    virtual bool isFirstVehi(bool recompute);
    // Distance from the start of its road; with the flag, less half the vehicle's length.
    virtual double distToRoadStart(bool minusHalfLength);
    // Distance to the end of its road; with the flag, less half the vehicle's length.
    virtual double distToRoadEnd(bool minusHalfLength);

protected:
    // The engine's vehicle item driven by this driver; set by the implementation, not owned.
    GVehicle* mpVehicle = nullptr;
};
