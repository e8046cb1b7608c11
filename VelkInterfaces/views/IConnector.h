#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>

class ILink;
class ILaneConnector;

// View of a connector (implemented by its scene item).
class VELKINTERFACES_EXPORT IConnector : public ISection
{
public:
    IConnector() = default;
    ~IConnector() override;

    virtual double z(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual ILink* fromLink() = 0;
    virtual ILink* toLink() = 0;
    virtual double limitSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double minSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<ILaneConnector*> laneConnectors() = 0;
    virtual void setLaneConnectorOtherAtrrs(QList<QJsonObject> attrs) = 0;
};
