#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/GeometryBaseInfo.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"

#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/IAccidentZone.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>

class AccidentZone;
class GVertex;
class ILaneObject;
class ISection;

// Scene item of one accident zone: lanes of a link blocked or slowed for a
// span of simulated time. Owns its AccidentZone record (deleted with the item)
// and its two end handles (child items); lies on its link by location and
// length, switches to another time interval when the run asks for it and
// writes itself with its lanes and intervals into the network file.
class VELK_NET_EXPORT GAccidentZone : public CustomerGraphicsObject, public IAccidentZone
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 1003;
    static_assert(kType == 66539, "accident zone item type");

    GAccidentZone(AccidentZone* zone, QGraphicsItem* parent = nullptr);
    ~GAccidentZone() override;

    // Null for null or an interface object of another class.
    static GAccidentZone* iToGAccidentZone(IAccidentZone* zone);

    // CustomerGraphicsObject
    QString tableName() override;
    double distToStartPoint() override;
    double length() override;
    bool insertRecord(QSqlDatabase& db) override;
    ISection* road() override;
    void adjust() override;

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    int type() const override { return kType; }

    // IAccidentZone
    long id() override;
    QString name() override;
    double location(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double zoneLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    ISection* section() override;
    // -1 and an empty text while the zone has no road.
    long roadId() override;
    QString roadType() override;
    QList<ILaneObject*> laneObjects() override;
    double limitedSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double controlLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    IAccidentZoneInterval* addAccidentZoneInterval(Online::DynaAccidentZoneIntervalParam param) override;
    void removeAccidentZoneInterval(long id) override;
    bool updateAccidentZoneInterval(Online::DynaAccidentZoneIntervalParam param) override;
    QList<IAccidentZoneInterval*> accidentZoneIntervals() override;
    IAccidentZoneInterval* findAccidentZoneIntervalById(long id) override;
    IAccidentZoneInterval* findAccidentZoneIntervalByStartTime(long startTime) override;

    // Record fields as stored.
    int level() const;
    int needRescue() const;
    int waitTimeBeforeRescue() const;
    int rescueTime() const;
    // The stored duration field (the record's duration() derives one from the level).
    long duration() const;

    // Geometry along the road.
    void calcTeminalVertex(bool bUpdate);
    QPolygonF boundingPolygon();
    QPolygonF geometry();
    QPolygonF polygon();
    QList<QPointF> baseGeometry();
    void calcRoadCenterLeftRightV3List(QList<QVector3D>& centre, QList<QVector3D>& left, QList<QVector3D>& right);
    double calcFontSize() const;
    // The mesh over [location, location + length], kept in mGeometryBaseInfo.
    GeometryBaseInfo calcGeometryBaseInfo();

    AccidentZone* mpAccidentZone = nullptr;     // owned
    ISection* mpRoad = nullptr;                 // not owned
    qint64 mStartTimeMs = 0;
    QList<ILaneObject*> mlLaneObjects;
    bool mbRestoreAfterSimu = true;
    GVertex* mpStartVertex = nullptr;           // child item
    GVertex* mpEndVertex = nullptr;             // child item
    QPointF mStartPoint;
    QPointF mEndPoint;
    GeometryBaseInfo mGeometryBaseInfo;
    QPolygonF mPolygon;

signals:
    // Emitted by the run's manager thread; delivered on the GUI thread.
    void sigSwitchAccidentZoneInterval(int intervalNumber);

public slots:
    void onSwitchAccidentZoneInterval(int intervalNumber);

private:
    ZoneFootprint::ZoneHandles handles();
    void calcTeminalVertex(QList<QPointF> line);
    void calcCenterLeftRightPoints(QList<QPointF>& centre, QList<QPointF>& left, QList<QPointF>& right);
    void cancelMove();
    void drawLabel(QPainter* painter, QColor color);
    // The interval checks shared by adding and updating.
    bool acceptsInterval(const Online::DynaAccidentZoneIntervalParam& param) const;
};
