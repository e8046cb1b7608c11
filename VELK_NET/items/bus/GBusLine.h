#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/views/IBusLine.h"

#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QReadWriteLock>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsObject>

class BusLine;
class BusStationLine;
class GBusStation;
class GLink;
class GraphicsScene;
class ISection;
class IVehicle;
struct Passenger;

// Scene item of one bus line: the route over links and connectors, the
// stations it serves in line order and the passengers of a run. Owns its
// BusLine record and, until releasePassenger, the passengers in its two
// registries. Draws nothing: its outline serves selection. During a run the
// engine calls the route and station operations from worker threads without
// locks (editing is blocked then) and writes the engine fields directly.
class VELK_NET_EXPORT GBusLine : public QGraphicsObject, public IBusLine
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 15;
    static_assert(kType == 65551, "bus line item type");

    // The scene argument is not used: the outline is built on gpScene.
    GBusLine(BusLine* pBusLine, GraphicsScene* pScene);
    ~GBusLine() override;

    // Null when the object is not a bus-line item.
    static GBusLine* iToBusLine(IBusLine* line);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // IBusLine
    long id() override;
    QString name() override;
    double length(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    int dispatchFreq() override;
    int dispatchStartTime() override;
    int dispatchEndTime() override;
    double desirSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    int passCountAtStartTime() override;
    QList<ILink*> links() override;
    QList<IBusStation*> stations() override;
    QList<IBusStationLine*> stationLines() override;
    void setName(QString name) override;
    void setDispatchFreq(int seconds) override;
    void setDispatchStartTime(int seconds) override;
    void setDispatchEndTime(int seconds) override;
    void setDesirSpeed(double speed, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setPassCountAtStartTime(int count) override;

    // Outline over the route's links and the lane connectors it uses; also
    // refills mlGLink. A null scene means gpScene.
    QPainterPath buildPath(GraphicsScene* pScene);
    void listGBusStation();
    // Orders the record's station lines along the route.
    void sortGBusStation();
    GBusStation* nextStation(GBusStation* station);
    QList<GBusStation*> busStationOnLink(GLink* link);
    BusStationLine* busStationLine(GBusStation* station);
    QList<Passenger*> passengerOnStation(GBusStation* station);
    // Deletes every waiting and boarded passenger.
    void releasePassenger();
    GLink* firstGLink();
    ISection* nextRoad(ISection* section);
    QString specialApplication();
    void setSpecialApplication(QString text);

    BusLine* mpBusLine = nullptr;                   // owned
    QList<GBusStation*> mlGBusStation;              // in line order
    QList<IVehicle*> mlBus;                         // engine
    QList<GLink*> mlGLink;                          // route order
    QReadWriteLock mWaitingLock;
    QMultiHash<long, Passenger*> mhWaitingPassenger;   // by station-line id
    QReadWriteLock mBoardedLock;
    QMultiHash<long, Passenger*> mhBoardedPassenger;   // by station-line id
    qint32 mSerialNumber = 0;                       // engine
    qint32 mBusCount = 0;                           // engine
    QList<IVehicle*> mlPendingBus;                  // engine
    QPainterPath mPath;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};

// Orders two stops of one bus line along the line: on one link by the
// distance of their stations from the start of their lane's centre line, on
// different links by their links' first positions in the line's route (-1
// for a link the route misses). Stops of different lines are not ordered.
VELK_NET_EXPORT bool busStationLineLessThan(BusStationLine* a, BusStationLine* b);

