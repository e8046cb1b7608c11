#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtGui/QBrush>

TGraphicsPedestrianPathEndPoint::TGraphicsPedestrianPathEndPoint(IPedestrianNetContext* context,
                                                                 QGraphicsItem* parent)
    : TGraphicsPedestrianPathPoint(context, parent)
{
    setBrush(QBrush(Qt::red));
}

TGraphicsPedestrianPathEndPoint::~TGraphicsPedestrianPathEndPoint()
{
    emit sigEndPointRemoved(this);
    // The scene lists end points; one that dies with its region must not stay listed.
    if (gpScene)
        gpScene->mlPathEndPoint.removeAll(this);
}

PedestrianPathEndPoint TGraphicsPedestrianPathEndPoint::getDbData() const
{
    return PedestrianPathEndPoint(mId, areaId(), pos());
}

void TGraphicsPedestrianPathEndPoint::backupDBData()
{
    mBackupDbData = getDbData();
}

bool TGraphicsPedestrianPathEndPoint::recordOperation()
{
    const PedestrianPathEndPoint current = getDbData();
    if (current.id == mBackupDbData.id && current.areaId == mBackupDbData.areaId && current.pos == mBackupDbData.pos)
        return false;
    recordMove(PedestrianUndo::copyOf(mBackupDbData));
    return true;
}

void TGraphicsPedestrianPathEndPoint::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveEndPoint);
    if (mpContext)
        mpContext->recordRemoveEndPointOperation(this, oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), type(), mId, ModifiedItem::kRemoved);
}
