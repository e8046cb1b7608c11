#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"

// Where pedestrians are distributed over several routes: a blue start point
// with its own item type and undo texts.
class VELK_NET_EXPORT TGraphicsPedestrianDecisionPoint : public TGraphicsPedestrianPathStartPoint
{
    Q_OBJECT
public:
    static constexpr int kType = NetItemType::GPedestrianDecisionPointType;
    static_assert(kType == QGraphicsItem::UserType + 36, "pedestrian decision point item type");

    TGraphicsPedestrianDecisionPoint(IPedestrianNetContext* context, QGraphicsItem* parent);
    ~TGraphicsPedestrianDecisionPoint() override;

    int type() const override { return kType; }

    void recordRemoveOperation(OneOper* oper) override;
};
