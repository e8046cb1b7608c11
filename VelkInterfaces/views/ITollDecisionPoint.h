#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILink;
class ITollRouting;

// View of a toll decision point.
class VELKINTERFACES_EXPORT ITollDecisionPoint
{
public:
    ITollDecisionPoint() = default;
    virtual ~ITollDecisionPoint();

    virtual long id();
    virtual QString name();
    virtual ILink* link();
    virtual double distance();
    virtual QList<ITollRouting*> routings();
    virtual QList<Online::TollStation::DynaTollDisInfo> tollDisInfoList();
    virtual void updateTollDisInfoList(const QList<Online::TollStation::DynaTollDisInfo>& infos);
    virtual QPolygonF polygon();
};
