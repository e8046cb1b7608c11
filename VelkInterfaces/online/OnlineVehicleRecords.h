#pragma once

// Plain records that carry vehicles, traffic demand, route flow ratios,
// car-following overrides, run settings and call results across the
// programming interface. Value types: public fields, defaults set on
// construction, member-wise copy and move (lists and JSON by value).
// Units: metres, metres per second and seconds unless a field says otherwise.

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <limits>
#include <utility>

namespace Online {

// One vehicle to put into a running simulation (createGVehicle).
struct VELKINTERFACES_EXPORT DynaVehiParam
{
    // A running vehicle of the same (non-empty) name is returned instead of a new one.
    QString name;
    // The link, or the connector when toLaneNumber is 0 or more.
    int roadId = 0;
    int vehiTypeCode = 1;
    // From 0 on the link; on a connector the upstream lane of the lane connector.
    int laneNumber = 0;
    // Negative: start on link roadId; else the downstream lane of the lane connector.
    int toLaneNumber = -1;
    // Metres from the start of the lane or lane connector; negative is refused.
    double dist = 0.0;
    double speed = 0.0;
    // Colour name or hexadecimal RGB; empty lets the system choose.
    QString color;
    QJsonObject others;

    bool startsOnConnector() const { return toLaneNumber >= 0; }
    // Lane numbers count from 0 and the distance is 0 or more (NaN is refused).
    bool isValid(QString* error = nullptr) const;
};

// A batch of vehicles for one moment, as the online service delivers it.
struct VELKINTERFACES_EXPORT DynsVehiWithTimestamp
{
    qint64 timestamp = 0;
    QList<DynaVehiParam> dynaVehis;

    void setDynaVehis(QList<DynaVehiParam> list) { dynaVehis = std::move(list); }
};

// One entry of a vehicle composition.
struct VELKINTERFACES_EXPORT VehiComposition
{
    VehiComposition() = default;
    VehiComposition(int vehiTypeCode, double proportion)
        : vehiTypeCode(vehiTypeCode), proportion(proportion)
    {
    }

    int vehiTypeCode = 0;
    // Relative weight of this type.
    double proportion = 0.0;
};

// One named composition as the network interface lists it.
struct VELKINTERFACES_EXPORT VehicleCompositionList
{
    int id = 0;
    QString name;
    QList<VehiComposition> vehiCompositions;
};

// One departure interval of a departure point, with the vehicles it releases.
struct VELKINTERFACES_EXPORT DispatchInterval
{
    int intervalId = 0;
    int dispatchPointId = 0;
    int fromTime = 0;
    int toTime = 0; // inclusive
    int vehiCount = 0;
    int vehiCompositionId = 0;
    QList<VehiComposition> vehicleConsDetails;

    void setVehicleConsDetails(QList<VehiComposition> list) { vehicleConsDetails = std::move(list); }
};

// Departure intervals tagged with the name of their source.
struct VELKINTERFACES_EXPORT DispatchWithSource
{
    DispatchWithSource() = default;
    DispatchWithSource(const QString& source, const QList<DispatchInterval>& list)
        : source(source), dispatchIntervals(list)
    {
    }

    QString source;
    QList<DispatchInterval> dispatchIntervals;

    void setDispatchIntervals(QList<DispatchInterval> list) { dispatchIntervals = std::move(list); }
};

// The share of one route of a decision point.
struct VELKINTERFACES_EXPORT RoutingFlowRatio
{
    RoutingFlowRatio() = default;
    RoutingFlowRatio(int routingId, double ratio) : routingId(routingId), ratio(ratio) {}

    int routingId = 0;
    double ratio = 0.0; // relative share
};

// Route shares of one decision point for one time interval.
struct VELKINTERFACES_EXPORT DecipointFlowRatioByInterval
{
    int deciPointId = 0;
    int startTime = 0;
    int endTime = 0;
    QList<RoutingFlowRatio> routingFlowRatios;

    void setRoutingFlowRatios(QList<RoutingFlowRatio> list) { routingFlowRatios = std::move(list); }
};

// Decision-point shares tagged with their source.
struct VELKINTERFACES_EXPORT FlowRatioWithSource
{
    FlowRatioWithSource() = default;
    FlowRatioWithSource(const QString& source, const QList<DecipointFlowRatioByInterval>& list)
        : source(source), decipointFlowRatioByIntervals(list)
    {
    }

    QString source;
    QList<DecipointFlowRatioByInterval> decipointFlowRatioByIntervals;

    void setDecipointFlowRatioByIntervals(QList<DecipointFlowRatioByInterval> list)
    {
        decipointFlowRatioByIntervals = std::move(list);
    }
};

// Override of one of the two global car-following parameter sets
// (reSetFollowingParams). Maximum acceleration and desired deceleration of the
// selected set are left as they are.
struct VELKINTERFACES_EXPORT FollowingModelParam
{
    // 0 the first set, 1 the second; any other value is ignored.
    int key = 0;
    double safeTimeInterval = 1.5; // s
    double spaceBetween = 2.0;     // m
    double alfa = 4.0;
    double beit = 2.0;

    bool selectsParameterSet() const { return key == 0 || key == 1; }
};

// Car-following values for one vehicle type (reSetFollowingParamsByVehiType).
struct VELKINTERFACES_EXPORT FollowingParamByVehiType
{
    int key = 1; // vehicle type code
    double safeTimeInterval = 1.5; // s
    double spaceBetween = 2.0;     // m
    double alfa = 4.0;
    double beit = 2.0;
};

// Run settings a plug-in may impose before a run (calcSimuConfig). A field is
// applied only when in range; -1 leaves the configured value.
struct VELKINTERFACES_EXPORT SimuConfig
{
    int simuTimeInterval = -1; // s, applied when 0 or more
    int acceMultiples = -1;    // applied when above 0
    int simuAccuracy = -1;     // steps per second, applied when 1 or more
    int threadCount = -1;      // driving workers, applied when 1 or more

    bool appliesSimuTimeInterval() const { return simuTimeInterval >= 0; }
    bool appliesAcceMultiples() const { return acceMultiples > 0; }
    bool appliesSimuAccuracy() const { return simuAccuracy >= 1; }
    bool appliesThreadCount() const { return threadCount >= 1; }

    // Overwrites the configured values with the fields that are in range.
    void applyTo(int& configuredSimuTimeInterval, int& configuredAcceMultiples,
                 int& configuredSimuAccuracy, int& configuredThreadCount) const;
};

// A lane speed limit as outside producers exchange it.
struct VELKINTERFACES_EXPORT LimitSpeedByLane
{
    LimitSpeedByLane() = default;
    LimitSpeedByLane(int laneNumber, double limitSpeed) : laneNumber(laneNumber), limitSpeed(limitSpeed) {}

    // Zeroed rather than left indeterminate.
    int laneNumber = 0;
    double limitSpeed = 0.0;
};

// Lane speed limits of one link in one time window.
struct VELKINTERFACES_EXPORT LimitSpeedByLanes
{
    int linkId = 0;
    int startTime = 0;
    int endTime = 0;
    QList<LimitSpeedByLane> limitSpeedByLanes;

    void setLimitSpeedByLanes(QList<LimitSpeedByLane> list) { limitSpeedByLanes = std::move(list); }
};

// A lane restriction by vehicle type as outside producers exchange it.
struct VELKINTERFACES_EXPORT LimitLaneByVehiType
{
    int linkId = 0;
    int laneNumber = 0;
    int startTime = 0;
    int endTime = 0;
    QList<int> vehiTypeCodes;
};

// One passenger-arrival interval of a bus station on a bus line (editBusStation).
struct VELKINTERFACES_EXPORT PassengerArrivings
{
    int id = 0; // ignored by editBusStation, which gives new ids
    int startTime = 0;
    int endTime = 0;
    int passengerCount = 0;
};

// Parking information of one vehicle (putVehisParkingInfo).
struct VELKINTERFACES_EXPORT VehicleParking
{
    int vehiId = 0;
    int parkingRegionId = 0;
    double location = 0.0;
    int parkingStallNumber = 0;
    qint64 timestamp = 0;
    int state = 0;
    int arriveTime = 0;
    int parkingTime = 0;
    int leaveTime = 0;
    QString roadType = QStringLiteral("L");
    int roadId = 0;
    int laneNumber = 0;
};

// Result of a network-interface operation that reports more than success.
struct VELKINTERFACES_EXPORT CallResult
{
    bool success = false;
    QString message;
    QVariant value;
    QVariantList values;
};

// A container a plug-in may hand over through getCmdBatch; nothing in the
// system reads it. The mutex guards the maps for a producer and its consumer;
// copies take the source's lock and get a mutex of their own.
struct VELKINTERFACES_EXPORT CmdBatch
{
    CmdBatch() = default;
    CmdBatch(const CmdBatch& other);
    CmdBatch(CmdBatch&& other) noexcept;
    CmdBatch& operator=(const CmdBatch& other);
    CmdBatch& operator=(CmdBatch&& other) noexcept;
    ~CmdBatch() = default;

    QMap<int, QJsonArray> jsonCmds1;
    QMap<int, QJsonArray> jsonCmds2;
    QMap<int, QHash<int, QVariant>> hashCmds;
    QMap<int, QVariantList> listCmds;
    QMap<int, QJsonArray> jsonCmds3;
    int counter1 = 1;
    int counter2 = 1;
    int counter3 = 1;
    int counter4 = 1;
    int state = 0;
    mutable QMutex mutex;
    qint64 stamp = 0;
    int limit = std::numeric_limits<int>::max(); // 2147483647

private:
    // Callers hold the mutexes involved.
    void copyFields(const CmdBatch& other);
};

} // namespace Online
