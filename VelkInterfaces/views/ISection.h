#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class ILink;
class IConnector;
class ILaneObject;

// Common view of a link and a connector, implemented by their scene items.
// Objects handed out belong to the scene; callers never delete them.
class VELKINTERFACES_EXPORT ISection
{
public:
    ISection() = default;
    virtual ~ISection();

    virtual long sectionId() = 0;
    virtual long id() = 0;
    virtual int gtype() = 0;
    virtual bool isLink() = 0;
    virtual QString name() = 0;
    virtual void setName(QString name) = 0;
    virtual double v3z(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double length(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<ILaneObject*> laneObjects() = 0;
    virtual ISection* fromSection(long id) = 0;
    virtual ISection* toSection(long id) = 0;
    virtual void setOtherAttr(QJsonObject attrs) = 0;
    virtual ILink* castToLink() = 0;
    virtual IConnector* castToConnector() = 0;
    virtual QPolygonF polygon() = 0;
    virtual int workerKey() = 0;
    virtual void setWorkerKey(int key) = 0;
    virtual int fromWorkerKey() = 0;
    virtual void setFromWorkerKey(int key) = 0;
};
