#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"


// A bus station as served by one line.
class VELKINTERFACES_EXPORT IBusStationLine
{
public:
    IBusStationLine() = default;
    virtual ~IBusStationLine();

    virtual long id();
    virtual long stationId();
    virtual long lineId();
    virtual int busParkingTime();
    virtual double getOutPercent();
    virtual double getOnTimePerPerson();
    virtual double getOutTimePerPerson();
    virtual void setBusParkingTime(int seconds);
    virtual void setGetOutPercent(double percent);
    virtual void setGetOnTimePerPerson(double seconds);
    virtual void setGetOutTimePerPerson(double seconds);
};
