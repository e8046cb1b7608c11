#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

// View of a junction of the junction model.
class VELKINTERFACES_EXPORT IJunction
{
public:
    IJunction() = default;
    virtual ~IJunction();

    virtual int id() = 0;
    virtual QString name() = 0;
    virtual void setName(QString name) = 0;
    virtual QList<long> linkIds() = 0;
    virtual QList<long> connectorIds() = 0;
    virtual QList<Online::Junction::TurnningBaseInfo> turnings() = 0;
    virtual Online::Junction::TurnningBaseInfo turning(int turningId) = 0;
};
