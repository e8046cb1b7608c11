#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

class ILaneObject;
class QGraphicsItem;
class QPainter;

// The network part of an extension model. Its hooks run on the GUI thread.
class VELKINTERFACES_EXPORT IModelNet
{
public:
    IModelNet();
    IModelNet(const IModelNet& other);
    IModelNet& operator=(const IModelNet& other);

    virtual ~IModelNet();
    // After a network file has been opened and all its items created.
    virtual void afterLoadNet();
    // When the user deletes an item from the view; the answer is not used.
    virtual bool removeItemFromScene(QGraphicsItem* item);
    // When the storage removes all data of a network: the model clears its own tables.
    virtual void deleteCustomerData();
    // In the paint routine of lanes and lane connectors; true: the item draws nothing itself.
    virtual bool paintLaneObject(ILaneObject* object, QPainter* painter);
};
