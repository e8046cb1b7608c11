#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtWidgets/QGraphicsPathItem>

class IPedestrian;
class PedestrianQueue;
class TGraphicsPedestrianGateGroup;
class TGraphicsPedestrianPathPoint;

// One gate of a gate group: an arrow across the row pointing the way
// pedestrians pass (+y in the group's coordinates), a child of the group's
// band. It owns its queue; it lists, but owns none of, the pedestrians and
// path points it deals with. The pedestrian model drives its run-time state.
class VELK_NET_EXPORT TGraphicsPedestrianGate : public QObject, public QGraphicsPathItem
{
    Q_OBJECT
public:
    static constexpr int kType = NetItemType::GPedestrianGateType;
    static_assert(kType == QGraphicsItem::UserType + 29, "pedestrian gate item type");

    explicit TGraphicsPedestrianGate(TGraphicsPedestrianGateGroup* group = nullptr);
    ~TGraphicsPedestrianGate() override;

    int type() const override { return kType; }
    QPainterPath shape() const override { return path(); }

    TGraphicsPedestrianGateGroup* getGateGroup() const { return mpGateGroup; }
    void setOpened(bool opened);
    bool isOpened() const { return mbOpened; }

    void addWaitingPedestrian(IPedestrian* pedestrian) { mlWaiting.append(pedestrian); }
    bool isWaitingPedestrianEmpty() const { return mlWaiting.isEmpty(); }
    void emptyWaitingPedestrians() { mlWaiting.clear(); }
    // The first waiting pedestrian enters the gate; null when nobody waits.
    IPedestrian* dispathPassingPedestrian();
    IPedestrian* getPassingPedestrian() const { return mpPassing; }
    void emptyPassingPedestrian() { mpPassing = nullptr; }
    double getCurrentPedestrianWaitTime() const { return mCurrentWaitTime; }
    void setCurrentPedestrianWaitTime(double seconds) { mCurrentWaitTime = seconds; }

    // The queue in front of the gate (made on first use, kept; passable, with
    // an endless service time); null for a queue length below 0.1 m.
    PedestrianQueue* prepareQueue();
    PedestrianQueue* getQueue() const { return mpQueue; }
    PedestrianQueue* getPedestrianQueue() const { return mpQueue; }

    // Scene geometry.
    QPointF getScenePos() const;
    QPolygonF getScenePolygon() const;
    double getSceneAngle() const;
    QLineF getPassGateLine() const;
    double getPassLength() const;
    QPointF getStartPrepareScenePoint() const;
    QPointF getPassedGateScenePoint() const;

    double getLength() const { return mLength; }
    void setLength(double metres);
    double getWidth() const { return mWidth; }
    void setWidth(double metres);
    double getQueueLength() const { return mQueueLength; }
    void setQueueLength(double metres) { mQueueLength = metres; }
    double getStopTime() const { return mStopTime; }
    void setStopTime(double seconds) { mStopTime = seconds; }
    double getStopPosRatio() const { return mStopPosRatio; }
    void setStopPosRatio(double ratio) { mStopPosRatio = ratio; }
    double getExtensionJoinWidth() const { return mExtensionJoinWidth; }

    void addPedestrianPathPoint(TGraphicsPedestrianPathPoint* point) { mlPathPoint.append(point); }
    void removePedestrianPathPoint(TGraphicsPedestrianPathPoint* point) { mlPathPoint.removeAll(point); }
    QList<TGraphicsPedestrianPathPoint*> getPedestrianPathPoints() const { return mlPathPoint; }
    // Deselects, detaches and deletes the points and empties the list.
    void clearPedestrianPathPoints();

signals:
    void gateOpenStatusChanged(bool opened);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void resetPath();
    // The parent band's or the scene's mapping of a point of the gate.
    QPointF toScene(QPointF local) const;

    TGraphicsPedestrianGateGroup* mpGateGroup;
    double mLength = 2.0;
    double mWidth = 1.0;
    double mQueueLength = 5.0;
    IPedestrian* mpPassing = nullptr;
    QList<IPedestrian*> mlWaiting;
    double mStopTime = 1.0;
    double mCurrentWaitTime = 0.0;
    QList<TGraphicsPedestrianPathPoint*> mlPathPoint;
    PedestrianQueue* mpQueue = nullptr;
    bool mbOpened = false;
    double mStopPosRatio = 0.5;
    double mExtensionJoinWidth = 1.0;
};
