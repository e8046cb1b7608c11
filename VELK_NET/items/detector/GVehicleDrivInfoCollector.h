#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/views/IVehicleDrivInfoCollector.h"

#include <QtCore/QMultiHash>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>
#include <QtWidgets/QGraphicsObject>

class GLane;
class GLaneConnector;
class VehicleDrivInfoCollector;
struct VehicleStatus;

// Scene item of one data collector: a cross-section of one lane of a link, or
// of one lane connector of a connector, at which the simulation records the
// passing vehicles. Owns its VehicleDrivInfoCollector record and the
// VehicleStatus records of the current run. Built, edited and drawn on the GUI
// thread; during a run the detector worker fills the three registries, each
// under its own lock.
class VELK_NET_EXPORT GVehicleDrivInfoCollector : public QGraphicsObject, public IVehicleDrivInfoCollector
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 10;
    static_assert(kType == 65546, "data collector item type");

    // Takes ownership of the record. On a link whose lanes do not include the
    // record's lane number, throws std::out_of_range from the lane registry.
    explicit GVehicleDrivInfoCollector(VehicleDrivInfoCollector* record);
    ~GVehicleDrivInfoCollector() override;

    static GVehicleDrivInfoCollector* iToGVehicleDrivInfoCollector(IVehicleDrivInfoCollector* collector);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // IVehicleDrivInfoCollector
    long id() override;
    QString collName() override;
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

    // Re-places the collector at its record distance on its lane or lane connector.
    void adjust();
    void calcAngle();
    bool isMoved() const;
    // Deletes the statuses of the run and empties the registries.
    void relaeseVehiStatus();

    VehicleDrivInfoCollector* mpVehicleDrivInfoCollector = nullptr;   // owned
    QGraphicsItem* mpRoadItem = nullptr;                              // link or connector
    GLane* mpGLane = nullptr;                                         // on a link
    GLaneConnector* mpGLaneConnector = nullptr;                       // on a connector
    QReadWriteLock mStatusLock;
    QMultiHash<long, VehicleStatus*> mhVehicleStatus;                 // by vehicle; owns the records
    QReadWriteLock mStatusKeyLock;
    QMultiHash<qint64, VehicleStatus*> mhStatusByKey;                 // not owning
    QReadWriteLock mIntervalLock;
    QMultiHash<int, VehicleStatus*> mhStatusByInterval;               // completed; not owning
    double mdLimitSpeed = 0.0;                                        // pixels per second
    int mLastInterval = 1;
    double mdRange = 0.0;                                             // pixels
    QPointF mPoint;
    QPointF mOriginalPoint;
    QPointF mPressPoint;
    double mdAngle = 0.0;                                             // degrees
    int mSegmIndex = -1;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    double calcLimitSpeed() const;
    // Looks the lane or lane connector up again (a rebuilt road has new ones).
    void resolveRoad(bool throwOnBadLane);
};
