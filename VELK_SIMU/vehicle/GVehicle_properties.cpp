// The vehicle item's properties: attribute setters, neighbours, passengers
// and the property stores that plug-ins keep on a vehicle.
#include "VELK_SIMU/vehicle/GVehicle.h"

#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/vehicle/NeighborVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/views/ILaneObject.h"

#include <QtCore/QJsonValue>

#include <algorithm>

namespace GVehiclePropertiesLocal {

// A distance or speed in the unit asked for.
double inUnit(double value, UnitOfMeasure unit)
{
    return unit == UnitOfMeasure::Metric ? value * EngineUnits::scale() : value;
}

} // namespace GVehiclePropertiesLocal

// --- attributes ------------------------------------------------------------------

void GVehicle::setLength(double length, bool keepProportion, UnitOfMeasure unit)
{
    if (!mpVehicle)
        return;
    if (unit == UnitOfMeasure::Metric)
        length = EngineUnits::m(length);
    // Guard: a record without length has no ratio to keep.
    if (keepProportion && mpVehicle->mrLength > 0.0)
        mpVehicle->mrWidth = length / mpVehicle->mrLength * mpVehicle->mrWidth;
    mpVehicle->mrLength = length;
    mrSharedLength = length;
}

QString GVehicle::color()
{
    return mpVehicle ? mpVehicle->mColor.name().toUpper() : QString();
}

void GVehicle::setColor(QString color)
{
    if (!mpVehicle || color.isEmpty())
        return;
    const QColor colour(color);
    if (colour.isValid())
        mpVehicle->mColor = colour;
}

void GVehicle::setVehiType(int code)
{
    if (!mpVehicle)
        return;
    const VehicleType type = VehicleType::findVeicleType(ghVehicleType, static_cast<long>(code));
    mpVehicle->mVehicleType = type;
    mpVehicle->init(type);
    mrSharedLength = mpVehicle->mrLength;
    createPicture();
}

void GVehicle::setDesirSpeed(double speed)
{
    if (mpVehicle)
        mpVehicle->mrDesirSpeed = speed;
}

void GVehicle::setMaxSpeed(double speed)
{
    if (mpVehicle)
        mpVehicle->mrMaxSpeed = speed;
}

void GVehicle::setMaxAcce(double acce)
{
    if (mpVehicle)
        mpVehicle->mrMaxAcce = acce;
}

void GVehicle::setMaxDece(double dece)
{
    if (mpVehicle)
        mpVehicle->mrMaxDece = dece;
}

void GVehicle::setDesirAcce(double acce)
{
    if (mpVehicle)
        mpVehicle->mrDesirAcce = acce;
}

void GVehicle::setDesireDece(double dece)
{
    if (mpVehicle)
        mpVehicle->mrDesireDece = dece;
}

// --- road --------------------------------------------------------------------------

QString GVehicle::roadName()
{
    if (!mpVehicleDriving)
        return QString();
    const RoadAndSegmIndex position = mpVehicleDriving->roadAndSegm();
    if (GLink* link = VehicleDriving::castRoadToGLink(position.mpRoad))
        return link->name();
    if (position.mpLaneConnector && position.mpLaneConnector->mpGConnector)
        return position.mpLaneConnector->mpGConnector->name();
    return QString();
}

QList<QPointF> GVehicle::lLaneObjectVertex(UnitOfMeasure unit)
{
    ILaneObject* object = laneObj();
    return object ? object->centerBreakPoints(unit) : QList<QPointF>();
}

ILaneObject* GVehicle::laneObj(GLane*& lane, GLaneConnector*& laneConnector)
{
    if (!mpVehicleDriving)
        return nullptr;
    const RoadAndSegmIndex position = mpVehicleDriving->roadAndSegm();
    if (!position.mpRoad)
        return nullptr;
    if (position.mpRoad->gtype() == GLink::kType) {
        if (!position.mpLane)
            return nullptr;
        lane = position.mpLane;
        return static_cast<ILaneObject*>(position.mpLane);
    }
    if (!position.mpLaneConnector)
        return nullptr;
    laneConnector = position.mpLaneConnector;
    return static_cast<ILaneObject*>(position.mpLaneConnector);
}

void GVehicle::useCache(bool on)
{
    setCacheMode(on ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache);
}

double GVehicle::zValue(UnitOfMeasure unit)
{
    return GVehiclePropertiesLocal::inUnit(mpVehicleDriving ? mpVehicleDriving->mZ.load() : 0.0, unit);
}

QPicture GVehicle::picture()
{
    return mPicture;
}

double GVehicle::speed()
{
    return mpVehicleDriving ? mpVehicleDriving->speed(false) : 0.0;
}

QPointF GVehicle::getPos(UnitOfMeasure unit)
{
    return pos(unit);
}

QPointF GVehicle::vertPoint()
{
    if (mpVehicleDriving && mpVehicleDriving->mTracePointCount > 0)
        return mpVehicleDriving->mTrace.mEndPoint;
    return pos(UnitOfMeasure::Default);
}

bool GVehicle::isMotor()
{
    return mpVehicleDriving && mpVehicleDriving->isMotor();
}

void GVehicle::setTempColor(QString color)
{
    mTempColor = QColor(color);
}

void GVehicle::resetColor()
{
    mTempColor = QColor();
}

// --- neighbours --------------------------------------------------------------------

NeighborVehicle GVehicle::neighborVehicle(bool unused)
{
    return mpVehicleDriving ? mpVehicleDriving->neighborVehicle(unused) : NeighborVehicle();
}

// Each neighbour accessor reads one field of the driver's neighbour record
// under its read lock.
#define GVEHICLE_NEIGHBOUR(name, field)                                                                             \
    GVehicle* GVehicle::name()                                                                                      \
    {                                                                                                               \
        if (!mpVehicleDriving)                                                                                      \
            return nullptr;                                                                                         \
        QReadLocker lock(&mpVehicleDriving->mNeighborLock);                                                         \
        return mpVehicleDriving->mNeighbor.field;                                                                   \
    }
GVEHICLE_NEIGHBOUR(vehicleFront, mpVehicleFront)
GVEHICLE_NEIGHBOUR(vehicleRear, mpVehicleRear)
GVEHICLE_NEIGHBOUR(vehicleLFront, mpVehicleLFront)
GVEHICLE_NEIGHBOUR(vehicleLRear, mpVehicleLRear)
GVEHICLE_NEIGHBOUR(vehicleRFront, mpVehicleRFront)
GVEHICLE_NEIGHBOUR(vehicleRRear, mpVehicleRRear)
#undef GVEHICLE_NEIGHBOUR

// Distances and speeds follow the unit; headways are seconds in every unit.
#define GVEHICLE_NEIGHBOUR_VALUE(name, field, converted)                                                            \
    double GVehicle::name(UnitOfMeasure unit)                                                                       \
    {                                                                                                               \
        if (!mpVehicleDriving)                                                                                      \
            return 0.0;                                                                                             \
        double value = 0.0;                                                                                         \
        {                                                                                                           \
            QReadLocker lock(&mpVehicleDriving->mNeighborLock);                                                     \
            value = mpVehicleDriving->mNeighbor.field;                                                              \
        }                                                                                                           \
        return converted ? GVehiclePropertiesLocal::inUnit(value, unit) : value;                                    \
    }
GVEHICLE_NEIGHBOUR_VALUE(vehiDistFront, mrDistFront, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiSpeedFront, mrSpeedFront, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiDistRear, mrDistRear, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiSpeedRear, mrSpeedRear, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiHeadwayFront, mrHeadwayFront, false)
GVEHICLE_NEIGHBOUR_VALUE(vehiHeadwaytoRear, mrHeadwayToRear, false)
GVEHICLE_NEIGHBOUR_VALUE(vehiDistLLaneFront, mrDistLLaneFront, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiSpeedLLaneFront, mrSpeedLLaneFront, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiDistLLaneRear, mrDistLLaneRear, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiSpeedLLaneRear, mrSpeedLLaneRear, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiDistRLaneFront, mrDistRLaneFront, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiSpeedRLaneFront, mrSpeedRLaneFront, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiDistRLaneRear, mrDistRLaneRear, true)
GVEHICLE_NEIGHBOUR_VALUE(vehiSpeedRLaneRear, mrSpeedRLaneRear, true)
#undef GVEHICLE_NEIGHBOUR_VALUE

// --- passengers ----------------------------------------------------------------------

int GVehicle::maxPassengerCapacity()
{
    return mpVehicle ? mpVehicle->mVehicleType.maxPassengerCapacity : 1;
}

int GVehicle::availableSeatCount()
{
    return freeSeatCount(maxPassengerCapacity(), miPassengerCount);
}

int GVehicle::boardPassengers(int count)
{
    const int boarding = boardingCount(maxPassengerCapacity(), miPassengerCount, count);
    miPassengerCount += boarding;
    return boarding;
}

int GVehicle::alightPassengers(int count)
{
    // The driver always stays on board.
    const int alighting = alightingCount(miPassengerCount, count);
    miPassengerCount -= alighting;
    return alighting;
}

// --- property stores -------------------------------------------------------------------

void GVehicle::setDynaInfo(void* data)
{
    setDynaInfo(data, nullptr);
}

void GVehicle::setDynaInfo(void* data, DynaInfoDeleter deleter)
{
    if (data != mpDynaInfo)
        releaseDynaInfo();
    mpDynaInfo = data;
    mpDynaInfoDeleter = deleter;
}

void GVehicle::releaseDynaInfo()
{
    // Only the owner knows how the block was made; without its deleter the
    // item lets go of the block and leaves it to its owner.
    if (mpDynaInfo && mpDynaInfoDeleter)
        mpDynaInfoDeleter(mpDynaInfo);
    mpDynaInfo = nullptr;
    mpDynaInfoDeleter = nullptr;
}

QVariant GVehicle::jsonProperty(QString key)
{
    return QVariant::fromValue(mJsonInfo.value(key));
}

void GVehicle::setJsonProperty(QString key, QVariant value)
{
    if (value.isNull() || !value.isValid())
        return;
    mJsonInfo.remove(key);
    mJsonInfo.insert(key, QJsonValue::fromVariant(value));
}

QVariant GVehicle::otherProperty(int key)
{
    return mhOtherProperty.value(key);
}

void GVehicle::setOtherProperty(int key, QVariant value)
{
    mhOtherProperty.insert(key, value);
}

void GVehicle::setIsPermitForVehicleDraw(bool permit)
{
    if (mpVehicleDriving)
        mpVehicleDriving->mStepsPerCall.mbPermitForVehicleDraw = permit;
}
