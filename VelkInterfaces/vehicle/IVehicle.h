#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QPicture>
#include <QtGui/QPolygonF>

class IAgent;
class ILane;
class ILaneConnector;
class ILaneObject;
class ILink;
class IRouting;
class ISection;
class IVehicleDriving;

// The view of one simulated vehicle handed to plug-ins, extension models and the
// simulation interface. Every operation has a default body; the engine's vehicle
// item overrides them. An operation with a unit answers, for Metric, the scene value
// times the network scale and otherwise the scene value; a setter with Metric
// divides by the scale. Pointers returned are owned by the engine.
// The accessors take no lock: a plug-in writes a vehicle's property bags only
// from the hooks that receive that vehicle.
class VELKINTERFACES_EXPORT IVehicle
{
public:
    IVehicle();
    IVehicle(const IVehicle& other);
    IVehicle& operator=(const IVehicle& other);

    virtual ~IVehicle();
    // The vehicle's id.
    virtual long id();
    virtual void setId(long id);
    // The vehicle's name; a vehicle without a name answers its id as decimal text.
    virtual QString name();
    virtual double length(UnitOfMeasure unit);
    // Sets the length; with keepProportion the width is multiplied by the same ratio.
    virtual void setLength(double length, bool keepProportion, UnitOfMeasure unit);
    virtual double width();
    // Colour as a hash sign and six hexadecimal digits (red, green, blue), letters in capitals.
    virtual QString color();
    // Sets the colour from a colour name; an empty or invalid name changes nothing.
    virtual void setColor(QString color);
    // Gives the vehicle the attributes of the vehicle type with that code and redraws its picture.
    virtual void setVehiType(int code);
    // Simulated time when the vehicle was created.
    virtual double simuTimeOnCreate();
    // Simulated time when it stopped driving.
    virtual long simuTimeOnStop();
    // Desired speed.
    virtual double desirSpeed();
    virtual void setDesirSpeed(double speed);
    // Maximum speed.
    virtual double maxSpeed();
    virtual void setMaxSpeed(double speed);
    // Maximum acceleration.
    virtual double maxAcce();
    virtual void setMaxAcce(double acce);
    // Maximum deceleration.
    virtual double maxDece();
    virtual void setMaxDece(double dece);
    // The highest speed allowed to the vehicle where it is (from its driver).
    virtual double limitMaxSpeed(UnitOfMeasure unit);
    // The lowest speed required of it there.
    virtual double limitMinSpeed(UnitOfMeasure unit);
    // Desired acceleration.
    virtual double desirAcce();
    virtual void setDesirAcce(double acce);
    // Desired deceleration.
    virtual double desireDece();
    virtual void setDesireDece(double dece);
    // The link on which the vehicle started; null when it started elsewhere.
    virtual ILink* startLink();
    // Simulated time at which it started.
    virtual long startSimuTime();
    // The link or connector it is on, as a pointer to that object's view interface.
    virtual void* road();
    // Id of that road.
    virtual long roadId();
    // That road as a section.
    virtual ISection* section();
    // Whether that road is a link (false: a connector).
    virtual bool roadIsLink();
    // Name of that road.
    virtual QString roadName();
    // The lane or lane connector it is on.
    virtual ILaneObject* laneObj();
    // Id of its lane; 0 on a connector.
    virtual long laneId();
    // On a connector: id of the lane its lane connector leads to; elsewhere 0.
    virtual long toLaneId();
    // Its lane.
    virtual ILane* lane();
    // On a connector: the lane its lane connector leads to.
    virtual ILane* toLane();
    // Its lane connector on a connector.
    virtual ILaneConnector* laneConnector();
    // Index of the segment of its lane's centre line that it is on; -1 when it is on no road.
    virtual int segmIndex();
    // The run's current step number.
    virtual long currBatchNumber();
    // NetItemType number of its road (GLinkType or GConnectorType); -1 when it is on no road.
    virtual int roadType();
    // Centre-line points of its lane or lane connector.
    virtual QList<QPointF> lLaneObjectVertex(UnitOfMeasure unit);
    // Code of its vehicle type.
    virtual long vehicleTypeCode();
    // Name of its vehicle type. The default is one shared translated text.
    virtual QString vehicleTypeName();
    // Its driver.
    virtual IVehicleDriving* vehicleDriving();
    // Drives the vehicle through one step (the engine's worker calls it).
    virtual void driving();
    // Sets the starting speed and answers the current speed.
    virtual double initSpeed(double speed, UnitOfMeasure unit);
    // Places the vehicle on lane laneNumber of its link at dist from the lane's start; second is
    // converted like dist and not used.
    virtual void initLane(int laneNumber, double dist, double second, UnitOfMeasure unit);
    // Places it on the lane connector of its connector that joins those lanes, at dist from its
    // start.
    virtual void initLaneConnector(int fromLaneNumber, int toLaneNumber, double dist, double second,
                                   UnitOfMeasure unit);
    // Switches the vehicle item's device-coordinate drawing cache on or off.
    virtual void useCache(bool on);
    virtual IRouting* routing();
    // Position.
    virtual QPointF pos(UnitOfMeasure unit);
    // Z coordinate.
    virtual double zValue(UnitOfMeasure unit);
    // Elevation used by the 3D display.
    virtual double v3z();
    // Current acceleration.
    virtual double acce(UnitOfMeasure unit);
    // Current speed.
    virtual double currSpeed(UnitOfMeasure unit);
    // Heading in degrees.
    virtual double angle();
    // The vehicle's drawing.
    virtual QPicture picture();
    // Whether it has started driving.
    virtual bool isStarted();
    // The vehicle ahead in its lane.
    virtual IVehicle* vehicleFront();
    // The vehicle behind.
    virtual IVehicle* vehicleRear();
    // The vehicle ahead in the lane to the left.
    virtual IVehicle* vehicleLFront();
    // The vehicle behind in the lane to the left.
    virtual IVehicle* vehicleLRear();
    // The vehicle ahead in the lane to the right.
    virtual IVehicle* vehicleRFront();
    // The vehicle behind in the lane to the right.
    virtual IVehicle* vehicleRRear();
    // Distance to the vehicle ahead.
    virtual double vehiDistFront(UnitOfMeasure unit);
    virtual double vehiSpeedFront(UnitOfMeasure unit);
    // Distance to the vehicle behind.
    virtual double vehiDistRear(UnitOfMeasure unit);
    virtual double vehiSpeedRear(UnitOfMeasure unit);
    // Headway to the vehicle ahead.
    virtual double vehiHeadwayFront(UnitOfMeasure unit);
    // Headway of the vehicle behind.
    virtual double vehiHeadwaytoRear(UnitOfMeasure unit);
    // Distance to the vehicle ahead in the left lane.
    virtual double vehiDistLLaneFront(UnitOfMeasure unit);
    virtual double vehiSpeedLLaneFront(UnitOfMeasure unit);
    // Distance to the vehicle behind in the left lane.
    virtual double vehiDistLLaneRear(UnitOfMeasure unit);
    virtual double vehiSpeedLLaneRear(UnitOfMeasure unit);
    // Distance to the vehicle ahead in the right lane.
    virtual double vehiDistRLaneFront(UnitOfMeasure unit);
    virtual double vehiSpeedRLaneFront(UnitOfMeasure unit);
    // Distance to the vehicle behind in the right lane.
    virtual double vehiDistRLaneRear(UnitOfMeasure unit);
    virtual double vehiSpeedRLaneRear(UnitOfMeasure unit);
    // The rectangle of the vehicle's outline in the scene, turned by its heading.
    virtual QPolygonF boundingPolygon();
    // Whether its vehicle type is commercial; such vehicles are offered to the models'
    // shouldHookUpPedestrian.
    virtual bool isCommercialVehicle();
    // Places for people, driver included.
    virtual int maxPassengerCapacity();
    // People on board, driver included.
    virtual int passengerCount();
    // Free places: capacity minus people on board, never below 0.
    virtual int availableSeatCount();
    // Boards count people, or as many as there are free places, and answers how many boarded.
    virtual int boardPassengers(int count);
    // Lets count people off, but never the driver: when count is more than the people on board
    // less one, all but one leave; answers how many left.
    virtual int alightPassengers(int count);
    // Whether the pedestrian model has engaged the vehicle to pick up waiting pedestrians.
    virtual bool isHookedUp();
    virtual void setHookedUp(bool on);
    // Stores a number for the caller's own use.
    virtual void setTag(long tag);
    virtual long tag();
    // Stores a text for the caller's own use.
    virtual void setTextTag(QString text);
    virtual QString textTag();
    // Stores an untyped pointer for the caller's own use; the vehicle never reads or frees it.
    virtual void setDynaInfo(void* data);
    virtual void* dynaInfo();
    // Replaces the vehicle's JSON property bag.
    virtual void setJsonInfo(QJsonObject info);
    // A copy of the bag.
    virtual QJsonObject jsonInfo();
    // The bag's value under key, as a QVariant; invalid when absent.
    virtual QVariant jsonProperty(QString key);
    // Sets the bag's value under key (converted to a JSON value); a null or invalid value changes
    // nothing.
    virtual void setJsonProperty(QString key, QVariant value);
    // The value under key in the vehicle's table of other properties (keys of
    // VehicleOtherPropertyType or the caller's own); invalid when absent.
    virtual QVariant otherProperty(int key);
    // Inserts or replaces that value.
    virtual void setOtherProperty(int key, QVariant value);
    // Sets the vehicle's permission for the vehicle-drawing hooks: false stops those hooks for
    // this vehicle.
    virtual void setIsPermitForVehicleDraw(bool permit);
    // Offered without a meaning: the system's vehicle keeps these defaults.
    virtual void setAgent(IAgent* agent);
    virtual IAgent* getAgent();
    // Call periods of the thinned simulation hooks for this vehicle alone, written into the
    // vehicle's own copy of the steps-per-call record (taken from gStepsPerCall when it starts
    // driving). A period must be at least 1. judgeIfOnTargetLane and calcDistToEventObj name no
    // period and do nothing; the periods of calcLimitedLaneNumber, calcSpeedLimitByLane and
    // calcChangeLaneSafeDist are stored but not applied.
    virtual void setSteps_beforeNextPoint(int period);
    virtual void setSteps_nextPoint(int period);
    virtual void setSteps_afterStep(int period);
    virtual void setSteps_isStopDriving(int period);
    virtual void setSteps_judgeIfOnTargetLane(int period);
    virtual void setSteps_reCalcdesirSpeed(int period);
    virtual void setSteps_calcMaxLimitedSpeed(int period);
    virtual void setSteps_calcLimitedLaneNumber(int period);
    virtual void setSteps_calcSpeedLimitByLane(int period);
    virtual void setSteps_calcDistToEventObj(int period);
    virtual void setSteps_calcChangeLaneSafeDist(int period);
    virtual void setSteps_reCalcToLeftLane(int period);
    virtual void setSteps_reCalcToRightLane(int period);
    virtual void setSteps_reCalcToLeftFreely(int period);
    virtual void setSteps_reCalcToRightFreely(int period);
    virtual void setSteps_afterCalcTracingType(int period);
    virtual void setSteps_beforeMergingToLane(int period);
    virtual void setSteps_reSetFollowingType(int period);
    virtual void setSteps_calcAcce(int period);
    virtual void setSteps_reSetAcce(int period);
    virtual void setSteps_reSetSpeed(int period);
    virtual void setSteps_reCalcAngle(int period);
    virtual void setSteps_recentTimeOfSpeedAndPos(int period);
    virtual void setSteps_travelOnChangingTrace(int period);
    virtual void setSteps_leaveOffChangingTrace(int period);
    virtual void setSteps_beforeNextRoad(int period);

protected:
    // Boarding and alighting arithmetic for implementations that keep a passenger
    // count (driver included). A negative request counts as none.
    // Free places: max(0, capacity - on board).
    static int freeSeatCount(int capacity, int onBoard);
    // How many of requested board: min(requested, free places).
    static int boardingCount(int capacity, int onBoard, int requested);
    // How many of requested alight: the driver always stays, so at most onBoard - 1.
    static int alightingCount(int onBoard, int requested);
};
