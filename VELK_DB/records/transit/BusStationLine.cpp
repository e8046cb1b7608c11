#include "VELK_DB/records/transit/BusStationLine.h"

#include "VELK_DB/records/transit/Passenger.h"
#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_DB/records/zones/OwnedChildren.h"

BusStationLine::BusStationLine(const BusStationLine& other)
    : IBusStationLine()
    , passengerArrivings(OwnedChildren::cloneAll(other.passengerArrivings))
{
    copyValuesFrom(other);
}

BusStationLine& BusStationLine::operator=(const BusStationLine& other)
{
    if (this == &other)
        return *this;
    OwnedChildren::assignCopies(passengerArrivings, mRetiredArrivings, other.passengerArrivings);
    // Passengers are run-time state of the stop itself; a copy starts without them.
    OwnedChildren::retire(passengerList1, mRetiredPassengers);
    OwnedChildren::retire(passengerList2, mRetiredPassengers);
    copyValuesFrom(other);
    return *this;
}

BusStationLine::~BusStationLine()
{
    releasePassengerArriving();
    releasePassengers();
    OwnedChildren::releaseAll(mRetiredArrivings);
    OwnedChildren::releaseAll(mRetiredPassengers);
}

long BusStationLine::id()
{
    return stationLineID;
}

long BusStationLine::stationId()
{
    return busStationID;
}

long BusStationLine::lineId()
{
    return busLineID;
}

int BusStationLine::busParkingTime()
{
    return parkingTime;
}

double BusStationLine::getOutPercent()
{
    return leavingPercent;
}

double BusStationLine::getOnTimePerPerson()
{
    return getOnTimePerson;
}

double BusStationLine::getOutTimePerPerson()
{
    return getOutTimePerson;
}

void BusStationLine::setBusParkingTime(int seconds)
{
    parkingTime = seconds;
}

void BusStationLine::setGetOutPercent(double percent)
{
    leavingPercent = percent;
}

void BusStationLine::setGetOnTimePerPerson(double seconds)
{
    getOnTimePerson = seconds;
}

void BusStationLine::setGetOutTimePerPerson(double seconds)
{
    getOutTimePerson = seconds;
}

void BusStationLine::releasePassengerArriving()
{
    OwnedChildren::releaseAll(passengerArrivings);
}

void BusStationLine::releasePassengers()
{
    // One passenger listed in both lists is freed once.
    QList<Passenger*> both;
    OwnedChildren::retire(passengerList1, both);
    OwnedChildren::retire(passengerList2, both);
    OwnedChildren::releaseAll(both);
}

void BusStationLine::copyValuesFrom(const BusStationLine& other)
{
    stationLineID = other.stationLineID;
    busStationID = other.busStationID;
    linkID = other.linkID;
    busLineID = other.busLineID;
    parkingTime = other.parkingTime;
    leavingPercent = other.leavingPercent;
    getOnTimePerson = other.getOnTimePerson;
    getOutTimePerson = other.getOutTimePerson;
}
