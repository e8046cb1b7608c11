#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILink;
class IParkingRouting;

// View of a parking decision point.
class VELKINTERFACES_EXPORT IParkingDecisionPoint
{
public:
    IParkingDecisionPoint() = default;
    virtual ~IParkingDecisionPoint();

    virtual long id();
    virtual QString name();
    virtual ILink* link();
    virtual double distance();
    virtual QList<IParkingRouting*> routings();
    virtual bool updateParkDisInfo(const QList<Online::ParkingLot::DynaParkDisInfo>& infos);
    virtual QList<Online::ParkingLot::DynaParkDisInfo> parkDisInfoList();
    virtual QPolygonF polygon();
};
