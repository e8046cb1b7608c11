#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"

#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/ILimitedZone.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>

class GVertex;
class ILaneObject;
class ISection;
class LimitedZone;

// Scene item of one limited zone: a speed restriction on some lanes of a
// link or lane connectors of a connector. Owns its LimitedZone record and its
// two end handles; the run reads its control and cognition lengths.
class VELK_NET_EXPORT GLimitedZone : public CustomerGraphicsObject, public ILimitedZone
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 1004;
    static_assert(kType == 66540, "limited zone item type");

    GLimitedZone(LimitedZone* zone, QGraphicsItem* parent = nullptr);
    ~GLimitedZone() override;

    static GLimitedZone* iToGLimitedZone(ILimitedZone* zone);

    // CustomerGraphicsObject
    long identification() override;
    QString tableName() override;
    // Metres (the accident zone answers in scene units).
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

    // ILimitedZone
    long id() override;
    QString name() override;
    double location(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double zoneLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double limitSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    // -1 and empty texts while the zone has no road.
    long sectionId() override;
    QString sectionName() override;
    QString sectionType() override;
    QList<ILaneObject*> laneObjects() override;
    long duration() override;

    double getControlLength() const { return mdControlLength; }
    // The larger of x and the zone length.
    void setControlLength(double x);
    double getCoginitionLength() const { return mdCognitionLength; }
    void setCoginitionLength(double x) { mdCognitionLength = x; }

    // Geometry along the road.
    void calcTeminalVertex(bool bUpdate);
    QPolygonF boundingPolygon();
    QPolygonF geometry();
    QPolygonF polygon();
    QList<QPointF> baseGeometry();
    void calcRoadCenterLeftRightV3List(QList<QVector3D>& centre, QList<QVector3D>& left, QList<QVector3D>& right);
    double calcFontSize() const;

    LimitedZone* mpLimitedZone = nullptr;       // owned
    ISection* mpRoad = nullptr;                 // not owned
    qint64 mStartTimeMs = 0;
    QList<ILaneObject*> mlLaneObjects;
    GVertex* mpStartVertex = nullptr;           // child item
    GVertex* mpEndVertex = nullptr;             // child item
    QPointF mStartPoint;
    QPointF mEndPoint;
    QPolygonF mPolygon;
    double mdControlLength = 0.0;               // scene units
    double mdCognitionLength = 0.0;             // scene units

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ZoneFootprint::ZoneHandles handles();
    void calcTeminalVertex(QList<QPointF> line);
    void calcCenterLeftRightPoints(QList<QPointF>& centre, QList<QPointF>& left, QList<QPointF>& right);
    void cancelMove();
    void drawLabel(QPainter* painter, QColor color);
};
