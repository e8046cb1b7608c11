#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class IBusStationLine;
class IDecisionPoint;
class ILaneConnector;
class ILaneObject;
class IRouting;
class IVehicle;

// The simulation part of an extension model. The per-vehicle hooks run on several
// engine worker threads at once and are called for every vehicle in every step;
// afterOneStep and duringOneStep run on the engine's step thread, the others on
// the GUI thread. The host takes no lock around a hook: a model guards its own
// shared state. All values are in scene units. Each default leaves the run exactly
// as without the model: in/out arguments are left as they came in.
class VELKINTERFACES_EXPORT IModelSimu
{
public:
    IModelSimu();
    IModelSimu(const IModelSimu& other);
    IModelSimu& operator=(const IModelSimu& other);

    virtual ~IModelSimu();
    // keepOn set to false: the run is not started.
    virtual void beforeStart(bool& keepOn);
    virtual void afterStop();
    virtual void afterOneStep();
    virtual void afterStep(IVehicle* vehicle);
    // True: acce (capped by a red or amber signal ahead) replaces the car-following model.
    virtual bool calcAcce(IVehicle* vehicle, double& acce);
    // Offered to models; the system never calls it.
    virtual bool reSetAcce(IVehicle* vehicle, double& acce);
    // True: speed is the vehicle's speed for the step.
    virtual bool reSetSpeed(IVehicle* vehicle, double& speed);
    virtual void initVehicle(IVehicle* vehicle);
    // keepOn set to false: the vehicle does nothing more in this step.
    virtual void beforeNextPoint(IVehicle* vehicle, bool& keepOn);
    // The answer replaces the engine's choice; a model that keeps it returns chosen.
    virtual ILaneConnector* candidateLaneConnector(IVehicle* vehicle, ILaneConnector* chosen);
    // allowed set to false: no free lane change to that side in this step.
    virtual void beforeToLeftFreely(IVehicle* vehicle, bool& allowed);
    virtual void beforeToRightFreely(IVehicle* vehicle, bool& allowed);
    // Lane numbers the vehicle must not use.
    virtual QList<int> calcLimitedLaneNumber(IVehicle* vehicle);
    // Whatever is left in dist is used, whatever the answer.
    virtual bool calcChangeLaneSafeDist(IVehicle* vehicle, double& dist);
    virtual void writeSimuResult(QString folder);
    // At the end of a lane-change path of tracing type 3 or 4; false: the vehicle
    // moves no further in this step.
    virtual bool leaveOffChangingTrace(IVehicle* vehicle, double dist, double& rest);
    virtual void busArriving(IVehicle* bus, IBusStationLine* stop, int alighting, int alightingTime,
                             int boarding, int boardingTime);
    virtual void busOnLeaving(IVehicle* bus, IBusStationLine* stop);
    // True: angle (degrees) is the vehicle's heading.
    virtual bool reCalcAngle(IVehicle* vehicle, double& angle);
    // Offered for commercial vehicles with laneNumber -1; true with another lane
    // number makes that lane the vehicle's only candidate and its target.
    virtual bool shouldHookUpPedestrian(IVehicle* vehicle, long& laneNumber);
    // to is null when the vehicle leaves the network.
    virtual void leaveForNextLaneObj(IVehicle* vehicle, ILaneObject* from, ILaneObject* to);
    // True with leave set to false: the vehicle stays at the end of its road for this step.
    virtual bool beforeLeaveCurrRoad(IVehicle* vehicle, bool& leave);
    // routing is null when the decision point assigned none.
    virtual void afterDistriRouting(IVehicle* vehicle, IDecisionPoint* point, IRouting* routing);
    // Every step right after the workers have been released, while they drive.
    virtual void duringOneStep();
};
