#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/views/IBusStation.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtWidgets/QGraphicsObject>

class BusStation;
class GLane;
class GLink;
class GVertex;
class Vertex;

// Scene item of one bus station: a stretch of one lane where buses stop, either
// as a strip of the lane (roadside stop) or as a bay beside it. A child item of
// its link; owns its two end handles (child items) and their Vertex records,
// never the BusStation record. Built and edited on the GUI thread; the engine
// reads the lane, distance, length, type and the bay's centre line.
class VELK_NET_EXPORT GBusStation : public QGraphicsObject, public IBusStation
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 14;
    static_assert(kType == 65550, "bus station item type");

    // Values of stationType().
    static constexpr int kRoadside = 1;
    static constexpr int kBay = 2;

    explicit GBusStation(BusStation* pBusStation);
    ~GBusStation() override;

    // Null when the object is not a station item.
    static GBusStation* iToGBusStation(IBusStation* station);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }
    QVariant extension(const QVariant& variant) const override;

    // IBusStation
    long id() override;
    QString name() override;
    int laneNumber() override;
    double distance(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double x(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double y(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double length(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    int stationType() override;
    ILink* link() override;
    ILane* lane() override;
    void setName(QString name) override;
    void setDistToStart(double dist, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setLength(double length, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setType(int type) override;
    QPolygonF polygon() override;
    QLineF directionLine() override;

    // Re-derives distance, length and reference point from the handles.
    void adjust();
    // The bay's centre line (bay stops only).
    void buildCenterPoint();
    // Places the handles from distance and length on the lane's centre line.
    void calcTeminalVertex();
    // Puts the station on another lane item (the scene re-binding it after its
    // link rebuilt its lanes); null is ignored.
    void setLane(GLane* lane);
    // Id of the lane the station was placed on; -1 when unplaced.
    long laneId() const { return mLaneId; }

    BusStation* mpBusStation = nullptr;   // not owned
    GVertex* mpStartVertex = nullptr;     // child item
    GVertex* mpEndVertex = nullptr;       // child item
    GLink* mpGLink = nullptr;             // parent item; null when unplaced
    GLane* mpGLane = nullptr;
    double mdDistance = 0.0;              // from the lane start to the stop start, pixels
    QList<QPointF> mlCenterPoint;         // bay centre line
    QPointF mStartPoint;
    QPointF mEndPoint;

private:
    void calcTeminalVertex(QList<QPointF> points);
    void setTeminalVertexVisible(bool visible);
    void cancelMove();
    void drawLabel(QPainter* painter, QColor color, double dist, QString text);
    void placeHandle(GVertex*& handle, Vertex*& record, const QPointF& point);

    // The handles' Vertex records, made here and freed with the station.
    Vertex* mpStartRecord = nullptr;
    Vertex* mpEndRecord = nullptr;
    // Lane id at placement: the lane object may be rebuilt under the same id.
    long mLaneId = -1;
    // Set while the station moves its own handles, whose moves call back into adjust.
    bool mbPlacingHandles = false;
};
