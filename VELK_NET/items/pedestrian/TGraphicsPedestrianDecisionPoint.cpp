#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtGui/QBrush>

TGraphicsPedestrianDecisionPoint::TGraphicsPedestrianDecisionPoint(IPedestrianNetContext* context,
                                                                   QGraphicsItem* parent)
    : TGraphicsPedestrianPathStartPoint(context, parent)
{
    setBrush(QBrush(Qt::blue));
}

TGraphicsPedestrianDecisionPoint::~TGraphicsPedestrianDecisionPoint()
{
    emit sigStartPointRemoved(this);
    if (gpScene)
        gpScene->mlPedestrianDecisionPoint.removeAll(this);
}

void TGraphicsPedestrianDecisionPoint::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveDecisionPoint);
    if (mpContext)
        mpContext->recordRemoveDecisionPointOperation(this, oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), type(), mId, ModifiedItem::kRemoved);
}
