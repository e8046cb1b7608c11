#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/views/IVehicleQueueCounter.h"

#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>
#include <QtWidgets/QGraphicsObject>

class GLane;
class GLaneConnector;
class GVehicle;
class ISection;
class VehicleQueueCounter;
struct VehiQueue;

// Scene item of one queue counter: a point on one lane of a link, or on one
// lane connector of a connector, from which the simulation measures the queue
// upstream. Placed, dragged and drawn like a data collector. Owns its
// VehicleQueueCounter record and the queue records of the current run, which
// the detector worker fills under the registries' own locks.
class VELK_NET_EXPORT GVehicleQueueCounter : public QGraphicsObject, public IVehicleQueueCounter
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 11;
    static_assert(kType == 65547, "queue counter item type");

    // Takes ownership of the record; the parent is not used. On a link whose
    // lanes do not include the record's lane number, throws std::out_of_range
    // from the lane registry.
    GVehicleQueueCounter(VehicleQueueCounter* record, QObject* parent = nullptr);
    ~GVehicleQueueCounter() override;

    static GVehicleQueueCounter* iToGVehicleQueueCounter(IVehicleQueueCounter* counter);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // IVehicleQueueCounter
    long id() override;
    QString counterName() override;
    bool onLink() override;
    ILink* link() override;
    IConnector* connector() override;
    ILane* lane() override;
    ILaneConnector* laneConnector() override;
    double distToStart(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QPointF point(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    long fromTime() override;
    long toTime() override;
    long aggregateInterval() override;
    void setName(QString name) override;
    void setDistToStart(double dist, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setFromTime(long seconds) override;
    void setToTime(long seconds) override;
    void setAggregateInterval(int seconds) override;
    QPolygonF polygon() override;
    double angle() override;

    void adjust();
    bool isMoved() const;
    // Deletes the queue records of the run, empties the registries and the list.
    void releaseVehiQueue();

    VehicleQueueCounter* mpVehicleQueueCounter = nullptr;   // owned
    ISection* mpRoadItem = nullptr;                         // link or connector
    GLane* mpGLane = nullptr;                               // on a link
    GLaneConnector* mpGLaneConnector = nullptr;             // on a connector
    QList<GVehicle*> mlCountedVehicle;                      // engine, not owned
    QReadWriteLock mQueueLock;
    QMultiHash<int, VehiQueue*> mhQueueByInterval;          // owns the records
    QReadWriteLock mQueueTimeLock;
    QMultiHash<qint64, VehiQueue*> mhQueueByTime;           // not owning
    int mLastInterval = 1;
    QPointF mOriginalPoint;
    QPointF mPressPoint;
    int mSegmIndex = -1;
    double mdAngle = 0.0;                                   // degrees

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void calcAngle();
    void resolveRoad(bool throwOnBadLane);
};
