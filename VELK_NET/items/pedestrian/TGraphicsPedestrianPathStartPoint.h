#pragma once

#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"

class QRandomGenerator;

// Where pedestrians are generated: a green path point with a name (its id by
// default) that hands out random generation positions around itself.
class VELK_NET_EXPORT TGraphicsPedestrianPathStartPoint : public TGraphicsPedestrianPathPoint
{
    Q_OBJECT
public:
    static constexpr int kType = NetItemType::GPedestrianPathStartPointType;
    static_assert(kType == QGraphicsItem::UserType + 31, "path start point item type");
    // Candidates drawn before the point gives up and answers its own place.
    static constexpr int kMaxGenerationTries = 1000;

    TGraphicsPedestrianPathStartPoint(IPedestrianNetContext* context, QGraphicsItem* parent);
    ~TGraphicsPedestrianPathStartPoint() override;

    int type() const override { return kType; }

    QString getName() const { return mName; }
    void setName(QString name) { mName = name; }
    bool isPathShowing() const { return mbPathShowing; }
    void setPathShowing(bool showing) { mbPathShowing = showing; }
    // A random place within 1.5 m of the point inside its region, in scene
    // coordinates, drawn from the caller's generator (two doubles per try:
    // angle, then distance). After kMaxGenerationTries candidates outside the
    // region the point's own scene position is the answer.
    QPointF getRandomGenPdPos(QRandomGenerator& generator) const;
    // Marks the point as the start of the path being drawn (a red dashed outline).
    void setAsCreatePathStatus(bool on);

    PedestrianPathStartPoint getDbData() const;
    void backupDBData() override;
    bool recordOperation() override;
    void recordRemoveOperation(OneOper* oper) override;

signals:
    void sigStartPointRemoved(TGraphicsPedestrianPathStartPoint* startPoint);

protected:
    int dragToolType() const override { return type(); }

private:
    PedestrianPathStartPoint mBackupDbData;
    bool mbPathShowing = false;
    QString mName;
};
