#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/views/IBusStationLine.h"

#include <QtCore/QList>

struct Passenger;
struct PassengerArriving;

// The stop of one bus line at one station (a row of table BusStationLine):
// dwell and passenger times and the passenger arrivals there. Owns its
// arrivals and passengers; a copy gets arrivals of its own and no passengers.
class VELK_DB_EXPORT BusStationLine : public IBusStationLine
{
public:
    BusStationLine() = default;
    BusStationLine(const BusStationLine& other);
    // Takes copies of the other's values and arrivals; the arrivals and
    // passengers held before are retired: they stay alive until this stop is destroyed.
    BusStationLine& operator=(const BusStationLine& other);
    ~BusStationLine() override;

    long id() override;
    long stationId() override;
    long lineId() override;
    int busParkingTime() override;
    double getOutPercent() override;
    double getOnTimePerPerson() override;
    double getOutTimePerPerson() override;
    // Stored unchecked.
    void setBusParkingTime(int seconds) override;
    void setGetOutPercent(double percent) override;
    void setGetOnTimePerPerson(double seconds) override;
    void setGetOutTimePerPerson(double seconds) override;

    // Delete every arrival (every passenger); the lists end empty.
    void releasePassengerArriving();
    void releasePassengers();

    // Ids are set by every creator.
    int stationLineID = 0;
    int busStationID = 0;
    int linkID = 0;            // the link of the station, set from the line's route; not stored
    int busLineID = 0;
    int parkingTime = 5;           // seconds
    double leavingPercent = 10.0;  // percent of the passengers aboard
    double getOnTimePerson = 2.0;  // seconds per passenger
    double getOutTimePerson = 1.0; // seconds per passenger
    QList<PassengerArriving*> passengerArrivings;   // owned
    QList<Passenger*> passengerList1;               // owned
    QList<Passenger*> passengerList2;               // owned

private:
    void copyValuesFrom(const BusStationLine& other);

    QList<PassengerArriving*> mRetiredArrivings;
    QList<Passenger*> mRetiredPassengers;
};
