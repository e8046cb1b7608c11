#pragma once

#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"

// The destination of pedestrian paths: a red path point.
class VELK_NET_EXPORT TGraphicsPedestrianPathEndPoint : public TGraphicsPedestrianPathPoint
{
    Q_OBJECT
public:
    static constexpr int kType = NetItemType::GPedestrianPathEndPointType;
    static_assert(kType == QGraphicsItem::UserType + 32, "path end point item type");

    TGraphicsPedestrianPathEndPoint(IPedestrianNetContext* context, QGraphicsItem* parent);
    ~TGraphicsPedestrianPathEndPoint() override;

    int type() const override { return kType; }

    bool isPathShowing() const { return mbPathShowing; }
    void setPathShowing(bool showing) { mbPathShowing = showing; }

    PedestrianPathEndPoint getDbData() const;
    void backupDBData() override;
    bool recordOperation() override;
    void recordRemoveOperation(OneOper* oper) override;

signals:
    void sigEndPointRemoved(TGraphicsPedestrianPathEndPoint* startPoint);

protected:
    int dragToolType() const override { return type(); }

private:
    bool mbPathShowing = false;
    PedestrianPathEndPoint mBackupDbData;
};
