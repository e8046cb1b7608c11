#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

class IConnector;

// View of a connector area, the connectors of one junction.
class VELKINTERFACES_EXPORT IConnectorArea
{
public:
    IConnectorArea() = default;
    virtual ~IConnectorArea();

    virtual long id() = 0;
    virtual QPointF centerPoint(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<IConnector*> allConnector() = 0;
    virtual int workerKey() = 0;
    virtual void setWorkerKey(int key) = 0;
};
