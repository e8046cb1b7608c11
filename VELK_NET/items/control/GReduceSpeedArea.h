#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VelkInterfaces/views/IReduceSpeedArea.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtWidgets/QGraphicsObject>

class GLane;
class GLaneConnector;
class GVertex;
class GraphicsScene;
class ILaneObject;
class ReduceSpeedArea;

// Scene item of one reduced-speed area: a stretch of one lane or lane
// connector, from `location` over `areaLength` along its centre line, on
// which vehicles slow down during the record's intervals. A child item of the
// lane's link or the lane connector's connector. Never deletes its record nor
// its lane object; owns its two end handles and their Vertex records.
class VELK_NET_EXPORT GReduceSpeedArea : public QGraphicsObject, public IReduceSpeedArea
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 13;
    static_assert(kType == 65549, "reduced-speed area item type");

    // An area created on a known lane or lane connector (editor, programming interface).
    GReduceSpeedArea(ILaneObject* pLaneObject, ReduceSpeedArea* pRecord);
    // A stored area; its lane object is looked up in pScene (gpScene when null).
    // A lane number outside the link's lanes throws the lane registry's
    // out-of-range error.
    GReduceSpeedArea(ReduceSpeedArea* pRecord, GraphicsScene* pScene);
    ~GReduceSpeedArea() override;

    // Null for objects of other kinds.
    static GReduceSpeedArea* iToGReduceSpeedArea(IReduceSpeedArea* area);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // IReduceSpeedArea
    long id() override;
    QString name() override;
    double location(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double areaLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    long sectionId() override;
    int laneNumber() override;
    int toLaneNumber() override;
    // Null when the times are refused or an id or vehicle-type entry cannot be had.
    IReduceSpeedInterval* addReduceSpeedInterval(Online::DynaReduceSpeedIntervalParam param) override;
    void removeReduceSpeedInterval(long id) override;
    bool updateReduceSpeedInterval(Online::DynaReduceSpeedIntervalParam param) override;
    QList<IReduceSpeedInterval*> reduceSpeedIntervals() override;
    IReduceSpeedInterval* findReduceSpeedIntervalById(long id) override;
    IReduceSpeedInterval* findReduceSpeedIntervalByStartTime(long startTime) override;
    // The outline as a polygon in item coordinates.
    QPolygonF polygon() override;

    // Places the handles on the lane object's centre line and corrects the record.
    void calcTeminalVertex();
    // Re-derives location and length after a handle moved.
    void adjust();
    void setTeminalVertexVisible(bool visible);

    ReduceSpeedArea* mpReduceSpeedArea = nullptr;   // not owned
    ILaneObject* mpLaneObject = nullptr;            // not owned
    GVertex* mpStartVertex = nullptr;               // owned (child item)
    GVertex* mpEndVertex = nullptr;                 // owned (child item)
    QPointF mStartPoint;
    QPointF mEndPoint;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void calcTeminalVertex(QList<QPointF> points);
    void cancelMove();
    void drawLabel(QPainter* painter, QColor colour);

    GLane* lane() const;
    GLaneConnector* laneConnector() const;
    // The lane object's centre line in pixels (empty without one).
    QList<QPointF> centrePoints() const;
    // Moves a handle without reporting the move back to this area.
    void placeHandle(GVertex* handle, const QPointF& point);
    // A new handle on a new Vertex record at point, child of this area.
    GVertex* makeHandle(const QPointF& point);
};
