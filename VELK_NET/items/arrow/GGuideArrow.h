#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VelkInterfaces/views/IGuidArrow.h"

#include <QtCore/QPointF>
#include <QtGui/QPolygonF>
#include <QtWidgets/QGraphicsObject>

class GLane;
class GuideArrow;
class Lane;

// The road-marking arrow painted on a lane before its downstream end. A child
// item of the lane's link item, placed on the lane centre line at the
// record's distance from the lane end and turned to the driving direction.
// Owns its GuideArrow record. Positions and the outline are in scene pixels;
// the record's length and distance are in metres.
class VELK_NET_EXPORT GGuideArrow : public QGraphicsObject, public IGuidArrow
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 16;
    static_assert(kType == 65552, "guide arrow item type");
    // An arrow keeps at least this distance (metres) from both ends of its lane.
    static constexpr double kMinDistToLaneEnd = 9.0;

    // Takes ownership of pRecord. pLane may be null (the arrow is then never valid).
    GGuideArrow(GuideArrow* pRecord, GLane* pLane);
    ~GGuideArrow() override;

    // Run-time cross cast; null when the object is no guide arrow item.
    static GGuideArrow* iToGGuideArrow(IGuidArrow* arrow);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // IGuidArrow
    long id() override;
    ILane* lane() override;
    double length(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double distToTerminal(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    Online::GuideArrowType arrowType() override;
    // The outline in scene coordinates; empty for an arrow that breaks the distance rule.
    QPolygonF polygon() override;

    // Places and turns the item on its lane at the record's distance.
    void init();
    // Whether the arrow keeps 9 m from both lane ends.
    bool validate();
    // init after the lane geometry changed.
    void adjust();
    QPointF getLocation() const { return mLocation; }

    GuideArrow* mpGuideArrow = nullptr;
    GLane* mpGLane = nullptr;
    double mRotation = 0.0;   // degrees, 0 towards negative scene y, clockwise on screen
    QPointF mLocation;
    int mSegmIndex = -1;
    QPointF mPressPos;
    QPolygonF mPolygon;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Lane length in metres (0 without a lane).
    double laneLengthMetres() const;
    // The lane record that lists this arrow's record, taken from the lane item
    // at every placement: the lane item may die before this item (a link
    // deletes its lanes before its other children), the lane record never does.
    Lane* mpLaneRecord = nullptr;
};
